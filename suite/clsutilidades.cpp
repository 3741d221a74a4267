#include "clsutilidades.h"

#include "clsentorno.h"
#include "db/owntransaction.h"
#include "suitesettings.h"

#include "common/desktopopener.h"
#include "common/dialogservice.h"
#include "common/noinstalado.h"
#include "db/connection.h"
#include "db/resultset.h"
#include "ui/colors.h"
#include "vb/conversion.h"
#include "vb/datetime.h"
#include "vb/error.h"
#include "vb/regional.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace {

int32_t nextCounterValue(db::Connection &connection, const QString &table)
{
    const vb::Variant name(table);
    db::OwnTransaction transaction(connection);
    // The update takes the write lock first, so two workstations can never read the same value.
    const long touched = connection.execute(
        QStringLiteral("UPDATE genAutonumerico SET AutContador = AutContador + 1 WHERE AutTabla = ?"), {&name, 1});
    int32_t key = 1;
    if (touched == 0) {
        const vb::Variant first(int32_t(1));
        const vb::Variant values[] = {name, first, first};
        connection.execute(QStringLiteral("INSERT INTO genAutonumerico (AutTabla, AutContador, AutPartida) "
                                          "VALUES (?, ?, ?)"),
                           values);
    } else {
        auto rs = connection.openResultset(
            QStringLiteral("SELECT AutContador FROM genAutonumerico WHERE AutTabla = ?"),
            db::CursorType::ForwardOnly, db::LockType::ReadOnly, {&name, 1});
        if (rs->eof())
            return -1;
        key = vb::CLng(rs->value(0));
    }
    transaction.commit();
    return key;
}

QStringList argumentList(const QString &arguments)
{
    return arguments.isEmpty() ? QStringList() : QStringList{arguments};
}

bool isProgram(const QFileInfo &info)
{
    return info.exists() && info.isExecutable() && !info.isDir();
}

} // namespace

int32_t clsUtilidades::TableCounter(db::Connection &connection, const QString &table)
{
    // Table names reach us with stray trailing blanks ("ClasificacionComentarios "): one counter.
    const QString name = table.trimmed();
    if (name.isEmpty())
        return -1;
    try {
        return nextCounterValue(connection, name);
    } catch (const vb::Error &) {
        return -1;
    }
}

vb::Date clsUtilidades::FechaServidor(db::Connection &connection)
{
    auto rs = connection.openResultset(QStringLiteral("SELECT GETDATE()"));
    return vb::CDate(rs->value(0));
}

QString clsUtilidades::RutaBase()
{
    return suite::installationRoot();
}

bool clsUtilidades::ConectarBD(db::Connection &connection, const QString &appKey, int32_t)
{
    clsEntorno entorno(m_dialogs);
    return entorno.ConexionAbrir(appKey, connection) == common::Entorno::kOpen;
}

vb::Variant clsUtilidades::LeerConfiguracion(const QString &name)
{
    return LeerConfiguracionApp(QString(), name);
}

vb::Variant clsUtilidades::LeerConfiguracionApp(const QString &appKey, const QString &name)
{
    auto settings = suite::openSettings();
    const QString key = suite::keyGroup(appKey) + u'/' + name;
    if (!settings->contains(key)) {
        if (name.compare(QStringLiteral("Path"), Qt::CaseInsensitive) == 0)
            return vb::Variant(suite::installationRoot());
        return {};
    }
    return vb::Variant(settings->value(key).toString());
}

QString clsUtilidades::TextoBusqueda(const QString &typed)
{
    // Each character that would act as a wildcard (in SQL LIKE or in VB's Like) goes inside a
    // one-character class; the quote too, doubled for the SQL literal: "['']" is read as the
    // class ['] in SQL and as a class of quotes by Like, so both match it literally.
    // "*" stays: every caller turns the user's "*" into its own any-text wildcard on purpose.
    QString out;
    out.reserve(typed.size() + 8);
    for (QChar c : typed) {
        switch (c.unicode()) {
        case u'\'': out += QStringLiteral("['']"); break;
        case u'%':
        case u'_':
        case u'[':
        case u'?':
        case u'#':
            out += u'[';
            out += c;
            out += u']';
            break;
        default: out += c; break;
        }
    }
    return out;
}

