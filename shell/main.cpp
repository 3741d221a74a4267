// acctmain: the accounting shell. Opens the database of the application key, makes the session's
// company and user current, and shows the main window with the home page.
//
// Until log-in and company change exist, the development aids ACC_EMPRESA (company id, default 1)
// and ACC_USUARIO (user name, default "admin") choose the session; they are not a product
// feature and the program takes no command-line arguments.
#include "shell/navigation/shellnavigation.h"
#include "shell/ribbon/objectlauncher.h"
#include "shell/session/clsempresa.h"
#include "shell/session/clsmain.h"
#include "shell/session/clsuserprms.h"
#include "shell/window/frmnavegador.h"
#include "shell/window/sesionbasica.h"

#include "common/languagetext.h"
#include "db/connection.h"
#include "db/rdobinding.h"
#include "dialogs/clsdialog.h"
#include "scriptrun/clscodescript.h"
#include "suite/clsentorno.h"
#include "suite/clsseguridad.h"
#include "suite/clsutilidades.h"
#include "vb/error.h"
#include "web/browserpane.h"

#include <QApplication>
#include <QDir>
#include <QStandardPaths>

#include <memory>

namespace {

using namespace shell;

QString carpetaTemporal()
{
    const QString carpeta = QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation))
                                .filePath(QStringLiteral("Interface"));
    QDir().mkpath(carpeta);
    return carpeta;
}

int32_t empresaElegida()
{
    bool ok = false;
    const int32_t id = qEnvironmentVariableIntValue("ACC_EMPRESA", &ok);
    return ok ? id : 1;
}

QString usuarioElegido()
{
    const QString usuario = qEnvironmentVariable("ACC_USUARIO");
    return usuario.isEmpty() ? QStringLiteral("admin") : usuario;
}

} // namespace

int main(int argc, char **argv)
{
    web::BrowserPane::registerInternalSchemes(EsquemasInternos());
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("acctmain"));

    dialogs::clsDialog dialogs;
    clsUtilidades utilidades(&dialogs);
    clsEntorno entorno;
    clsSeguridad seguridad;
    common::LanguageText idioma(
        [&utilidades](const QString &key, const QString &name) {
            return utilidades.LeerConfiguracionApp(key, name);
        },
        dialogs, kTituloApp);
    if (idioma.CargarIdioma(kAppKey, kAppKey, QStringLiteral("Main")) == 0)
        return 1;

    auto conexion = std::make_shared<db::Connection>();
    const uint8_t estado = entorno.ConexionAbrir(kAppKey, *conexion);
    if (estado != common::Entorno::kOpen) {
        dialogs.MsgError(estado == common::Entorno::kNotConfigured
                             ? QStringLiteral("La base de datos no está configurada.")
                             : QStringLiteral("No se pudo abrir la base de datos."),
                         kTituloApp, kTituloApp, entorno.NombreBD());
        return 1;
    }
    clsCodeScript::Connect(conexion);

    clsMain sesion;
    clsEmpresa empresa;
    clsUserPrms preferencias;
    sesion.RootPath = utilidades.RutaBase();
    sesion.TempDir = carpetaTemporal();
    sesion.ClaveSesion = clsMain::NuevaClaveSesion(sesion.TempDir);
    sesion.MotorBD = entorno.MotorBD();
    sesion.TipoMotorBD = entorno.TipoMotorBD();
    try {
        CargarSesion(*conexion, empresaElegida(), usuarioElegido(), sesion, empresa);
    } catch (const vb::Error &error) {
        dialogs.MsgError(error.description(), kTituloApp, kTituloApp, common::TextoError(error));
        return 1;
    }

    SesionBasica operaciones(sesion, empresa, preferencias, dialogs);
    const ShellContext contexto{sesion,
                                empresa,
                                preferencias,
                                utilidades,
                                dialogs,
                                [&idioma](int32_t id) { return idioma.TextoRecurso(id); },
                                &seguridad,
                                &entorno,
                                conexion.get()};
    ribbon::SesionComponentes componentes;
    componentes.conexion = db::connectionObject(conexion);
    componentes.baseDatos = conexion.get();
    componentes.idUsuario = sesion.IDUsuario;
    componentes.pais = sesion.Pais;
    componentes.idioma = sesion.Idioma;
    componentes.rootPath = sesion.RootPath;
    ribbon::ObjectLauncher objetos(componentes, dialogs, contexto.TextoRecurso);
    const auto crearObjeto = [&](const QString &comando) {
        componentes.idEmpresa = empresa.ID;
        return objetos.vymobj_MainCreateObject(comando);
    };

    int resultado = 0;
    {
        frmNavegador ventana(contexto, operaciones, crearObjeto);
        operaciones.setNavegacion(&ventana.navegacion());
        ventana.setWindowTitle(kTituloApp + QStringLiteral(" - ") + empresa.Nombre);
        ventana.resize(1200, 800);
        operaciones.MostrarPaginaInicio(true);
        ventana.show();
        resultado = QApplication::exec();
    }
    clsCodeScript::Connect(std::shared_ptr<db::Connection>());
    entorno.ConexionCerrar(*conexion);
    conexion->close();
    idioma.LiberarIdioma();
    return resultado;
}
