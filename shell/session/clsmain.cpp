/*
 * Session helpers of clsMain: the page to show on error, and a session key that no files in the
 * temporary folder already use. A free function tells whether the database engine is SQL Server.
 * It either reads the engine again from the environment component or answers from the name stored
 * in clsMain.
 */
#include "clsmain.h"

#include "shell/navigation/shellcontext.h"

#include "common/entorno.h"
#include "vb/error.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

namespace shell {

QString clsMain::NavError() const
{
    const QString path = QDir(TempDir).filePath(QStringLiteral("error.htm"));
    return QFileInfo(path).isFile() ? path : NavBlank();
}

QString clsMain::NuevaClaveSesion(const QString &tempDir, const std::function<int32_t()> &draw)
{
    const QDir dir(tempDir);
    for (;;) {
        const QString key
            = QString::number(draw ? draw() : QRandomGenerator::system()->bounded(1, INT32_MAX));
        // Both name patterns must find no files. The loop returns only with such a key, so a draw
        // that keeps giving keys already in use never returns.
        const QStringList inUse
            = dir.entryList({QStringLiteral("csctmp_") + key + QLatin1Char('_') + QLatin1Char('*'),
                             QStringLiteral("lg") + key + QLatin1Char('_') + QLatin1Char('*')},
                            QDir::Files);
        if (inUse.isEmpty())
            return key;
    }
}

bool EsSQLServer(clsMain &main, common::Entorno *entorno, bool actualizar)
{
    try {
        // The stored MotorBD and TipoMotorBD are replaced only when all three hold. Otherwise the
        // answer comes from the name already in main, and an empty name answers false.
        if (actualizar && entorno && entorno->ConexionDisponible(kAppKey)) {
            main.MotorBD = entorno->MotorBD();
            main.TipoMotorBD = entorno->TipoMotorBD();
        }
        return main.MotorBD.compare(QLatin1String("SQL Server"), Qt::CaseInsensitive) == 0;
    } catch (const vb::Error &) {
        return false;
    }
}

} // namespace shell
