/*
 * Adapts the session logic to the main window. Most session operations are forwarded to the inner
 * Sesion, which is given this object so it can call back into it. Window-side requests are applied
 * to the frmNavegador set through setVentana: titles, alerts, menu enabling, the status bar,
 * recent companies and start-up timers. Every window request is skipped while no window is set, so
 * the session can run before the window exists and after it is gone. Program launches resolve the
 * path, report a missing program by name, and show any vb::Error instead of raising it.
 */
#include "sesionventana.h"

#include "alertas.h"
#include "asientoprimeraapertura.h"
#include "frmnavegador.h"
#include "lanzadoresventana.h"
#include "programasenmarcha.h"
#include "frmprogress.h"

#include "shell/navigation/navegador.h"
#include "shell/navigation/shellnavigation.h"
#include "shell/navigation/urltext.h"
#include "shell/ribbon/enabling.h"
#include "shell/ribbon/statusbar.h"
#include "shell/session/clsempresa.h"
#include "shell/session/clsmain.h"
#include "shell/session/clsuserprms.h"

#include "shell/ribbon/objectlauncher.h"

#include "common/dialogservice.h"
#include "common/languagetext.h"
#include "common/noinstalado.h"
#include "common/utilidades.h"
#include "db/connection.h"
#include "db/rdobinding.h"
#include "ui/commandbarcontrol.h"
#include "ui/commandbars.h"
#include "vb/datetime.h"
#include "vb/error.h"
#include "web/browserpane.h"

#include <QProcess>
#include <QUrl>

