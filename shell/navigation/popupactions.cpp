/*
 * Carries out popup-menu actions and deferred history moves. AccionPopUpMenu sorts an action into
 * one of three kinds: an object action after the "vymnav#:" marker, a main-menu command after
 * "main_", or an address for the URL handler. Object actions are parsed by AccionObjeto::parse and
 * create the object through the launchers. They may then change company, open a page or reload a
 * panel. MoverHistorial reads its request as either a page name or a numeric step.
 */
#include "popupactions.h"

#include "historynav.h"
#include "navigationhub.h"
#include "shell/launchers/ribbonlaunchers.h"
#include "shell/session/clsempresa.h"
#include "shell/session/clsmain.h"
#include "shell/session/clsuserprms.h"
#include "shell/session/sessionoperations.h"

#include "common/dialogservice.h"
#include "common/languagetext.h"
#include "vb/conversion.h"
#include "vb/error.h"

namespace shell {

namespace {

const QChar kCedilla(0x00E7);

} // namespace

AccionObjeto AccionObjeto::parse(const QString &payload)
{
    AccionObjeto result;
    QString text = payload;
    // "ç" asks for a panel reload, while "}" leaves that choice to the user's alert setting. One
    // ASCII digit may follow as the panel, so "ç3Cmd" gives panel 3 and command "Cmd".
    if (text.startsWith(kCedilla) || text.startsWith(QLatin1Char('}'))) {
        result.segunAlertas = text.startsWith(QLatin1Char('}'));
        result.recargarPanel = !result.segunAlertas;
        text.remove(0, 1);
        if (!text.isEmpty() && text.at(0).isDigit() && text.at(0).unicode() < 128) {
            result.panel = text.at(0).digitValue();
            text.remove(0, 1);
        }
        result.comando = text;
        return result;
    }
    const qsizetype open = text.indexOf(QLatin1String("<i>"));
    const qsizetype close = text.indexOf(QLatin1String("<f>"));
    // For example, "x<i>Inicio<f>Cmd" gives page "Inicio" and command "Cmd"; any text before "<i>"
    // is dropped.
    if (open >= 0 && close > open) {
        result.pagina = text.mid(open + 3, close - open - 3);
        result.comando = text.mid(close + 3);
        result.recargarPanel = true;
        return result;
    }
    result.comando = text;
    return result;
}

PopupActions::PopupActions(ShellContext context, NavigationHub &hub, SessionOperations &session,
                           clsHistoryNav &history, RibbonLaunchers &launchers)
    : m_context(context), m_hub(hub), m_session(session), m_history(history), m_launchers(launchers)
{
}

void PopupActions::AccionPopUpMenu(const QString &accion)
{
    try {
        if (accion.contains(QLatin1String("vymnav#:"), Qt::CaseInsensitive)) {
            // mid(8) removes the 8 characters of "vymnav#:" from the front.
            objeto(accion.mid(8));
        } else if (accion.trimmed().startsWith(QLatin1String("main_"), Qt::CaseInsensitive)) {
            m_session.EjecutarAccionMenu(accion.trimmed().mid(5), QString());
        } else {
            QString url = accion;
            bool cancel = false;
            m_hub.Navegar(url, clsMain::FrameCentro(), cancel);
        }
    } catch (const vb::Error &error) {
        common::MostrarError(m_context.dialogs, QStringLiteral("Error AccionPopUpMenu: "), error, kTituloApp);
    }
}

void PopupActions::objeto(const QString &payload)
{
    const AccionObjeto action = AccionObjeto::parse(payload);
    const bool follow = action.segunAlertas ? m_context.userPrms.AlertasOff(m_context.empresa.ID)
                                            : action.recargarPanel;
    // The object is always created first. A non-empty company returned by it switches company and
    // ends the action before any page or panel loads.
    const QString company = m_launchers.vymobj_MainCreateObject(action.comando);
    if (!company.isEmpty()) {
        m_session.CambiarEmpresa(company);
        return;
    }
    if (!follow)
        return;
    if (!action.pagina.isEmpty()) {
        QString url = action.pagina;
        bool cancel = false;
        m_hub.Navegar(url, clsMain::FrameCentro(), cancel);
        return;
    }
    RecargarPanel(action.panel, m_hub, m_history);
}

void RecargarPanel(int panel, NavigationHub &hub, clsHistoryNav &history)
{
    // The last entry is removed unless it is the only one. The reload itself, such as "PanelLoad3"
    // for panel 3, is not added to the history.
    if (history.QElementos() != 1)
        history.EliminarUltimoValor();
    hub.MainNavigate(QStringLiteral("PanelLoad") + QString::number(panel), clsMain::FrameCentro(),
                     false);
}

void MoverHistorial(const QString &request, const ShellContext &context, NavigationHub &hub,
                    clsHistoryNav &history, SessionOperations &session)
{
    try {
        // Non-numeric text is a page request, generated and shown in the centre frame.
        if (!request.isEmpty() && !vb::IsNumeric(vb::Variant(request))) {
            bool show = true;
            hub.GenerarCodeScript(request, clsMain::FrameCentro(), show, true);
            return;
        }
        // An empty request counts as 0. Any negative number steps back once and any positive
        // number forward once, whatever its size.
        const double move = request.isEmpty() ? 0 : vb::CDbl(vb::Variant(request));
        if (move < 0) {
            history.GoBack();
        } else if (move > 0) {
            history.GoForward();
        } else {
            // When a multi-user setup has no user, or there is no company, the history is emptied
            // and the start page is shown in its reset form.
            const bool reset = (context.main.MultiUsuario && context.main.IDUsuario < 1)
                               || context.empresa.ID < 1;
            if (reset)
                history.Inicializar();
            session.MostrarPaginaInicio(reset);
        }
    } catch (...) {
        // A failed history move ends silently; the position moved so far stays.
    }
}

} // namespace shell
