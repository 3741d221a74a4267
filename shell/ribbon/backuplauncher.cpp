/*
 * Starts the suite's backup program for a backup, restore or compaction after checking the user's
 * rights, the database engine and whether the program is installed, and then asks the shell to
 * close. The mode number travels from RespaldarRestaurar into ArgumentosRespaldo and may be raised
 * on a server engine. ProgramaRespaldo gives the one path that is used both for the existence
 * check and for the launch.
 */
#include "backuplauncher.h"

#include "shelltexts.h"

#include "common/dialogservice.h"
#include "common/noinstalado.h"
#include "common/seguridad.h"
#include "common/utilidades.h"
#include "vb/error.h"

#include <QDir>
#include <QFileInfo>

namespace ribbon {

namespace {

// Mode numbers written into the "id=" argument. RespaldarRestaurar switches to 4 for a backup on a
// server engine.
constexpr uint8_t kRespaldo = 1;
constexpr uint8_t kRestaurar = 2;
constexpr uint8_t kCompactar = 3;
constexpr uint8_t kRespaldoServidor = 4;
constexpr int kBotonesAviso = 48;
constexpr int kBotonesSiNoPregunta = 36;
constexpr int kSi = 6;

} // namespace

BackupLauncher::BackupLauncher(Servicios servicios) : m_s(std::move(servicios)) {}

QString BackupLauncher::ProgramaRespaldo(const QString &rootPath)
{
    QString raiz = rootPath;
    // Example: "/opt/mi%20app" gives "/opt/mi app/Aplicaciones/safekeep".
    raiz.replace(QStringLiteral("%20"), QStringLiteral(" "));
    return QDir(raiz).filePath(QStringLiteral("Aplicaciones/safekeep"));
}

QString BackupLauncher::ArgumentosRespaldo(uint8_t modo, int32_t idUsuario,
                                           const QString &programaShell)
{
    return QStringLiteral("app=Pelmo Zodavide|id=%1|prm=%2|uid=%3|exeName=%4")
        .arg(modo)
        .arg(kAppKey)
        .arg(idUsuario)
        .arg(modo == kRespaldoServidor ? QString() : programaShell);
}

void BackupLauncher::RespaldarRestaurar(uint8_t modo, const Sesion &sesion)
{
    const QString permisos
        = m_s.seguridad.Permisos(m_s.conexion, kAppKey, QStringLiteral("BackupRestore"), 0);
    // A restore needs "A"; every other mode, compaction included, needs "Q". The letter is matched
    // in either case anywhere in the rights string.
    const QString letra = modo == kRestaurar ? QStringLiteral("A") : QStringLiteral("Q");
    if (!permisos.contains(letra, Qt::CaseInsensitive)) {
        m_s.dialogs.MsgInfo(m_s.texto(821), kBotonesAviso, kTituloApp);
        return;
    }
    const bool servidor = m_s.esSQLServer();
    // Compaction on a server engine ends here without a message, before the install check.
    if (modo == kCompactar && servidor)
        return;
    // The backup program belongs to the suite; where it is not installed the user is told so,
    // calmly, before being asked to close the program for it.
    const QString programa = ProgramaRespaldo(sesion.rootPath);
    if (!QFileInfo::exists(programa)) {
        common::AvisarNoInstalado(m_s.dialogs, programa, programa);
        return;
    }
    // A server backup skips the confirmation and becomes mode 4. A restore on a server is
    // confirmed first and then shifted by 3, so 2 becomes 5.
    if (modo == kRespaldo && servidor) {
        modo = kRespaldoServidor;
    } else {
        const int mensaje = modo == kRespaldo ? 816 : modo == kRestaurar ? 817 : 819;
        if (m_s.dialogs.MsgInfo(m_s.texto(mensaje), kBotonesSiNoPregunta, kTituloApp) != kSi)
            return;
        if (servidor)
            modo = static_cast<uint8_t>(modo + 3);
    }
    if (!m_s.utilidades.EjecutarPrograma(
            programa, ArgumentosRespaldo(modo, sesion.idUsuario, sesion.programaShell), false)) {
        throw vb::Error(vb::err::FileNotFound,
                        QStringLiteral("No se pudo iniciar el programa %1.").arg(programa),
                        QStringLiteral("RespaldarRestaurar"));
    }
    // Mode 4 leaves the shell open. Every other mode, 5 included, asks the shell to close, and
    // only after the program has started.
    if (modo != kRespaldoServidor)
        m_s.solicitarCierre();
}

} // namespace ribbon