QString clsUtilidades::TextoCampo(const vb::Variant &value)
{
    if (value.isNull() || value.isEmpty() || value.isMissing())
        return {};
    return vb::CStr(value);
}

int32_t clsUtilidades::ColorRGB(int32_t color)
{
    const QColor c = ui::toQColor(color);
    return ui::rgb(c.red(), c.green(), c.blue());
}

int32_t clsUtilidades::ColorVariante(int32_t rgb, int32_t step)
{
    const QColor c = ui::toQColor(rgb);
    auto shift = [step](int channel) { return std::clamp(channel + step, 0, 255); };
    return ui::rgb(shift(c.red()), shift(c.green()), shift(c.blue()));
}

QString clsUtilidades::FormatoPorNumero(int32_t number)
{
    switch (number) {
    case 0:
    case 1: {
        // VB's Format writes minutes as "n": the regional pattern's month "M" becomes "m".
        QString pattern = vb::regional().shortDatePattern;
        pattern.replace(u'M', u'm');
        return pattern;
    }
    case 2: return QStringLiteral("#,##0.00");
    case 3: return QStringLiteral("#,##0.000");
    default: return {};
    }
}

bool clsUtilidades::EjecutarPrograma(const QString &path, const QString &arguments, bool wait)
{
    const QFileInfo info = common::ArchivoPrograma(path);
    if (!info.exists())
        return false;
    if (!isProgram(info))
        return openWithDesktop(QUrl::fromLocalFile(info.absoluteFilePath()));
    if (wait)
        return QProcess::execute(info.absoluteFilePath(), argumentList(arguments)) >= 0;
    return QProcess::startDetached(info.absoluteFilePath(), argumentList(arguments));
}

bool clsUtilidades::EjecutarProgramaConEntorno(const QString &path, const QString &arguments,
                                               const QStringList &environment)
{
    // A document opened with its associated program could not take the values along.
    const QFileInfo info = common::ArchivoPrograma(path);
    if (!isProgram(info))
        return false;
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    for (const QString &entry : environment) {
        const qsizetype equals = entry.indexOf(u'=');
        if (equals > 0)
            entorno.insert(entry.left(equals), entry.mid(equals + 1));
    }
    QProcess process;
    process.setProgram(info.absoluteFilePath());
    process.setArguments(argumentList(arguments));
    process.setProcessEnvironment(entorno);
    return process.startDetached();
}

bool clsUtilidades::openWithDesktop(const QUrl &address) const
{
    // Without a dialog service there is no box to report in; Qt's answer is all there is.
    if (!m_dialogs)
        return QDesktopServices::openUrl(address);
    // An empty title gives the error box its own.
    return common::openWithDesktop(address, *m_dialogs, QString());
}

QString clsUtilidades::helpPage(int32_t kind, int32_t topic)
{
    const QDir help(QDir(suite::installationRoot()).filePath(QStringLiteral("Ayuda")));
    const QString name = (kind == 3 || topic <= 0) ? QStringLiteral("index.htm")
                                                   : QStringLiteral("%1.htm").arg(topic);
    const QString page = help.filePath(name);
    return QFileInfo::exists(page) ? page : QString();
}

void clsUtilidades::MostrarAyuda(const QString &, int32_t kind, int32_t topic)
{
    const QString page = helpPage(kind, topic);
    if (!page.isEmpty()) {
        openWithDesktop(QUrl::fromLocalFile(page));
        return;
    }
    if (m_dialogs)
        m_dialogs->MsgInfo(QStringLiteral("No hay ayuda disponible para este tema (%1).").arg(topic), 64,
                           QStringLiteral("Ayuda"));
}
