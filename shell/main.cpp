// acctmain: the accounting shell. Loads its texts, checks the regional settings, prepares the
// session's temporary folder, opens the database of the application key (starting the
// workstation's configuration program when the key is not configured), makes the session's
// user's session (log-in page, company list or last company) and shows the main window where it
// was left. On exit it stores the window's place, hands the connection back and deletes the
// session's temporary files. The program takes no command-line arguments.
#include "shell/navigation/shellnavigation.h"
#include "shell/ribbon/objectlauncher.h"
#include "shell/session/clsempresa.h"
#include "shell/session/clsmain.h"
#include "shell/session/clsuserprms.h"
#include "shell/startup/aplicacion.h"
#include "shell/startup/arranque.h"
#include "shell/startup/documentosseguros.h"
#include "shell/startup/entornoproceso.h"
#include "shell/startup/limpiezasalida.h"
#include "shell/startup/parametros.h"
#include "shell/startup/posicionventana.h"
#include "shell/startup/tipoayuda.h"
#include "shell/startup/validacionregional.h"
#include "shell/window/frmnavegador.h"
#include "shell/window/programasenmarcha.h"
#include "shell/window/sesionventana.h"

#include "common/aplicacion.h"
#include "common/carpetasesion.h"
#include "common/languagetext.h"
#include "db/connection.h"
#include "web/schemeregistry.h"
#include "db/rdobinding.h"
#include "dialogs/clsdialog.h"
#include "scriptrun/clscodescript.h"
#include "suite/clsentorno.h"
#include "suite/clspreferencias.h"
#include "suite/clsseguridad.h"
#include "suite/clsutilidades.h"
#include "suite/clsventanassistema.h"
#include "vb/error.h"
#include "vb/regional.h"
#include "web/browserpane.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QSplashScreen>

#include <memory>

namespace {

using namespace shell;

// The product picture of the start-up window, 400 x 234 pixels.
QPixmap imagenInicio()
{
    QPixmap imagen(400, 234);
    imagen.fill(QColor(0x1f, 0x4e, 0x79));
    QPainter pintor(&imagen);
    pintor.setPen(Qt::white);
    QFont letra = pintor.font();
    letra.setPointSize(24);
    letra.setBold(true);
    pintor.setFont(letra);
    pintor.drawText(imagen.rect(), Qt::AlignCenter, QStringLiteral("Pelmo Zodavide"));
    return imagen;
}

// The exit clean-up: the session's files go, the user's session is closed and the connection is
// closed; after it nothing of the start-up is usable.
void LimpiarAlSalir(const clsMain &sesion, clsSeguridad &seguridad, db::Connection &conexion,
                    common::LanguageText &idioma, const ProgramasEnMarcha &programas)
{
    startup::BorrarArchivosSesion(sesion.TempDir, sesion.ClaveSesion);
    // Another copy of the shell keeps the user's session it shares.
    if (!programas.ExisteOtraInstancia())
        seguridad.CerrarSesion(conexion, kAppKey);
    clsCodeScript::Connect(std::shared_ptr<db::Connection>());
    if (conexion.isOpen())
        conexion.close();
    idioma.LiberarIdioma();
}

} // namespace

