#include "entornoproceso.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QLocale>
#include <QLoggingCategory>
#include <QTranslator>

#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

namespace shell::startup {

namespace {

// The browser engine's language: Latin-American Spanish, as the system's own texts.
constexpr char kIdiomaNavegador[] = "--lang=es-419";
// Only fatal messages of the engine reach the terminal.
constexpr char kRegistroNavegador[] = "--log-level=3";

bool esCarpetaPrivada(const QByteArray &ruta)
{
    struct stat datos {};
    return ::lstat(ruta.constData(), &datos) == 0 && S_ISDIR(datos.st_mode)
           && datos.st_uid == ::getuid() && (datos.st_mode & 0077) == 0;
}

} // namespace

QString CarpetaEjecucionPrivada(const QString &base)
{
    const QString carpeta
        = QDir(base).filePath(QStringLiteral("contabilidad-%1").arg(::getuid()));
    const QByteArray ruta = QFile::encodeName(carpeta);
    if (::mkdir(ruta.constData(), 0700) != 0 && errno != EEXIST)
        return {};
    // A folder of ours is made private again; one that someone else made, or a link in its
    // place, is not used.
    struct stat datos {};
    if (::lstat(ruta.constData(), &datos) != 0 || !S_ISDIR(datos.st_mode)
        || datos.st_uid != ::getuid())
        return {};
    if ((datos.st_mode & 0077) != 0 && ::chmod(ruta.constData(), 0700) != 0)
        return {};
    return carpeta;
}

void PrepararEntornoProceso()
{
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (runtime.isEmpty() || !esCarpetaPrivada(runtime)) {
        const QString privada = CarpetaEjecucionPrivada(QDir::tempPath());
        if (!privada.isEmpty())
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(privada));
    }

    // Ours first: the engine keeps the last value of a switch, so the user's flags win.
    QByteArray banderas = QByteArray(kIdiomaNavegador) + ' ' + kRegistroNavegador;
    if (const QByteArray delUsuario = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS"); !delUsuario.isEmpty())
        banderas += ' ' + delUsuario;
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", banderas);

    // The engine's reports of its graphics set-up and of a sandbox turned off (as root) are
    // for developers; the second comes through Qt's default information channel, which the
    // system does not use otherwise. QT_LOGGING_RULES still turns them on.
    QLoggingCategory::setFilterRules(
        QStringLiteral("qt.webenginecontext.info=false\ndefault.info=false"));
}

void CargarTraduccionesQt(QCoreApplication &app)
{
    const QString carpeta = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    const QLocale espanol(QLocale::Spanish);
    for (const QString &catalogo : {QStringLiteral("qtbase"), QStringLiteral("qtwebengine")}) {
        auto *traductor = new QTranslator(&app);
        if (traductor->load(espanol, catalogo, QStringLiteral("_"), carpeta))
            QCoreApplication::installTranslator(traductor);
        else
            delete traductor;
    }
}

} // namespace shell::startup
