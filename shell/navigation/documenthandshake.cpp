/*
 * Hosts a loaded document in the ribbon. hospedar sets the groups for the document kind and hands
 * the document its parameter string. It then polls the pane's ptyMenu and ptyAcciones properties
 * until they leave the pending mark or the shared limit runs out, builds the Query tab from the
 * answers and arms the Wait timer.
 */
#include "documenthandshake.h"

#include "documents.h"
#include "shell/launchers/ribbonlaunchers.h"
#include "shell/window/deferredtimers.h"
#include "shellwindow.h"

#include <QElapsedTimer>

namespace shell {

namespace {

// DocumentOpener writes this pending mark into both properties before navigating, and the document
// replaces it with its answer.
const QString kPendiente = QStringLiteral("...");
const QString kMenu = QStringLiteral("ptyMenu");
const QString kAcciones = QStringLiteral("ptyAcciones");

// Case-insensitive substring match, so any URL that names one of these three files counts.
bool esDocumentoConMenu(const QString &url)
{
    for (const char *file : {"2008.vbd", "vymReprice.vbd", "vymCatalog.vbd"}) {
        if (url.contains(QLatin1String(file), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

} // namespace

DocumentHandshake::DocumentHandshake(ShellContext context, ShellWindow &window,
                                     RibbonLaunchers &ribbon, DeferredTimers &timers,
                                     Monotonic monotonic)
    : m_context(context), m_window(window), m_ribbon(ribbon), m_timers(timers),
      m_monotonic(std::move(monotonic))
{
    // The timer is held through a shared pointer, so every copy of the function measures from the
    // same start.
    if (!m_monotonic) {
        auto started = std::make_shared<QElapsedTimer>();
        started->start();
        m_monotonic = [started] { return std::chrono::milliseconds(started->elapsed()); };
    }
}

void DocumentHandshake::InicializarDocumentoVBD(const QString &url)
{
    try {
        // Documents with a menu are hosted. Other URLs hide the Query tab, except those holding
        // "GRAPH" (case-sensitive), which leave it as it is.
        if (esDocumentoConMenu(url))
            hospedar(url);
        else if (!url.contains(QLatin1String("GRAPH")))
            m_ribbon.OcultarTabQuery();
    } catch (...) {
        // The handshake stops at the failing step and shows nothing more.
    }
}

QString DocumentHandshake::esperar(const QString &property, std::chrono::milliseconds start)
{
    QString value = m_window.GetProperty(property);
    // Events are processed between reads so the document can write its answer. At the limit, the
    // last value is returned, and it may still be the pending mark.
    while (value == kPendiente && m_monotonic() - start < kLimite) {
        m_window.ProcesarEventos();
        value = m_window.GetProperty(property);
    }
    return value;
}

void DocumentHandshake::hospedar(const QString &url)
{
    // For a chart URL (kind 2), group 2003 is hidden, 2004 is shown, and controls 2012, 2014 and
    // 2042 are hidden.
    const int kind = DocumentKind(url);
    m_ribbon.MostrarGrupo(2003, kind == 1);
    m_ribbon.MostrarGrupo(2004, kind == 2);
    for (int32_t control : {2012, 2014, 2042})
        m_ribbon.MostrarControl(control, kind != 2);
    // A chart too starts with the tab enabled and the toggle closed: a preview the report before
    // it left open went with that report, and the chart's own preview never changes the toggle.
    m_ribbon.VistaPreviaPropia(kind == 2);
    m_ribbon.ConfigurarMenuImpresion(true);

    m_window.InicializarDocumento(
        DocumentParameterString(url, m_timers.state(Timer::Navigate).tag));
    m_ribbon.VaciarGrupoDocumento();

    // The two waits share one limit.
    const std::chrono::milliseconds start = m_monotonic();
    const QString menu = esperar(kMenu, start);
    const bool conMenu = !menu.isEmpty();
    if (conMenu) {
        m_ribbon.CrearRibbonDinamico(menu);
        m_window.PutProperty(kMenu, QString());
    }
    m_ribbon.AgregarBotonDocumento(2009, m_context.TextoRecurso(580), 4);

    const QString acciones = esperar(kAcciones, start);
    // Only a real answer, neither pending nor empty, hides controls.
    if (acciones != kPendiente && !acciones.isEmpty()) {
        m_ribbon.NoMostrarCtrls(acciones);
        m_window.PutProperty(kAcciones, QString());
    }
    // The document group is shown unless the actions hold "Ayuda:=0", and a menu answer keeps it
    // shown regardless.
    m_ribbon.MostrarGrupoDocumento(!acciones.contains(QLatin1String("Ayuda:=0")) || conMenu);
    m_ribbon.MostrarTabQuery(m_context.TextoRecurso(kind == 2 ? 581 : 500));
    m_timers.Arm(Timer::Wait, QString::number(static_cast<int>(WaitState::TabQuery)), 100);
}

} // namespace shell
