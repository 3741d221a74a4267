/*
 * Drives the search box from command-bar events. notificacion tracks a small focus and drop-down
 * state from the combo's notifications and restarts a one-second timer on each edit. Buscar runs
 * the search when the timer fires. CargarComboBuscador fills the lists and then opens, reopens or
 * closes the drop-down depending on that state. EjecutarAccionBuscador records the chosen action
 * among the recents and runs it. The controller keeps the dictionary, the recents and the last
 * searched text; the RibbonConstruido it reads must outlive it.
 */
#include "searchboxcontroller.h"

#include "shelltexts.h"

#include "common/dialogservice.h"
#include "common/languagetext.h"
#include "ui/commandbar.h"
#include "ui/commandbars.h"
#include "vb/error.h"

namespace ribbon {

namespace {

constexpr int kEnter = 13;

// The command bars' combo and gallery notifications.
constexpr int kSeleccionCambiada = 1;
constexpr int kFocoRecibido = 3;
constexpr int kFocoPerdido = 4;
constexpr int kTextoEditado = 5;
constexpr int kListaAbierta = 7;
constexpr int kListaCerrada = 8;
constexpr int kSeleccionCancelada = 10;
constexpr int kElementoElegido = 4114;

} // namespace

ControladorBuscador::ControladorBuscador(ui::CommandBars &bars, const RibbonConstruido &construido,
                                         std::vector<AccionBuscador> diccionario, Preparar preparar,
                                         TextoRecurso texto, Ejecutar ejecutar,
                                         common::DialogService &dialogs, QObject *parent)
    : QObject(parent), m_ribbon(construido), m_diccionario(std::move(diccionario)),
      m_preparar(std::move(preparar)), m_texto(std::move(texto)), m_ejecutar(std::move(ejecutar)),
      m_dialogs(dialogs)
{
    // Because each edit restarts this single-shot timer, the search runs one second after the last
    // keystroke; continuous typing keeps delaying it.
    m_timer.setSingleShot(true);
    m_timer.setInterval(1000);
    connect(&m_timer, &QTimer::timeout, this, &ControladorBuscador::Buscar);
    connect(&bars, &ui::CommandBars::ControlNotify, this, &ControladorBuscador::notificacion);
    // Enter pressed in the box with no shift keys goes the same way as a pick in the recents
    // gallery: EjecutarAccionBuscador(false).
    connect(&bars, &ui::CommandBars::KeyDown, this,
            [this](int tecla, int shift, ui::CommandBarControl *foco) {
                if (tecla == kEnter && shift == 0 && foco && foco == m_ribbon.buscador)
                    EjecutarAccionBuscador(false);
            });
}

void ControladorBuscador::notificacion(ui::CommandBarControl *control, int codigo)
{
    ui::CommandBarControl *box = m_ribbon.buscador;
    // Picks in the recents gallery are checked before the filter below, because they come from a
    // control other than the box.
    if (control && control == m_ribbon.ultimas && codigo == kElementoElegido) {
        EjecutarAccionBuscador(false);
        return;
    }
    if (!box || control != box)
        return;
    switch (codigo) {
    case kSeleccionCambiada:
        m_timer.stop();
        break;
    case kFocoRecibido:
        m_estado = Enfocado;
        break;
    case kFocoPerdido:
        m_estado = SinFoco;
        box->setText(QString());
        break;
    // Clearing the text right after the box gets focus only sets Cerrado, with no search.
    // Otherwise, a text different from the last one searched restarts the timer unless focus has
    // been lost.
    case kTextoEditado:
        if (box->Text().isEmpty() && m_estado == Enfocado)
            m_estado = Cerrado;
        else if (box->Text() != m_ultimoTexto && m_estado != SinFoco)
            m_timer.start();
        break;
    case kListaAbierta:
        m_estado = Abierto;
        break;
    case kListaCerrada:
        // If the list closes after focus was lost, the box's text is cleared instead.
        if (m_estado != SinFoco)
            m_estado = Cerrado;
        else
            box->setText(QString());
        break;
    case kSeleccionCancelada:
        m_estado = Cerrado;
        break;
    default:
        break;
    }
}

void ControladorBuscador::Buscar()
{
    m_timer.stop();
    if (!m_ribbon.buscador)
        return;
    CargarComboBuscador(m_ribbon.buscador->Text(), true);
    // The searched text is recorded after loading, so an edit that returns to this same text does
    // not start another search.
    m_ultimoTexto = m_ribbon.buscador->Text();
}

void ControladorBuscador::CargarComboBuscador(const QString &texto, bool mostrar)
{
    ui::CommandBarControl *box = m_ribbon.buscador;
    if (!box || !m_ribbon.resultados || !m_ribbon.ultimas)
        return;
    try {
        const std::vector<AccionBuscador> encontradas
            = BuscarAcciones(m_diccionario, m_preparar(texto));
        const bool hay = LlenarListasBuscador(encontradas, m_ultimas, *m_ribbon.resultados,
                                              *m_ribbon.ultimas, m_texto);
        if (hay && mostrar) {
            // From Cerrado or Enfocado the list is opened for the first time; in any other state
            // it is closed and reopened.
            if (m_estado == Cerrado || m_estado == Enfocado) {
                m_estado = Abierto;
                box->setDroppedDown(true);
            } else {
                // Reopened so that the list takes its new size.
                box->setDroppedDown(false);
                box->setDroppedDown(true);
            }
        } else if (!hay && mostrar && m_estado == Abierto) {
            m_estado = Cerrado;
            m_ribbon.resultados->setHeight(0);
            box->setDroppedDown(false);
        }
    } catch (const vb::Error &error) {
        m_dialogs.MsgError(QStringLiteral("Error - Error en la función 'CargarComboBuscador'."),
                           kTituloApp, kTituloApp, common::TextoError(error));
    }
}

void ControladorBuscador::EjecutarAccionBuscador(bool desdeLista)
{
    // desdeLista picks which gallery to read. The selected index is range-checked, and label rows
    // such as the recents caption are skipped.
    ui::CommandBarControl *lista = desdeLista ? m_ribbon.resultados : m_ribbon.ultimas;
    std::optional<ui::GalleryItem> elegido;
    if (lista) {
        const int i = lista->SelectedItem();
        if (i >= 0 && i < static_cast<int>(lista->Items().size())
            && !lista->Items()[static_cast<size_t>(i)].isLabel)
            elegido = lista->Items()[static_cast<size_t>(i)];
    }
    if (m_ribbon.buscador) {
        m_ribbon.buscador->setDroppedDown(false);
        // The box's selection is the only guard against running the same request twice.
        m_ribbon.buscador->setSelectedItem(-1);
    }
    // Enter or a recents pick ends the interaction: the state becomes SinFoco and any pending
    // search is cancelled.
    if (!desdeLista) {
        m_estado = SinFoco;
        m_timer.stop();
    }
    // The action is recorded before the lists are refilled, so the refill with the last searched
    // text shows it first among the recents. mostrar is false, so the drop-down stays closed. The
    // action runs last.
    if (elegido)
        m_ultimas.Agregar(elegido->id, elegido->caption, elegido->parameter);
    CargarComboBuscador(m_ultimoTexto, false);
    if (elegido)
        m_ejecutar(elegido->id, elegido->parameter);
}

} // namespace ribbon
