// The bulk import tool: the shell starts it for one company with "key=<key>|ide=<company>".
#include "frmimportarasientos.h"
#include "inicioimportacion.h"
#include "sesionimportacion.h"

#include "asientos/clsasientos.h"
#include "common/aplicacion.h"
#include "common/languagetext.h"
#include "common/seguridad.h"
#include "db/connection.h"
#include "dialogs/clsdialog.h"
#include "suite/clsseguridad.h"
#include "suite/clsutilidades.h"

#include <QApplication>
#include <QFileDialog>

// The token was taken from the environment above, so it reaches the start only through
// `servicios`.
int main(int argc, char *argv[])
{
    common::Aplicacion app(argc, argv);
    // Taken out of the environment at once, so that nothing started from here inherits it.
    const QString token = qEnvironmentVariable(common::kVariableTokenSesion);
    qunsetenv(common::kVariableTokenSesion);

    dialogs::clsDialog dialogos;
    app.setInformeErrores(&dialogos, QStringLiteral("Asistente de Importación"));
    clsUtilidades utilidades(&dialogos);
    clsSeguridad seguridad;
    bulkimport::ContextoImportacion contexto;
    // The language texts read their settings through `utilidades`, captured by reference; it is
    // declared earlier, so it outlives `idioma`.
    common::LanguageText idioma(
        [&utilidades](const QString &key, const QString &name) {
            return utilidades.LeerConfiguracionApp(key, name);
        },
        dialogos, QStringLiteral("Asistente de Importación"));
    bulkimport::ServiciosImportacion servicios{utilidades, seguridad, dialogos, idioma, token};
    const QStringList argumentos = QApplication::arguments();
    // The arguments after the program name are joined by blanks into one line, so
    // "key=...|ide=..." arrives whole even when split into several arguments; with no arguments
    // the line is empty.
    const QString linea = argumentos.size() > 1 ? argumentos.mid(1).join(u' ') : QString();
    // A false answer ends the program with exit code 0; whatever there was to tell has already
    // been told.
    if (!bulkimport::IniciarImportacion(linea, servicios, contexto))
        return 0;
    std::shared_ptr<db::Connection> cnn = contexto.cnn;
    // The factory holds its own copy of the connection pointer, so the connection lives as long as
    // the factory does; each call builds a new clsAsientos on it.
    contexto.asientos = [cnn] { return std::make_unique<clsAsientos>(*cnn); };
    // Captures `contexto` by reference; it lives until main returns, after the window is gone.
    // Text 17 is the dialog's caption.
    contexto.elegirArchivo = [&contexto](QWidget *padre) {
        return QFileDialog::getOpenFileName(
            padre, contexto.texto(17), QString(),
            QStringLiteral("Archivos de datos (*.xls *.xlsx *.csv *.txt);;Todos los archivos (*)"));
    };
    // The application key is read again from the same line and copied into the help action.
    const QString clave = bulkimport::LeerLineaComandos(linea).appKey;
    contexto.ayuda = [&utilidades, clave] { utilidades.MostrarAyuda(clave, 15, 237); };
    bulkimport::frmImportarAsientos ventana(contexto);
    // The window's Descargado signal quits the event loop, so closing the window ends the program.
    QObject::connect(&ventana, &bulkimport::frmImportarAsientos::Descargado, &app,
                     &QApplication::quit);
    ventana.show();
    const int resultado = app.exec();
    // Only after the loop has ended are the language released and the connection closed.
    idioma.LiberarIdioma();
    cnn->close();
    return resultado;
}
