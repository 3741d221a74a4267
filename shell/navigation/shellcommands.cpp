/*
 * Interprets the addresses the shell navigates to. MainNavigate splits an address at its first '?'
 * into a page and parameters, and ejecutar matches the lower-cased page against the shell's
 * command words. A matched command runs against the session, the auxiliaries, the timers, the help
 * or the hub, and stops there. The blank page and any other page fall through: they are recorded
 * in the history when asked and queued through the hub's NavegarURL. Several commands end by
 * generating a page into the requesting frame through mostrar, and errors raised on the way are
 * caught in MainNavigate and shown with log-in values hidden.
 */
#include "shellcommands.h"

#include "auxiliares.h"
#include "historynav.h"
#include "navigationhub.h"
#include "pagerequest.h"
#include "shell/launchers/ribbonlaunchers.h"
#include "shell/session/clsempresa.h"
#include "shell/session/clsmain.h"
#include "shell/session/clsuserprms.h"
#include "shell/session/formulario.h"
#include "shell/session/sessionoperations.h"
#include "shell/window/deferredtimers.h"
#include "urltext.h"

#include "common/dialogservice.h"
#include "common/languagetext.h"
#include "common/seguridad.h"
#include "common/utilidades.h"
#include "vb/conversion.h"
#include "vb/error.h"

#include <array>

