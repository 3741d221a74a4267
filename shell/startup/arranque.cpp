/*
 * Runs the start-up checks and connection steps through injected std::function callbacks.
 * ValidarConfiguraciones registers the documents, checks regional and date settings, initialises
 * globals, then connects. Connecting goes through ConectarBaseDatos, which opens, retries once and
 * then loads the parameters. A key that is not configured launches the configuration program with
 * pipe-separated arguments, and the main window is then not created.
 */
#include "arranque.h"

#include "shell/session/clsmain.h"

#include "common/dialogservice.h"
#include "common/entorno.h"
#include "common/languagetext.h"
#include "vb/error.h"

#include <QDir>

namespace shell::startup {

namespace {

constexpr int kEstiloCritico = 16;
constexpr int32_t kFaltanComponentes = 814;

} // namespace

uint8_t AbrirConexion(common::Entorno &entorno, db::Connection &conexion, clsMain &main,
                      const QString &appKey)
{
    const uint8_t estado = entorno.ConexionAbrir(appKey, conexion);
    // The engine is recorded only for a connection that opened; the key is released right after
    // the engine is copied.
    if (estado != common::Entorno::kNoConnection && estado != common::Entorno::kNotConfigured) {
        main.TipoMotorBD = entorno.TipoMotorBD();
        main.MotorBD = entorno.MotorBD();
        entorno.ConexionLiberar(appKey);
    }
    return estado;
}

uint8_t ConectarBaseDatos(const PasosConexion &pasos)
{
    // If the first open returns 90, the chooser runs. A cancelled choice or a second 90 gives 99.
    // A 65 at either open is returned unchanged so the caller can start the configurator.
    uint8_t estado = pasos.abrir();
    if (estado == common::Entorno::kNotConfigured)
        return estado;
    if (estado == common::Entorno::kNoConnection) {
        if (!pasos.reintentar())
            return kSinArranque;
        estado = pasos.abrir();
        if (estado == common::Entorno::kNotConfigured)
            return estado;
        if (estado == common::Entorno::kNoConnection)
            return kSinArranque;
    }
    // A failure to load the parameters turns an opened status into 99.
    if (!pasos.cargarParametros())
        estado = kSinArranque;
    return estado;
}

QString RutaConfigurador(const QString &rootPath)
{
    return QDir(rootPath).filePath(QStringLiteral("Aplicaciones/setupmgr"));
}

QString ArgumentosConfigurador(const QString &rootPath, const QString &programa)
{
    // The result is name:=value pairs joined by the | character, in the order pathMain, KeyApp,
    // RunApp, NameApp. With rootPath r and programa p, it begins pathMain:=r|.
    return QStringLiteral("pathMain:=") + rootPath + u'|' + QStringLiteral("KeyApp:=Software\\Pelmo\\")
         + u'|' + QStringLiteral("RunApp:=") + programa + u'|'
         + QStringLiteral("NameApp:=Pelmo Zodavide");
}

bool ValidarConfiguraciones(const PasosValidacion &pasos, const DatosAplicacion &app,
                            common::DialogService &dialogos)
{
    try {
        // Registration runs first and its result is ignored. The date check runs only if the
        // regional check passed, and neither failure shows a message here.
        pasos.registrarDocumentos();
        if (!pasos.validarRegional() || !pasos.validarFecha())
            return false;
        if (!pasos.iniciarGlobales()) {
            dialogos.MsgInfo(app.textoRecurso(kFaltanComponentes), kEstiloCritico, app.titulo);
            return false;
        }
        const uint8_t estado = pasos.conectar();
        if (estado == common::Entorno::kNotConfigured) {
            const QString ruta = RutaConfigurador(app.rootPath);
            // Ending silently when the configuration program is not there would leave the user
            // with nothing on screen and no idea why.
            if (!pasos.ejecutarPrograma(ruta, ArgumentosConfigurador(app.rootPath, app.programa)))
                dialogos.MsgError(QStringLiteral("La base de datos no está configurada y no se pudo "
                                                 "iniciar el programa de configuración ")
                                      + ruta,
                                  app.titulo, app.titulo, QString());
            // The result is false even when the configurator did start, so the main window is not
            // created on this run.
            return false;
        }
        // Any status other than 99 counts as an opened connection.
        return estado != kSinArranque;
    } catch (const vb::Error &error) {
        // A vb::Error thrown by any step is reported with this prefix and ends the start-up.
        common::MostrarError(dialogos, QStringLiteral("Error ValidarConfiguraciones: "), error, app.titulo);
        return false;
    }
}

} // namespace shell::startup