namespace shell {

namespace {

// The recent-company entries of the application menu, in visited-list order.
constexpr int kPrimeraEmpresaReciente = 1183;
// Five entries, so the control ids run from 1183 through 1187.
constexpr int kEmpresasRecientes = 5;
// The deferred-action timer's start-up tasks run a second after the home page.
constexpr int kEsperaTareasInicio = 1000;
// The home page's first desktop panel, refreshed after the quotes were downloaded.
const QString kFrameCentro = QStringLiteral("centro");
const QString kPanelInicial = QStringLiteral("_frame_InfoInicial_");

} // namespace

// The inner session is given this object, through which it reaches the window and the preferences.
SesionVentana::SesionVentana(ShellContext context, CrearPreferencias preferencias,
                             LeerParametros parametros, const ProgramasEnMarcha *programas)
    : m_context(context), m_sesion(context, *this, std::move(preferencias)),
      m_leerParametros(std::move(parametros)), m_programas(programas)
{
}

// A null window detaches the navigation from the session; a real window also receives this object
// in its launchers, as the preferences that the options dialog updates.
void SesionVentana::setVentana(frmNavegador *ventana)
{
    m_ventana = ventana;
    m_sesion.setNavegacion(ventana ? &ventana->navegacion() : nullptr);
    if (ventana)
        ventana->lanzadores().setPreferencias(this);
}

bool SesionVentana::EjecutarAplicacion(const QString &ruta, const QString &argumentos)
{
    try {
        // The path is resolved by RutaPrograma. A start that fails reports the program by name and
        // returns false, and a vb::Error on the way is shown rather than raised.
        const QString programa = RutaPrograma(ruta);
        if (m_sesion.IniciarPrograma(programa, argumentos))
            return true;
        programaNoEncontrado(programa);
    } catch (const vb::Error &error) {
        common::MostrarError(m_context.dialogs, QStringLiteral("Error EjecutarAplicacion: "), error, kTituloApp);
    }
    return false;
}

bool SesionVentana::EjecutarAplicacionInstalada(const QString &ruta, const QString &argumentos)
{
    // When the program is installed, RutaPrograma runs again inside EjecutarAplicacion on the
    // original path.
    if (ProgramaInstalado(m_context.main.RootPath, RutaPrograma(ruta)))
        return EjecutarAplicacion(ruta, argumentos);
    programaNoEncontrado(RutaPrograma(ruta));
    return false;
}

void SesionVentana::programaNoEncontrado(const QString &programa)
{
    // A program of the suite that is not installed here is named by what it is for.
    if (common::ProgramaNoInstalado(programa))
        common::AvisarNoInstalado(m_context.dialogs, programa, programa);
    else
        m_context.dialogs.MsgInfo(QStringLiteral("No se encontró el programa o archivo: ")
                                      + programa,
                                  48, kTituloApp);
}

void SesionVentana::UserLogIn(const QString &usuario, const QString &clave)
{
    m_sesion.UserLogIn(usuario, clave);
}

void SesionVentana::LogOFFUsuario()
{
    m_sesion.LogOFFUsuario();
}

void SesionVentana::EjecutarAccionMenu(const QString &accion, const QString &parametros)
{
    m_sesion.EjecutarAccionMenu(accion, parametros);
}

void SesionVentana::CambiarEmpresa(const QString &paginaEmpresa)
{
    m_sesion.CambiarEmpresa(paginaEmpresa);
}

void SesionVentana::MostrarPaginaInicio(bool actualizarMenu)
{
    m_sesion.MostrarPaginaInicio(actualizarMenu);
}

QString SesionVentana::ParametrosPaginaInicio(int panel)
{
    return m_sesion.ParametrosPaginaInicio(panel);
}

void SesionVentana::GrabarPreferencias()
{
    m_sesion.GrabarPreferencias();
}

void SesionVentana::ConfigurarMisCotizaciones(bool tableros, QString &disponibles,
                                              QString &seleccionados)
{
    // The panel helper fills a struct, whose fields are then copied into the out-parameters the
    // interface uses.
    DatosCotizaciones datos;
    m_sesion.paneles().tmp_ConfigurarMisCotizaciones2(tableros, datos);
    disponibles = datos.disponibles;
    seleccionados = datos.seleccionados;
}

void SesionVentana::ConfigurarPanel(const QString &configuracion, int panel, QString &disponibles,
                                    QString &columna1, QString &columna2, QString &columna3)
{
    DatosPanel datos;
    m_sesion.paneles().tmp_ConfigurarPanel(configuracion, panel, datos);
    disponibles = datos.disponibles;
    // The three columns come back in order, from index 0 to index 2.
    columna1 = datos.columnas[0];
    columna2 = datos.columnas[1];
    columna3 = datos.columnas[2];
}

void SesionVentana::LimpiarPaginas()
{
    m_sesion.LimpiarPaginas();
}

void SesionVentana::CambiarBD()
{
    m_sesion.CambiarBD();
}

void SesionVentana::PublicarBase()
{
    m_sesion.PublicarBase();
}

void SesionVentana::EjecutarTareasAgendadas()
{
    // The shared pointer's deleter does nothing, so the tasks never delete the program's
    // connection when they release it.
    SesionTareas tareas;
    // The program keeps the connection open for longer than any task runs.
    if (m_context.conexion)
        tareas.conexion = db::connectionObject(
            std::shared_ptr<db::Connection>(m_context.conexion, [](db::Connection *) {}));
    tareas.idEmpresa = m_context.empresa.ID;
    tareas.idUsuario = m_context.main.IDUsuario;
    tareas.movFrecAjenos = m_context.userPrms.TPMovFrecAjenos;
    tareas.colores = m_context.main.Colores;
    tareas.claveSesion = m_context.main.ClaveSesion;
    tareas.TextoRecurso = m_context.TextoRecurso;
    // The window may be null here; it is passed as it stands.
    shell::EjecutarTareasAgendadas(tareas, m_ventana);
}

void SesionVentana::DescargarCotizacionesInicio()
{
    // Nothing happens without a connection, or when no download is due for today's date.
    if (!m_context.conexion
        || !m_cotizaciones.DebeDescargar(*m_context.conexion, vb::toQDate(vb::Today())))
        return;
    try {
        // The download runs silently through the object launcher when one is set.
        if (m_objetos)
            m_objetos().cls_DwnCotizaciones(QStringLiteral("AllSilence"));
        if (!m_ventana)
            return;
        // Panel 0 is reloaded only while the central frame shows the initial panel, matched
        // case-insensitively, so any other page in view is not replaced.
        const QString centro = m_ventana->pane().location(kFrameCentro);
        if (!centro.contains(kPanelInicial, Qt::CaseInsensitive))
            return;
        ShellNavigation &navegacion = m_ventana->navegacion();
        RecargarPanel(0, navegacion, navegacion.history());
    } catch (const vb::Error &) {
        // The download is not retried in this run; the panel keeps what it shows.
    }
}

void SesionVentana::PonerTitulo(const QString &titulo)
{
    if (m_ventana)
        m_ventana->setWindowTitle(titulo);
}

void SesionVentana::DispararEventoAlerta(int32_t id)
{
    if (m_ventana)
        m_ventana->alertas().DispararEventoAlerta(id);
}

void SesionVentana::IniciarAlertas()
{
    if (m_ventana)
        m_ventana->alertas().IniciarAlertas();
}

void SesionVentana::CloseAlert()
{
    if (m_ventana)
        m_ventana->alertas().CloseAlert();
}

bool SesionVentana::ExisteOtraInstancia()
{
    // False when no running-program list was given.
    return m_programas && m_programas->ExisteOtraInstancia();
}

bool SesionVentana::ExisteVentana(const QString &titulo)
{
    return m_programas && m_programas->ExisteVentana(titulo);
}

uint8_t SesionVentana::OrganizarOpciones(const QString &pagina)
{
    // Returns 0 without a window, the same value as no reload.
    return m_ventana ? m_ventana->lanzadores().cls_OrganizarABM(pagina) : 0;
}

void SesionVentana::HabilitarMenu()
{
    if (!m_ventana)
        return;
    clsMain &main = m_context.main;
    const clsEmpresa &empresa = m_context.empresa;
    // The engine's type or name may not be known yet (a connection opened before the
    // environment could be asked).
    const bool refrescar = main.TipoMotorBD == 0 || main.MotorBD.isEmpty();
    ribbon::EstadoSesion estado;
    estado.esSQLServer = EsSQLServer(main, m_context.entorno, refrescar);
    estado.idUsuario = main.IDUsuario;
    estado.multiUsuario = main.MultiUsuario;
    // False both when there is no connection and when the connection is closed.
    estado.hayConexion = m_context.conexion && m_context.conexion->isOpen();
    estado.tipoMotorBD = main.TipoMotorBD;
    estado.idEmpresa = empresa.ID;
    // Without a company (ID 0 or less), the class counts as 0.
    estado.clase = empresa.ID > 0 ? empresa.Clase : 0;
    estado.advertencia = empresa.Advertencia;
    estado.valoresUsuarioYAutoriza = empresa.ValoresUsuarioYAutoriza;
    estado.alertasOff = m_context.userPrms.AlertasOff(empresa.ID);
    estado.existeAsientoPrimeraApertura
        = ExisteAsientoPrimeraApertura(m_context.conexion, empresa.ID);
    // The rules are computed from this snapshot and applied to the window's bars, with captions
    // taken from the resource texts.
    ribbon::AplicarHabilitacion(ribbon::ReglasHabilitacion(estado), m_ventana->commandBars(),
                                m_context.TextoRecurso);
}

void SesionVentana::ConfigurarStatusBar()
{
    if (!m_ventana)
        return;
    const clsMain &main = m_context.main;
    ribbon::ConfigurarStatusBar(m_ventana->commandBars(), main.WebVersion,
                                main.VersionComponentes, main.VersionBD, main.HomeMultiUsuario,
                                main.IDUsuario, main.NombreUsuario);
}

void SesionVentana::MostrarEmpresasRecientes(const QList<EmpresaReciente> &entradas)
{
    if (!m_ventana)
        return;
    ui::CommandBars &barras = m_ventana->commandBars();
    // All five entries are hidden first, so an entry missing from the new list does not keep an
    // old caption.
    for (int i = 0; i < kEmpresasRecientes; ++i) {
        for (ui::CommandBarControl *control : barras.FindControls(kPrimeraEmpresaReciente + i))
            control->setVisible(false);
    }
    for (const EmpresaReciente &entrada : entradas) {
        for (ui::CommandBarControl *control :
             barras.FindControls(kPrimeraEmpresaReciente + entrada.posicion)) {
            control->setCaption(entrada.titulo);
            control->setParameter(entrada.parametro);
            control->setVisible(true);
            control->setEnabled(true);
        }
    }
}

void SesionVentana::IniciarTareasInicio()
{
    // Start-up tasks: the Wait timer is armed with action 0, to fire a second after this call.
    if (m_ventana)
        m_ventana->navegacion().timers().Arm(Timer::Wait, QStringLiteral("0"),
                                             kEsperaTareasInicio);
}

void SesionVentana::ReiniciarInicio()
{
    // Restart: the Wait timer is armed with action 1 and no explicit delay.
    if (m_ventana)
        m_ventana->navegacion().timers().Arm(Timer::Wait, QStringLiteral("1"));
}

void SesionVentana::InicializarHistorial()
{
    if (m_ventana)
        m_ventana->navegacion().history().Inicializar();
}

void SesionVentana::SeleccionarTabInicio()
{
    if (m_ventana)
        m_ventana->launchers().SeleccionarTabInicio();
}

ribbon::PreferenciasAlertas SesionVentana::Preferencias()
{
    const clsUserPrms &prms = m_context.userPrms;
    return {prms.EmpresasAlertasOff, prms.TPDiasFuturos, prms.TPAltoVentana, prms.TPMovFrecAjenos};
}

bool SesionVentana::AlertasOff(int32_t idEmpresa)
{
    return m_context.userPrms.AlertasOff(idEmpresa);
}

void SesionVentana::RecargarPreferencias()
{
    // Reloads the current user's preferences through the session, in load mode.
    m_sesion.UserPrms(Sesion::kCargar, m_context.main.IDUsuario, m_context.main.MultiUsuario);
}

} // namespace shell