int main(int argc, char **argv)
{
    startup::PrepararEntornoProceso();
    web::BrowserPane::registerInternalSchemes(EsquemasInternos());
    // The chart document's print view draws the charts of its print page through this scheme.
    web::registerLocalScheme(QStringLiteral("vymchart"));
    common::Aplicacion app(argc, argv);
    startup::PrepararAplicacion();
    startup::CargarTraduccionesQt(app);
    // This copy is seen by the others for as long as it runs.
    const ProgramasEnMarcha programas;

    dialogs::clsDialog dialogs;
    app.setInformeErrores(&dialogs, kTituloApp);
    clsUtilidades utilidades(&dialogs);
    clsEntorno entorno(&dialogs);
    clsSeguridad seguridad;
    common::LanguageText idioma(
        [&utilidades](const QString &key, const QString &name) {
            return utilidades.LeerConfiguracionApp(key, name);
        },
        dialogs, kTituloApp);
    if (idioma.CargarIdioma(kAppKey, kAppKey, QStringLiteral("Main")) == 0)
        return 1;
    const auto textoRecurso = [&idioma](int32_t id) { return idioma.TextoRecurso(id); };

    QSplashScreen inicio(imagenInicio());
    inicio.setWindowTitle(QStringLiteral("Pelmo Zodavide"));
    inicio.show();
    QApplication::processEvents();

    auto conexion = std::make_shared<db::Connection>();
    clsMain sesion;
    sesion.RootPath = utilidades.RutaBase();
    const startup::ValidacionRegional regional(dialogs, textoRecurso, kTituloApp);
    const startup::PasosConexion pasosConexion{
        [&] { return startup::AbrirConexion(entorno, *conexion, sesion, kAppKey); },
        [&] { return entorno.CambiarBaseDatos(kAppKey) && utilidades.ConectarBD(*conexion, kAppKey, 10); },
        [&] { return startup::LoadParameter(*conexion, kAppKey, sesion, dialogs, kTituloApp); }};
    const startup::PasosValidacion pasos{
        [] { startup::RegistrarDocumentosSeguros(); },
        [&] {
            vb::RegionalSettings ajustes = vb::regional();
            if (!regional.ValidarConfiguracionRegional(ajustes))
                return false;
            if (!(ajustes == vb::regional())) {
                vb::setRegional(ajustes);
                vb::saveRegional();
            }
            return true;
        },
        [&] { return regional.ValidarFormatoFecha(); },
        [&] {
            sesion.Idioma
                = common::NumeroIdioma(utilidades.LeerConfiguracion(QStringLiteral("Idioma")));
            sesion.TempDir = common::CarpetaTemporalSesion();
            if (sesion.TempDir.isEmpty())
                return false;
            sesion.ClaveSesion = clsMain::NuevaClaveSesion(sesion.TempDir);
            sesion.TipoAyuda = startup::GetHelpType();
            return true;
        },
        [&] { return startup::ConectarBaseDatos(pasosConexion); },
        [&](const QString &ruta, const QString &argumentos) {
            return utilidades.EjecutarPrograma(ruta, argumentos, false);
        }};
    const startup::DatosAplicacion datos{sesion.RootPath, QFileInfo(QApplication::applicationFilePath()).baseName(),
                                         kTituloApp, textoRecurso};
    if (!startup::ValidarConfiguraciones(pasos, datos, dialogs)) {
        inicio.close();
        LimpiarAlSalir(sesion, seguridad, *conexion, idioma, programas);
        return 1;
    }
    clsCodeScript::Connect(conexion);

    clsEmpresa empresa;
    clsUserPrms preferencias;
    clsVentanasSistema ventanasSistema;
    const ShellContext contexto{sesion,
                                empresa,
                                preferencias,
                                utilidades,
                                dialogs,
                                textoRecurso,
                                &seguridad,
                                &entorno,
                                conexion.get(),
                                &ventanasSistema};
    SesionVentana operaciones(
        contexto, [] { return std::make_unique<clsPreferencias>(); },
        [&] { return startup::LoadParameter(*conexion, kAppKey, sesion, dialogs, kTituloApp); },
        &programas);
    ribbon::SesionComponentes componentes;
    componentes.conexion = db::connectionObject(conexion);
    componentes.baseDatos = conexion.get();
    componentes.idUsuario = sesion.IDUsuario;
    componentes.pais = sesion.Pais;
    componentes.idioma = sesion.Idioma;
    componentes.rootPath = sesion.RootPath;
    ribbon::ObjectLauncher objetos(
        componentes, dialogs, contexto.TextoRecurso,
        [&operaciones](int32_t id) { operaciones.DispararEventoAlerta(id); });
    const LanzadorObjetos objetosSesion = [&]() -> ribbon::ObjectLauncher & {
        componentes.idEmpresa = empresa.ID;
        componentes.idUsuario = sesion.IDUsuario;
        return objetos;
    };
    const auto crearObjeto
        = [&](const QString &comando) { return objetosSesion().vymobj_MainCreateObject(comando); };
    operaciones.setObjetos(objetosSesion);

    int resultado = 1;
    const startup::PosicionVentana posicion;
    std::unique_ptr<frmNavegador> ventana;
    try {
        ventana = std::make_unique<frmNavegador>(contexto, operaciones, crearObjeto);
        operaciones.setVentana(ventana.get());
        ventana->setObjetos(objetosSesion);
        posicion.RestaurarPosicionForm(*ventana);
        ventana->alertas().InitClassAlertas();
        operaciones.sesion().IniciarSesion();
    } catch (const vb::Error &error) {
        inicio.close();
        common::MostrarError(dialogs, QStringLiteral("Error Main: "), error, kTituloApp);
        ventana.reset();
    }
    if (ventana) {
        inicio.finish(ventana.get());
        ventana->show();
        resultado = QApplication::exec();
        // The window is closed but still here: its last place is what the next run restores.
        posicion.GrabarPosicionForm(*ventana);
        ventana.reset();
    }
    entorno.ConexionCerrar(*conexion);
    entorno.ConexionLiberar(kAppKey);
    LimpiarAlSalir(sesion, seguridad, *conexion, idioma, programas);
    return resultado;
}
