// The company set-up assistant: the shell starts it for one company with "EMP=<id>|KEY=<key>".
#include "frmasistente.h"
#include "lanzadores.h"
#include "modulo.h"
#include "sesionasistente.h"

#include "common/aplicacion.h"
#include "common/languagetext.h"
#include "db/connection.h"
#include "dialogs/clsdialog.h"
#include "suite/clscuentas.h"
#include "suite/clsestacion.h"
#include "suite/clsseguridad.h"
#include "suite/clsutilidades.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    common::Aplicacion app(argc, argv);
    // The token is taken out of the environment at once, so that nothing started from here
    // inherits it.
    const QString token = qEnvironmentVariable(common::kVariableTokenSesion);
    qunsetenv(common::kVariableTokenSesion);

    dialogs::clsDialog dialogos;
    // Unhandled error reports go through the same dialogs under the "tuneup" name.
    app.setInformeErrores(&dialogos, QStringLiteral("tuneup"));
    clsUtilidades utilidades(&dialogos);
    clsSeguridad seguridad;
    common::LanguageText idioma(
        [&utilidades](const QString &key, const QString &name) {
            return utilidades.LeerConfiguracionApp(key, name);
        },
        dialogos, QStringLiteral("tuneup"));
    tuneup::SesionAsistente sesion;
    // The station name is taken on demand from a fresh clsEstacion each time it is asked for.
    sesion.nombreEstacion = [] { return clsEstacion().Nombre(); };
    tuneup::ServiciosInicio servicios{utilidades, seguridad, dialogos, idioma, token};

    const QStringList argumentos = QApplication::arguments();
    // Arguments after the program name are joined with spaces, so a line the shell split in
    // several pieces is rebuilt before parsing.
    const QString linea = argumentos.size() > 1 ? argumentos.mid(1).join(u' ') : QString();
    // Releases the language texts and closes an open connection; run on both the refused start and
    // the normal end.
    auto terminar = [&sesion, &idioma] {
        idioma.LiberarIdioma();
        if (sesion.cnn && sesion.cnn->isOpen())
            sesion.cnn->close();
    };
    // A refused start ends the program with 0 and never shows the window.
    if (!tuneup::IniciarAsistente(sesion, linea, servicios)) {
        terminar();
        return 0;
    }
    // Declared before the launchers and the window, so it is destroyed after both and outlives
    // every call they make.
    clsCuentas cuentas(&dialogos);
    tuneup::Lanzadores lanzadores(
        sesion, tuneup::FabricaRegistro(),
        [&cuentas](db::Connection &cnn, int32_t empresa, const QString &parametros) {
            return cuentas.ABMCuentas(cnn, empresa, parametros);
        });
    tuneup::frmAsistente ventana(sesion, lanzadores);
    // Unloading the window quits the event loop, which returns here for the final clean-up.
    QObject::connect(&ventana, &tuneup::frmAsistente::Descargado, &app, &QApplication::quit);
    ventana.show();
    const int resultado = app.exec();
    terminar();
    return resultado;
}