namespace shell {

namespace {

struct TemaAyuda {
    const char *topic;
    int32_t context;
};

// Named help pages and their topic numbers. ContextoAyuda compares a lower-cased topic with each
// entry, so an entry holding a capital letter could never match.
const std::array<TemaAyuda, 10> kTemasAyuda{{
    {"cuentas\\plan_de_cuentas.htm", 223},
    {"informes\\presupuestos.htm", 690},
    {"informes\\flujo_de_caja.htm", 696},
    {"ifacil", 400},
    {"utilidades\\calendario.htm", 324},
    {"informes\\ratios.htm", 620},
    {"utilidades\\administar_accesos_y_autorizaciones.htm", 744},
    {"cuentas\\conciliaciones\\conciliacion_de_cuentas.htm", 630},
    {"asientos\\ingreso_de_asientos.htm", 530},
    {"asientos\\asiento_de_saldos_iniciales.htm", 500},
}};

// A part of a split text that must be there; VB's subscript error when it is not.
const QString &parte(const QStringList &parts, qsizetype index)
{
    // Raises VB's subscript error rather than reading past the end of the list.
    if (index >= parts.size())
        vb::raise(vb::err::SubscriptOutOfRange);
    return parts.at(index);
}

bool esDireccionInterna(const QString &address)
{
    // The scheme may appear anywhere in the address and in any case, so "VymNav:x" counts as
    // internal.
    for (const char *scheme : {"vymobj:", "vymcod:", "vymnav:"}) {
        if (address.contains(QLatin1String(scheme), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

// The panel number of a "panelload"/"panelcnfg" page, checked against the panels there are.
int numeroPanel(const QString &page, const QString &word)
{
    // The page with the word removed must be the panel number: "panelload2" gives 2. A number
    // outside 0 to kPaneles - 1 raises the subscript error.
    const int16_t panel = vb::CInt(vb::Variant(ReplaceNoCase(page, word, QString())));
    if (panel < 0 || panel >= clsUserPrms::kPaneles)
        vb::raise(vb::err::SubscriptOutOfRange);
    return panel;
}

} // namespace

int32_t ContextoAyuda(const QString &topic)
{
    const QString lower = topic.toLower();
    for (const TemaAyuda &tema : kTemasAyuda) {
        if (lower == QLatin1String(tema.topic))
            return tema.context;
    }
    // Not a named page, so the result is the topic's leading number as Val reads it: "530" gives
    // 530, and text without a leading number gives 0.
    return vb::CLng(vb::Variant(vb::Val(lower)));
}

ShellCommands::ShellCommands(ShellContext context, NavigationHub &hub, SessionOperations &session,
                             DeferredTimers &timers, clsHistoryNav &history, Auxiliares &auxiliares,
                             RibbonLaunchers &launchers)
    : m_context(context), m_hub(hub), m_session(session), m_timers(timers), m_history(history),
      m_auxiliares(auxiliares), m_launchers(launchers)
{
}

void ShellCommands::MainNavigate(const QString &address, const QString &frame, bool addToHistory)
{
    try {
        const qsizetype mark = address.indexOf(QLatin1Char('?'));
        // Without '?', the whole address is the page, untrimmed, and the parameters are empty.
        QString page = mark < 0 ? address : address.left(mark).trimmed();
        const QString parameters = mark < 0 ? QString() : address.mid(mark + 1).trimmed();
        // A command that ejecutar handled leaves nothing to navigate or record.
        if (!ejecutar(page, parameters, frame))
            return;
        const bool blank = page.compare(clsMain::NavBlank(), Qt::CaseInsensitive) == 0;
        if (!blank) {
            // Addresses that carry log-in fields are never kept.
            if (addToHistory && !esDireccionInterna(address) && !ContieneCredenciales(address))
                m_history.AddItem(address, frame);
            // A history replay (addToHistory false) of a .vbd document gets its parameters back:
            // "r.vbd?id=4" navigates to "r.vbd?id=4".
            if (!addToHistory && page.contains(QLatin1String(".vbd"), Qt::CaseInsensitive))
                page += QLatin1Char('?') + parameters;
        }
        // The blank page skips the history but is still navigated to.
        m_hub.NavegarURL(page, frame);
    } catch (const vb::Error &error) {
        // Log-in values in the error text are hidden before both the message and its detail are
        // shown.
        const QString text = OcultarCredenciales(common::TextoError(error));
        m_context.dialogs.MsgError(QStringLiteral("Error MainNavigate: ") + text, kTituloApp,
                                   kTituloApp, text);
    }
}

bool ShellCommands::ejecutar(const QString &page, const QString &parameters, const QString &frame)
{
    // Command words are matched in lower case, so "Do_Login" runs the same command as "do_login".
    // Every branch that runs a command returns false.
    const QString word = page.toLower();
    if (word == QLatin1String("navvymcod")) {
        // The history move happens later, from the history timer, not within this call.
        m_hub.DiferirHistorial(parameters);
    } else if (word == QLatin1String("upgradepelmo")) {
        m_auxiliares.ActualizarVersion();
    } else if (word == QLatin1String("webacceso")) {
        // An empty parameter text does nothing. Otherwise the text before the first '|' is the
        // number, and the second part is passed only when there are exactly two parts.
        if (!parameters.trimmed().isEmpty()) {
            const QStringList parts = parameters.split(QLatin1Char('|'));
            m_auxiliares.Navegar2Web(vb::CInt(vb::Variant(parts.first())),
                                     parts.size() == 2 ? parts.at(1).trimmed() : QString());
        }
    } else if (word == QLatin1String("navhelp")) {
        // Without '|', the help request is treated as an ordinary page and navigated to.
        if (!parameters.contains(QLatin1Char('|')))
            return true;
        ayuda(parameters);
    } else if (word == QLatin1String("main_cambiarempresa")) {
        m_session.EjecutarAccionMenu(QStringLiteral("CambiarEmpresa"), parameters);
    } else if (word == QLatin1String("do_login")) {
        logIn(parameters);
    } else if (word == QLatin1String("do_logoff")) {
        // Log-off is left to the wait timer instead of running inside this navigation.
        m_timers.Arm(Timer::Wait, QString::number(static_cast<int>(WaitState::LogOff)), 50);
    } else if (word == QLatin1String("do_logeditpwd")) {
        cambiarClave(parameters);
    } else if (word == QLatin1String("frame_configmiscotizaciones")) {
        configurarCotizaciones(true, frame);
    } else if (word == QLatin1String("frame_configgracotizaciones")) {
        configurarCotizaciones(false, frame);
    } else if (word == QLatin1String("cot_saveconfiguracion")) {
        m_context.userPrms.CFGMiCotizacion = parameters;
        grabarYRecargar(frame);
    } else if (word == QLatin1String("gra_savecfgcotizacion")) {
        m_context.userPrms.CFGGraficoCot = parameters;
        grabarYRecargar(frame);
    } else if (word == QLatin1String("usr_savetipovistainicial")) {
        // Val then CByte: "2" stores 2, and a non-numeric text stores 0.
        m_context.userPrms.VistaInicial = vb::CByte(vb::Variant(vb::Val(parameters)));
        grabarYRecargar(frame);
    } else if (word == clsMain::NavBlank()) {
        return true;
    } else if (word.startsWith(QLatin1String("panelload"))) {
        panelLoad(page, parameters, frame);
    } else if (word.startsWith(QLatin1String("panelcnfg"))) {
        panelConfig(page, frame);
    } else {
        // An unknown word is an ordinary page.
        return true;
    }
    return false;
}

void ShellCommands::ayuda(const QString &parameters)
{
    const QStringList parts = parameters.split(QLatin1Char('|'));
    const QString kind = parts.first().toLower();
    // toc, index and find open the help's own views. context and main open the topic named by the
    // second part. Any other kind does nothing.
    if (kind == QLatin1String("toc"))
        m_context.utilidades.MostrarAyuda(kAppKey, 1, 0);
    else if (kind == QLatin1String("index"))
        m_context.utilidades.MostrarAyuda(kAppKey, 2, 0);
    else if (kind == QLatin1String("find"))
        m_context.utilidades.MostrarAyuda(kAppKey, 3, 0);
    else if (kind == QLatin1String("context") || kind == QLatin1String("main"))
        m_context.utilidades.MostrarAyuda(kAppKey, 15, ContextoAyuda(parte(parts, 1)));
}

void ShellCommands::logIn(const QString &parameters)
{
    // An empty parameter text logs the current user off instead of logging in.
    if (parameters.isEmpty()) {
        m_session.LogOFFUsuario();
        return;
    }
    const QHash<QString, QString> campos = CamposFormulario(parameters);
    const QString clave = QStringLiteral("t_login-pwd");
    // The password field must be in the form. A missing name field reaches UserLogIn as an empty
    // string.
    if (!campos.contains(clave))
        vb::raise(vb::err::SubscriptOutOfRange);
    m_session.UserLogIn(campos.value(QStringLiteral("t_login-name")), campos.value(clave));
}

void ShellCommands::cambiarClave(const QString &parameters)
{
    const QHash<QString, QString> campos = CamposFormulario(parameters);
    const QString nueva = QStringLiteral("t_pwd-new");
    // Only the new password field is required; a missing old one is sent as empty.
    if (!campos.contains(nueva))
        vb::raise(vb::err::SubscriptOutOfRange);
    const QString oldPassword = campos.value(QStringLiteral("t_pwd-old"));
    const QString newPassword = campos.value(nueva);
    // An empty password would lock the user out of a multi-user installation; the users
    // component is not asked to store one.
    if (newPassword.isEmpty()) {
        m_context.dialogs.MsgInfo(QStringLiteral("Escriba la clave nueva: no puede quedar vacía."),
                                  48, kTituloApp);
        return;
    }
    // Both the users component and the connection must be set before the change is attempted.
    if (!m_context.seguridad || !m_context.conexion)
        vb::raise(vb::err::ObjectVariableNotSet);
    const uint8_t result = m_context.seguridad->CambiarClave(
        *m_context.conexion, kAppKey, m_context.main.IDUsuario, oldPassword, newPassword);
    switch (result) {
    case common::Seguridad::kClaveCambiada:
        // On success, the change page is left by going back in the history.
        m_history.GoBack();
        break;
    case common::Seguridad::kUsuarioDesconocido:
        m_context.dialogs.MsgInfo(m_context.TextoRecurso(803), 48, kTituloApp);
        break;
    case common::Seguridad::kClaveIncorrecta:
        m_context.dialogs.MsgInfo(m_context.TextoRecurso(804), 48, kTituloApp);
        break;
    case common::Seguridad::kErrorClave: {
        // The component's own reason, or a fixed text when it gives none.
        QString motivo = m_context.seguridad->ErrorCambioClave().trimmed();
        if (motivo.isEmpty())
            motivo = QStringLiteral("El componente de usuarios no pudo grabar la clave nueva.");
        m_context.dialogs.MsgError(QStringLiteral("Error GrabarDatosUsuario: ") + motivo,
                                   kTituloApp, kTituloApp, motivo);
        break;
    }
    default:
        // Any other result is shown with its number.
        m_context.dialogs.MsgInfo(
            QStringLiteral("El componente de usuarios no aceptó el cambio de clave (respuesta %1).")
                .arg(result),
            48, kTituloApp);
        break;
    }
}

void ShellCommands::configurarCotizaciones(bool tableros, const QString &frame)
{
    // Without a company (ID below 1), nothing is configured or shown.
    if (m_context.empresa.ID < 1)
        return;
    QString available;
    QString selected;
    // Fills the available and selected lists that the page request carries.
    m_session.ConfigurarMisCotizaciones(tableros, available, selected);
    // Given the vymNav address of this same command.
    m_auxiliares.RecargarConfiguracion(tableros
                                           ? QStringLiteral("vymNav:frame_ConfigMisCotizaciones")
                                           : QStringLiteral("vymNav:frame_ConfigGraCotizaciones"));
    mostrar(BuildPageRequest(QStringLiteral("frame_ConfCotizacion"),
                             {{QStringLiteral("[prmTipo]"),
                               tableros ? QStringLiteral("cot") : QStringLiteral("gra")},
                              {QStringLiteral("[prmDisponible]"), available},
                              {QStringLiteral("[prmSelect]"), selected}}),
            frame);
}

void ShellCommands::grabarYRecargar(const QString &frame)
{
    // Preferences are saved first, then the home page of panel 0 is regenerated into the frame.
    m_session.GrabarPreferencias();
    mostrar(m_session.ParametrosPaginaInicio(0), frame);
}

void ShellCommands::panelLoad(const QString &page, const QString &parameters, const QString &frame)
{
    const int panel = numeroPanel(page, QStringLiteral("panelload"));
    // New panel settings are stored before the page is built, so the page shows them, and they are
    // saved only after it is shown. Empty parameters just show the panel's page again without
    // storing or saving.
    if (!parameters.isEmpty())
        m_context.userPrms.setConfigPanel(panel, parameters);
    mostrar(m_session.ParametrosPaginaInicio(panel), frame);
    if (!parameters.isEmpty())
        m_session.GrabarPreferencias();
}

void ShellCommands::panelConfig(const QString &page, const QString &frame)
{
    if (m_context.empresa.ID < 1)
        return;
    const int panel = numeroPanel(page, QStringLiteral("panelcnfg"));
    QString available;
    std::array<QString, 3> columns;
    // Each panel offers its own windows.
    m_session.ConfigurarPanel(m_context.userPrms.ConfigPanel(panel), panel, available, columns[0],
                              columns[1], columns[2]);
    const QString number = QString::number(panel);
    m_auxiliares.RecargarConfiguracion(QStringLiteral("vymNav:panelcnfg") + number);
    mostrar(BuildPageRequest(QStringLiteral("frame_confPanel"),
                             {{QStringLiteral("[prmPanel]"), number},
                              {QStringLiteral("[prmDisponible]"), available},
                              {QStringLiteral("[prmVt1]"), columns[0]},
                              {QStringLiteral("[prmVt2]"), columns[1]},
                              {QStringLiteral("[prmVt3]"), columns[2]}}),
            frame);
}

void ShellCommands::mostrar(const QString &request, const QString &frame)
{
    // The navigate flag that GenerarCodeScript may change is not read afterwards, and writeFile is
    // always true here.
    bool show = true;
    m_hub.GenerarCodeScript(request, frame, show, true);
}

void ShellCommands::AccionObjetoEmpresa(const QString &comando)
{
    try {
        // A failure in either call is swallowed here. CambiarEmpresa runs only when the object was
        // created.
        m_session.CambiarEmpresa(m_launchers.vymobj_MainCreateObject(comando));
    } catch (...) {
        // The launcher reports its own failures.
    }
}

} // namespace shell
