/*
 * Runs the shell's user session: the first start, log-in and log-off, the current company and its
 * changes, the home page, the database change and the user's preferences. All state lives in the
 * context, in the user and versions of `main`, the current `empresa` and `userPrms`, and every
 * method reads and writes it there. The window is reached only through the `VentanaSesion` calls,
 * and pages are generated only once a hub is set. Most public methods catch `vb::Error`
 * themselves, either reporting it through `reportar` or falling back to `LimpiarPaginas`. Taking
 * over a user follows a fixed order: preferences, then last company, alerts, home page and
 * start-up tasks.
 */
#include "sesion.h"

#include "clsempresa.h"
#include "clsmain.h"
#include "clsuserprms.h"
#include "empresas.h"

#include "shell/navigation/navigationhub.h"

#include "common/baseocupada.h"
#include "common/entorno.h"
#include "common/languagetext.h"
#include "common/utilidades.h"
#include "db/busy.h"
#include "db/connection.h"
#include "db/resultset.h"
#include "common/preferencias.h"
#include "common/seguridad.h"
#include "vb/conversion.h"
#include "vb/error.h"

#include <QFileInfo>

namespace shell {

namespace {

// Text 10 of section Main: the business line of a company without one.
constexpr int32_t kTextoSinRamo = 10;
constexpr int32_t kMsgOtrasInstancias = 820;
constexpr int32_t kMsgOtraSesion = 826;
constexpr int32_t kMsgVersionDistinta = 827;
constexpr int32_t kMsgCerrarAgenda = 828;
constexpr int32_t kMsgSinConexion = 841;
// The caption of the agenda program's window.
const QString kVentanaAgenda = QStringLiteral("Pelmo Agenda");
constexpr int32_t kMsgClaveIncorrecta = 835;

// The pending-tasks panel defaults a session without a user starts from.
void preferenciasSinUsuario(clsMain &main, clsUserPrms &prefs)
{
    // With user 0 in multi-user mode, `UserPrms` skips the store and `MostrarPaginaInicio` shows
    // the log-in page.
    main.IDUsuario = 0;
    main.NombreUsuario.clear();
    prefs.TPDiasFuturos = 2;
    prefs.TPAltoVentana = 320;
}

} // namespace

Sesion::Sesion(ShellContext context, VentanaSesion &ventana, CrearPreferencias preferencias)
    : m_context(std::move(context)), m_ventana(ventana),
      m_crearPreferencias(std::move(preferencias)), m_paneles(m_context)
{
}

// The three accessors raise `ObjectVariableNotSet` instead of dereferencing a missing component,
// so the callers' try blocks turn it into a reported error or a fallback.
db::Connection &Sesion::conexion() const
{
    if (!m_context.conexion)
        vb::raise(vb::err::ObjectVariableNotSet);
    return *m_context.conexion;
}

common::Seguridad &Sesion::seguridad() const
{
    if (!m_context.seguridad)
        vb::raise(vb::err::ObjectVariableNotSet);
    return *m_context.seguridad;
}

common::Entorno &Sesion::entorno() const
{
    if (!m_context.entorno)
        vb::raise(vb::err::ObjectVariableNotSet);
    return *m_context.entorno;
}

QString Sesion::texto(int32_t id) const
{
    // Without a text source every text is empty, so messages still appear, only blank.
    return m_context.TextoRecurso ? m_context.TextoRecurso(id) : QString();
}

QString Sesion::textoConTitulo(int32_t id) const
{
    QString mensaje = texto(id);
    // The replacement ignores case, so both "[p]" and "[P]" become the application title.
    mensaje.replace(QStringLiteral("[p]"), kTituloApp, Qt::CaseInsensitive);
    return mensaje;
}

void Sesion::reportar(const QString &procedimiento, const vb::Error &error)
{
    common::MostrarError(m_context.dialogs,
                         QStringLiteral("Error ") + procedimiento + QStringLiteral(": "), error,
                         kTituloApp);
}

// Worked cases: "0031.0037" against "0031.0040" share "0031", so false. "0031.0037" against
// "0032.0001" gives true. Unknown components always give false, but an unread database
// ("0000.0000") against known components "0031.0037" differs in "0000" and gives true.
bool VersionesIncompatibles(const QString &componentes, const QString &baseDatos)
{
    if (componentes == baseDatos || componentes == kVersionDesconocida)
        return false;
    const qsizetype puntoComponentes = componentes.indexOf(QLatin1Char('.'));
    const qsizetype puntoBase = baseDatos.indexOf(QLatin1Char('.'));
    if (puntoComponentes < 0 || puntoBase < 0)
        return false;
    return componentes.left(puntoComponentes) != baseDatos.left(puntoBase);
}

QString LeerVersionUpgrade(db::Connection &conexion)
{
    try {
        auto fila = conexion.openResultset(
            QStringLiteral("SELECT ParTexto FROM genParametros WHERE ParNombre = "
                           "'sis_VersionUpgrade' AND ParTexto IS NOT NULL"));
        // Only the first row is read. A failed query gives "" just like a missing row, and the
        // caller then treats the version as unknown.
        return fila->eof() ? QString() : vb::CStr(fila->value(0)).trimmed();
    } catch (const vb::Error &) {
        return QString();
    }
}

void Sesion::ValidarVersionBD()
{
    clsMain &main = m_context.main;
    try {
        main.VersionComponentes.clear();
        // The component version is asked only after the application key was accepted; otherwise it
        // stays empty.
        if (m_context.entorno && m_context.entorno->EstablecerAplicacion(kAppKey))
            main.VersionComponentes = m_context.entorno->VersionComponentes();
        main.VersionBD = m_context.conexion ? LeerVersionUpgrade(*m_context.conexion) : QString();
    } catch (const vb::Error &) {
        // Unknown versions read as such below.
    }
    // Empty values become the unknown marker, so an unreadable database still takes part in the
    // comparison below.
    if (main.VersionBD.isEmpty())
        main.VersionBD = kVersionDesconocida;
    if (main.VersionComponentes.isEmpty())
        main.VersionComponentes = kVersionDesconocida;
    if (VersionesIncompatibles(main.VersionComponentes, main.VersionBD))
        m_context.dialogs.MsgInfo(texto(kMsgVersionDistinta), 16, kTituloApp);
}

void Sesion::IniciarSesion()
{
    m_ventana.PonerTitulo(kTituloApp);
    ValidarVersionBD();
    try {
        // In multi-user mode the recent-company entries are shown before anyone is known. Without
        // an open user (id 0) the home page falls to the log-in page.
        if (m_context.main.MultiUsuario) {
            CargarUltimasEmpresas();
            // A failed load has already cleared the pages. `MostrarPaginaInicio(true)` then
            // regenerates them for whatever state is left.
            if (CargarPreferenciasUsuario() && m_context.main.IDUsuario > 0)
                entrarUsuario();
            else
                MostrarPaginaInicio(true);
        } else if (CargarPreferenciasUsuario()) {
            entrarUsuario();
        } else {
            // In single-user mode, a user who cannot be taken over leaves the error page.
            LimpiarPaginas();
        }
    } catch (const vb::Error &) {
        LimpiarPaginas();
    }
}

void Sesion::entrarUsuario()
{
    // Any failure while reaching the company is handled inside, so alerts, home page and start-up
    // tasks still follow in this order.
    InicializarEmpresa(GetLastEmpresa());
    m_ventana.IniciarAlertas();
    MostrarPaginaInicio(true);
    m_ventana.IniciarTareasInicio();
}

bool Sesion::CargarPreferenciasUsuario()
{
    try {
        const common::UsuarioSesion usuario = seguridad().UsuarioActual(conexion(), kAppKey);
        m_context.main.NombreUsuario = usuario.nombre;
        const int16_t id = vb::CInt(vb::Variant(usuario.id));
        // An id of -1 from the users component is stored as 0, the value the rest of the session
        // reads as no user.
        m_context.main.IDUsuario = id == -1 ? 0 : id;
        // For user 0 in multi-user mode this loads nothing, so the preferences in memory stay as
        // they were.
        UserPrms(kCargar, m_context.main.IDUsuario, m_context.main.MultiUsuario);
        return true;
    } catch (const vb::Error &) {
        LimpiarPaginas();
        return false;
    }
}

void Sesion::UserPrms(uint8_t accion, int16_t idUsuario, bool multiUsuario)
{
    if (idUsuario == 0 && multiUsuario)
        return;
    // The loop repeats only a busy save the user chose to retry. Every other path returns after
    // one pass.
    for (;;) {
        try {
            // A fresh store is made for each attempt and released when the attempt ends.
            const std::unique_ptr<common::Preferencias> store = m_crearPreferencias();
            if (!store)
                vb::raise(vb::err::ObjectVariableNotSet);
            store->setConexion(m_context.conexion);
            store->setUsuario(idUsuario);
            if (accion == kCargar)
                m_context.userPrms.Cargar(*store);
            else if (accion == kGrabar)
                m_context.userPrms.Grabar(*store);
            // This runs after a save as well as after a load, and also for an `accion` that is
            // neither.
            m_context.userPrms.LeerConfigTareasPendientes();
            return;
        } catch (const vb::Error &error) {
            // Another workstation held the write lock: the store wrote nothing, and the same
            // values can be saved once it is done. The question already told the user, so that
            // giving up adds no error box.
            if (accion == kGrabar && db::isBusy(error)) {
                if (common::ReintentarGuardado(m_context.dialogs,
                                               QStringLiteral("su configuración personal"),
                                               kTituloApp, QString()))
                    continue;
                return;
            }
            // Load errors, and save errors other than a busy lock, end in one error box.
            reportar(QStringLiteral("UserPrms"), error);
            return;
        }
    }
}

void Sesion::AddEmpresaVisitada(int32_t idEmpresa)
{
    if (idEmpresa == 0)
        return;
    const clsMain &main = m_context.main;
    // The stored list is loaded first, so the visit is added to it rather than to whatever is in
    // memory, and then it is saved back.
    UserPrms(kCargar, main.IDUsuario, main.MultiUsuario);
    m_context.userPrms.AgregarEmpresaVisitada(idEmpresa);
    UserPrms(kGrabar, main.IDUsuario, main.MultiUsuario);
}

int32_t Sesion::GetLastEmpresa()
{
    const int32_t id = m_context.userPrms.PrimeraVisitada();
    // 0 means the visited list has no first entry.
    if (id == 0)
        return 0;
    try {
        // Any error while checking the permission reads as no permission, so the session opens no
        // company instead of failing.
        return PermisoEmpresa(seguridad(), conexion(), id, QStringLiteral("QT")) ? id : 0;
    } catch (const vb::Error &) {
        return 0;
    }
}

bool Sesion::InicializoEmpresa(int32_t idEmpresa)
{
    try {
        // `kTextoSinRamo` fills the business line of companies that have none.
        return CargarEmpresa(conexion(), idEmpresa, texto(kTextoSinRamo), m_context.empresa);
    } catch (const vb::Error &error) {
        // A failed read leaves an empty company, so the ID is 0 and the caption shows the bare
        // title.
        m_context.empresa = clsEmpresa{};
        reportar(QStringLiteral("InicializoEmpresa"), error);
        return false;
    }
}

void Sesion::InicializarEmpresa(int32_t idEmpresa)
{
    // A company that cannot be read is reported as such and leaves none open; the recent entries
    // and the caption still follow.
    const bool cargada = InicializoEmpresa(idEmpresa);
    try {
        // Only a company that actually loaded is recorded as visited; the recent entries are
        // rebuilt either way.
        if (cargada)
            AddEmpresaVisitada(m_context.empresa.ID);
        CargarUltimasEmpresas();
    } catch (const vb::Error &error) {
        reportar(QStringLiteral("InicializarEmpresa"), error);
    }
    // The caption is set after any outcome above, from whatever company is now current.
    ponerTituloEmpresa();
}

void Sesion::CargarUltimasEmpresas()
{
    try {
        m_ventana.MostrarEmpresasRecientes(
            EmpresasRecientes(conexion(), seguridad(), m_context.userPrms));
    } catch (const vb::Error &error) {
        // On failure the menu gets an empty list, so stale recent entries are hidden rather than
        // left showing.
        m_ventana.MostrarEmpresasRecientes({});
        reportar(QStringLiteral("CargarUltimasEmpresas"), error);
    }
}

void Sesion::ponerTituloEmpresa()
{
    const QString nombre = m_context.empresa.Nombre.trimmed();
    // Example: `Nombre` " Norte " trims to "Norte", giving the title followed by " - Norte". A
    // blank name gives the title alone.
    m_ventana.PonerTitulo(nombre.isEmpty() ? kTituloApp
                                           : kTituloApp + QStringLiteral(" - ") + nombre);
}

// The password is handed to the users component only: it reaches no message, history entry or
// log, and a refusal says the same whether the name or the password was wrong.
void Sesion::UserLogIn(const QString &usuario, const QString &clave)
{
    try {
        // This check runs only while another copy is running. With a single copy, any user may log
        // in.
        if (m_ventana.ExisteOtraInstancia()) {
            // Another copy may only share its own user: a different name is refused before the
            // password is even looked at. The same user still proves who types with the
            // password, as another running copy says nothing about who sits at the keyboard.
            const common::UsuarioSesion abierto = seguridad().UsuarioActual(conexion(), kAppKey);
            // The name matches ignoring case, or typed digits match the open user's number. For
            // example, "12" matches `numero` 12. An `abierto.id` of 0 means nobody is open, and
            // nothing is refused.
            const bool mismo = abierto.id > 0
                               && (abierto.nombre.compare(usuario, Qt::CaseInsensitive) == 0
                                   || (vb::IsNumeric(vb::Variant(usuario))
                                       && vb::Val(usuario) == abierto.numero));
            if (abierto.id > 0 && !mismo) {
                m_context.dialogs.MsgInfo(textoConTitulo(kMsgOtraSesion), 48, kTituloApp);
                return;
            }
        }
        // A result of 0 is a refusal. One message covers both a wrong name and a wrong password.
        if (seguridad().IniciarSesion(conexion(), kAppKey, usuario, clave) == 0) {
            m_context.dialogs.MsgInfo(texto(kMsgClaveIncorrecta), 48, kTituloApp);
            return;
        }
        // The history is reset before the new user's preferences and pages load.
        m_ventana.InicializarHistorial();
        if (CargarPreferenciasUsuario())
            entrarUsuario();
    } catch (const vb::Error &error) {
        reportar(QStringLiteral("UserLogIn"), error);
    }
}

bool Sesion::IniciarPrograma(const QString &programa, const QString &argumentos)
{
    // Only the file name counts. For example, "bin/TuneUp.exe " trims and reduces to "TuneUp.exe",
    // then to "TuneUp", which matches ignoring case.
    QString nombre = QFileInfo(programa.trimmed()).fileName();
    if (nombre.endsWith(QStringLiteral(".exe"), Qt::CaseInsensitive))
        nombre.chop(4);
    const bool delSistema
        = nombre.compare(QStringLiteral("tuneup"), Qt::CaseInsensitive) == 0
          || nombre.compare(QStringLiteral("bulkimport11"), Qt::CaseInsensitive) == 0;
    // Without the users component or a connection, or when the token comes back empty, the program
    // starts normally with no token.
    if (delSistema && m_context.seguridad && m_context.conexion) {
        const QString token = seguridad().EmitirTokenSesion(conexion(), kAppKey);
        if (!token.isEmpty())
            return m_context.utilidades.EjecutarProgramaConEntorno(
                programa, argumentos,
                {QString::fromLatin1(common::kVariableTokenSesion) + u'=' + token});
    }
    return m_context.utilidades.EjecutarPrograma(programa, argumentos, false);
}

void Sesion::LogOFFUsuario()
{
    clsMain &main = m_context.main;
    // `paso` records the last step reached, and the error text shows it, so a failure names its
    // stage.
    int paso = 1;
    try {
        m_ventana.CloseAlert();
        paso = 2;
        // This saves while the leaving user's id is still set, so their preferences are stored
        // under their own id.
        UserPrms(kGrabar, main.IDUsuario, main.MultiUsuario);
        paso = 3;
        InicializarEmpresa(0);
        paso = 4;
        // The session in the users component is closed only when no other copy of the shell is
        // running.
        if (!m_ventana.ExisteOtraInstancia())
            seguridad().CerrarSesion(conexion(), kAppKey);
        paso = 5;
        // The user is dropped before preferences are loaded for user 0.
        preferenciasSinUsuario(main, m_context.userPrms);
        paso = 6;
        // In multi-user mode this does nothing (user 0); in single-user mode it loads user 0's
        // preferences.
        UserPrms(kCargar, 0, main.MultiUsuario);
        paso = 7;
        m_ventana.InicializarHistorial();
        paso = 8;
        // A failed parameter read has already been reported; the pages are just cleared.
        if (!m_ventana.LoadParameter()) {
            paso = 9;
            LimpiarPaginas();
        } else if (main.MultiUsuario) {
            paso = 11;
            MostrarPaginaInicio(true);
        } else {
            paso = 12;
            // Single-user mode goes through the whole first-session path again, taking over
            // whichever user the users component now has open.
            IniciarSesion();
        }
    } catch (const vb::Error &error) {
        common::MostrarError(m_context.dialogs,
                             QStringLiteral("Error LogOFFUsuario: ") + QString::number(paso)
                                 + QStringLiteral("(open) "),
                             error, kTituloApp);
    }
}

void Sesion::EjecutarAccionMenu(const QString &accion, const QString &parametros)
{
    // Actions are compared in lower case, so any capitalisation matches.
    const QString palabra = accion.toLower();
    if (palabra == QLatin1String("opcionestareaspendientes")) {
        // The pending-tasks window of the desktop panel shows what the options just changed.
        if (m_ventana.OrganizarOpciones(QStringLiteral("Otros")) == 1 && m_hub) {
            bool mostrar = true;
            m_hub->GenerarCodeScript(ParametrosPaginaInicio(0), clsMain::FrameCentro(), mostrar,
                                     true);
        }
        return;
    }
    if (palabra != QLatin1String("cambiarempresa"))
        return;
    m_ventana.CloseAlert();
    // Examples: `parametros` "12" gives company 12, and "12.7" is rounded to 13. Text that is not
    // a number gives 0, so no company is open.
    InicializarEmpresa(vb::CLng(vb::Round(vb::Variant(vb::Val(parametros)))));
    m_ventana.IniciarAlertas();
    m_ventana.ReiniciarInicio();
}

void Sesion::CambiarEmpresa(const QString &paginaEmpresa)
{
    const QString prefijo = QStringLiteral("empresa_");
    if (!paginaEmpresa.startsWith(prefijo, Qt::CaseInsensitive))
        return;
    try {
        // "empresa_left" refreshes the current company instead of changing it.
        if (paginaEmpresa.compare(QLatin1String("empresa_left"), Qt::CaseInsensitive) == 0) {
            ActualizarEmpresaActual();
        } else {
            m_ventana.CloseAlert();
            const QString resto = paginaEmpresa.mid(prefijo.size());
            bool numerico = false;
            // Example: "Empresa_12" leaves "12" and gives id 12. "Empresa_x" is not numeric, so
            // only the caption is refreshed below.
            const int32_t id = resto.trimmed().toInt(&numerico);
            if (numerico) {
                InicializarEmpresa(id);
                m_ventana.InicializarHistorial();
                // Alerts and start-up tasks are armed only when a company actually opened.
                if (m_context.empresa.ID > 0)
                    m_ventana.IniciarAlertas();
                MostrarPaginaInicio(true);
                if (m_context.empresa.ID > 0)
                    m_ventana.IniciarTareasInicio();
                m_ventana.SeleccionarTabInicio();
            }
        }
    } catch (const vb::Error &error) {
        reportar(QStringLiteral("CambiarEmpresa"), error);
    }
    // The caption is refreshed even after an error or an ignored page name.
    ponerTituloEmpresa();
}

void Sesion::ActualizarEmpresaActual()
{
    // A copy is taken because `ahora` refers to the same context company that `InicializoEmpresa`
    // overwrites.
    const clsEmpresa antes = m_context.empresa;
    if (antes.ID <= 0)
        return;
    try {
        const clsEmpresa &ahora = m_context.empresa;
        if (InicializoEmpresa(antes.ID)) {
            // A new name or class regenerates the whole home page, which also refreshes the
            // ribbon, so the remaining checks are skipped.
            if (ahora.Nombre != antes.Nombre || ahora.Clase != antes.Clase) {
                MostrarPaginaInicio(true);
                return;
            }
            if (ahora.Icono != antes.Icono && m_hub) {
                bool mostrar = true;
                m_hub->GenerarCodeScript(QStringLiteral("frame_IZQ"), QStringLiteral("menu"),
                                         mostrar, true);
            }
        }
        // This is also reached when the reload failed, comparing the old values with whatever the
        // reload left.
        if (ahora.ValoresUsuarioYAutoriza != antes.ValoresUsuarioYAutoriza)
            m_ventana.HabilitarMenu();
    } catch (const vb::Error &error) {
        reportar(QStringLiteral("ActualizarEmpresaActual"), error);
    }
}

QString Sesion::listaEmpresasIngresadas()
{
    try {
        return ListaEmpresasIngresadas(conexion(), seguridad(), m_context.userPrms,
                                       texto(kTextoSinRamo));
    } catch (const vb::Error &error) {
        reportar(QStringLiteral("ListaEmpresasIngresadas"), error);
        return {};
    }
}

void Sesion::MostrarPaginaInicio(bool actualizarMenu)
{
    // Without a hub, no page is generated and nothing changes.
    if (!m_hub)
        return;
    clsEmpresa &empresa = m_context.empresa;
    // A company with a warning is read again only when the menu is not about to be refreshed
    // anyway. If the warning has cleared, the ribbon is enabled.
    if (empresa.Advertencia == 1 && !actualizarMenu && empresa.ID > 0) {
        try {
            if (InicializoEmpresa(empresa.ID) && empresa.Advertencia == 0)
                m_ventana.HabilitarMenu();
        } catch (const vb::Error &) {
            // The home page below still shows what can be shown.
        }
    }
    try {
        QString centro;
        bool mostrar = false;
        // The centre is chosen as the log-in page (no user, multi-user), the company choice (no
        // company) or panel 0's home. An empty home falls back to the error page.
        if (m_context.main.IDUsuario == 0 && m_context.main.MultiUsuario) {
            centro = m_hub->GenerarCodeScript(QStringLiteral("dat_login"), clsMain::FrameCentro(),
                                              mostrar, true);
        } else if (empresa.ID == 0) {
            centro = m_hub->GenerarCodeScript(QStringLiteral("login_empresa")
                                                  + listaEmpresasIngresadas(),
                                              clsMain::FrameCentro(), mostrar, true);
        } else {
            centro = m_hub->GenerarCodeScript(ParametrosPaginaInicio(0), clsMain::FrameCentro(),
                                              mostrar, true);
            if (centro.isEmpty())
                centro = m_hub->GenerarCodeScript(QStringLiteral("-1") + clsMain::SrcError(),
                                                  clsMain::FrameCentro(), mostrar, true);
        }
        // An empty centre means nothing could be generated, so the pages are cleared instead.
        if (centro.isEmpty()) {
            LimpiarPaginas();
            return;
        }
        mostrar = true;
        // The generated centre is wrapped as the `prmFCentro` parameter of the "new_home" page.
        m_hub->GenerarCodeScript(QStringLiteral("new_home<prm>[prmFCentro]:=") + centro
                                     + QStringLiteral("</prm>"),
                                 clsMain::FrameCentro(), mostrar, true);
        if (actualizarMenu) {
            m_ventana.HabilitarMenu();
            m_ventana.ConfigurarStatusBar();
        }
    } catch (const vb::Error &) {
        LimpiarPaginas();
    }
}

// Example: panel 0 with `Advertencia` 1 gives
// "frame_InfoInicial<prm>[prmPanel]:=0;;[prmLink]:=PanelCnfg0;;[prmVentanas]:=<panel
// configuration>;;[prmVAdvertencia]:=1</prm>".
QString Sesion::ParametrosPaginaInicio(int panel)
{
    const QString numero = QString::number(panel);
    const QString configuracion = m_paneles.GetConfigPanelSistema(panel);
    return QStringLiteral("frame_InfoInicial<prm>[prmPanel]:=") + numero
           + QStringLiteral(";;[prmLink]:=PanelCnfg") + numero
           + QStringLiteral(";;[prmVentanas]:=") + configuracion
           + QStringLiteral(";;[prmVAdvertencia]:=") + QString::number(m_context.empresa.Advertencia)
           + QStringLiteral("</prm>");
}

void Sesion::GrabarPreferencias()
{
    UserPrms(kGrabar, m_context.main.IDUsuario, m_context.main.MultiUsuario);
}

// The user's id stays, the name is emptied: the pages then show no user while the ribbon and
// the log-off still know whose session failed.
void Sesion::LimpiarPaginas()
{
    if (m_hub) {
        // The blank page is loaded first, then the error page.
        m_hub->NavegarURL(clsMain::NavBlank(), QString());
        m_hub->NavegarURL(m_context.main.NavError(), QString());
    }
    // Only the ID is zeroed; the other fields of the company stay as they were.
    m_context.empresa.ID = 0;
    m_context.main.NombreUsuario.clear();
    m_ventana.HabilitarMenu();
}

void Sesion::CambiarBD()
{
    try {
        if (m_ventana.ExisteOtraInstancia()) {
            // Another copy is checked before the agenda window; either one ends the change before
            // the database is even asked for.
            m_context.dialogs.MsgInfo(textoConTitulo(kMsgOtrasInstancias), 64, kTituloApp);
            return;
        }
        if (m_ventana.ExisteVentana(kVentanaAgenda)) {
            m_context.dialogs.MsgInfo(texto(kMsgCerrarAgenda), 64, kTituloApp);
            return;
        }
        // A false answer leaves the session exactly as it was.
        if (!entorno().CambiarBaseDatos(kAppKey))
            return;
        clsMain &main = m_context.main;
        m_ventana.CloseAlert();
        m_ventana.PonerTitulo(kTituloApp);
        // Preferences are saved and the session is closed on the old database before the
        // connection is replaced.
        UserPrms(kGrabar, main.IDUsuario, main.MultiUsuario);
        seguridad().CerrarSesion(conexion(), kAppKey);
        m_ventana.InicializarHistorial();
        m_context.empresa = clsEmpresa{};
        m_context.userPrms.EmpresasVisitadas.clear();
        m_ventana.MostrarEmpresasRecientes({});
        preferenciasSinUsuario(main, m_context.userPrms);
        // The engine fields hold these reset values until `ReiniciarConexion` reads them from the
        // environment.
        main.MotorBD.clear();
        main.TipoMotorBD = 1;
        if (m_hub)
            m_hub->NavegarURL(clsMain::NavBlank(), QString());
        if (ReiniciarConexion()) {
            IniciarSesion();
        } else {
            m_context.dialogs.MsgInfo(texto(kMsgSinConexion), 48, kTituloApp);
            LimpiarPaginas();
        }
    } catch (const vb::Error &error) {
        reportar(QStringLiteral("CambiarBD"), error);
    }
}

bool Sesion::ReiniciarConexion()
{
    try {
        db::Connection &cnn = conexion();
        // The shared connection is closed before reconnecting, so the same object is reopened on
        // the chosen database.
        if (cnn.isOpen())
            cnn.close();
        if (!m_context.utilidades.ConectarBD(cnn, kAppKey, 10))
            return false;
        m_context.main.MotorBD = entorno().MotorBD();
        m_context.main.TipoMotorBD = entorno().TipoMotorBD();
        // A connection that opened but whose parameters cannot be read still counts as a failure.
        return m_ventana.LoadParameter();
    } catch (const vb::Error &error) {
        reportar(QStringLiteral("ReiniciarConexion"), error);
        return false;
    }
}

void Sesion::PublicarBase()
{
    try {
        // Errors are reported here and not passed to the caller.
        entorno().PublicarBaseDatos(kAppKey);
    } catch (const vb::Error &error) {
        reportar(QStringLiteral("PublicarBase"), error);
    }
}

} // namespace shell
