/*
 * Builds and runs the time-scale panel of a chart form: three captions, the scale and period boxes
 * and two date boxes, all children of the given container. Picking a scale reloads the periods,
 * and picking a period fills the dates through RangoEscala. A date the user edits by hand moves
 * the period box to the user-defined entry. SetPosition lays the controls out in a row and assigns
 * their tab indices. The getters, setters and CargarFiltrosImpresion read and describe the
 * selection.
 */
#include "panelescala.h"

#include "escalaperiodo.h"

#include "datectl/vymdate.h"
#include "ui/twips.h"
#include "ui/vymcomboflat.h"
#include "vb/conversion.h"
#include "vb/datetime.h"
#include "vb/error.h"

#include <QEvent>
#include <QLabel>
#include <QWidget>

namespace chartdoc {

namespace {

constexpr int kEnter = 13;

int px(double twips)
{
    return ui::twipsToPixels(twips);
}

double tw(int pixels)
{
    return ui::pixelsToTwips(pixels);
}

QLabel *etiqueta(QWidget *padre, const QString &texto, const char *nombre)
{
    auto *label = new QLabel(texto, padre);
    label->setObjectName(QString::fromLatin1(nombre));
    // The designed size, or what the text needs in this font.
    label->resize(std::max(px(615), label->sizeHint().width()), px(255));
    label->hide();
    return label;
}

// Places a control at twips (left, top) and shows it; its right edge in twips.
double colocar(QWidget *control, double left, double top)
{
    control->move(px(left), px(top));
    control->show();
    return left + tw(control->width());
}

} // namespace

PanelEscala::PanelEscala(QWidget *contenedor, Servicios servicios)
    : QObject(contenedor), m_servicios(std::move(servicios)),
      m_lbpeEtiq1(etiqueta(contenedor, QStringLiteral("Escala:"), "lbpeEtiq1")),
      m_cfpeEscala(new ui::vymComboFlat(contenedor)),
      m_lbpeEtiq2(etiqueta(contenedor, QStringLiteral("Período:"), "lbpeEtiq2")),
      m_cfpePeriodo(new ui::vymComboFlat(contenedor)),
      m_lbpeEtiq3(etiqueta(contenedor, QStringLiteral("Rango:"), "lbpeEtiq3")),
      m_odpeFecha{new datectl::vymDate(contenedor), new datectl::vymDate(contenedor)}
{
    m_cfpeEscala->setObjectName(QStringLiteral("cfpeEscala"));
    m_cfpeEscala->resize(px(1215), px(315));
    m_cfpePeriodo->setObjectName(QStringLiteral("cfpePeriodo"));
    m_cfpePeriodo->resize(px(1455), px(315));
    m_cfpeEscala->hide();
    m_cfpePeriodo->hide();
    for (int i = 0; i < 2; ++i) {
        datectl::vymDate *fecha = m_odpeFecha.at(i);
        fecha->setObjectName(QStringLiteral("odpeFecha%1").arg(i));
        // Wide enough for the longest month under the monthly scale's format.
        fecha->resize(std::max(px(1515), fecha->fontMetrics().horizontalAdvance(
                                             QStringLiteral("Septiembre 0000"))
                                             + px(450)),
                      px(315));
        fecha->hide();
        connect(fecha, &datectl::vymDate::Change, this, [this, i] { fechaCambiada(i); });
        connect(fecha, &datectl::vymDate::KeyPress, this, [this, i](int &tecla) {
            // Date box i asks for the control after tab index m_tabIndex + 5 + i; the key is
            // cleared first.
            if (tecla == kEnter && m_servicios.siguienteControl) {
                tecla = 0;
                m_servicios.siguienteControl(m_tabIndex + 5 + i);
            }
        });
        // The panel watches the box's events to catch its focus loss (see eventFilter).
        fecha->installEventFilter(this);
    }
    connect(m_cfpeEscala, &ui::vymComboFlat::KeyPress, this, [this](int &tecla) {
        if (tecla == kEnter) {
            tecla = 0;
            if (m_servicios.siguienteControl)
                m_servicios.siguienteControl(m_cfpeEscala->TabIndex());
        }
    });
    // Validate reloads the periods only; a Click also refills the dates.
    connect(m_cfpeEscala, &ui::vymComboFlat::Validate, this, [this](bool &) { CargarPeriodos(); });
    connect(m_cfpeEscala, &ui::vymComboFlat::Click, this, [this] {
        CargarPeriodos();
        CalcularFechasPeriodo();
    });
    connect(m_cfpePeriodo, &ui::vymComboFlat::KeyPress, this, [this](int &tecla) {
        if (tecla == kEnter) {
            tecla = 0;
            CalcularFechasPeriodo();
            if (m_servicios.siguienteControl)
                m_servicios.siguienteControl(m_cfpePeriodo->TabIndex());
        }
    });
    connect(m_cfpePeriodo, &ui::vymComboFlat::Validate, this,
            [this](bool &) { CalcularFechasPeriodo(); });
    connect(m_cfpePeriodo, &ui::vymComboFlat::Click, this, [this] { CalcularFechasPeriodo(); });
}

bool PanelEscala::visible() const
{
    // Whether the box is shown within its container, whatever the container's own state.
    return m_cfpeEscala->isVisibleTo(m_cfpeEscala->parentWidget());
}

uint8_t PanelEscala::escalaElegida() const
{
    const int i = m_cfpeEscala->ListIndex();
    // 0 when nothing is selected, which PeriodosDeEscala treats as unknown.
    return i < 0 ? 0 : static_cast<uint8_t>(m_cfpeEscala->ItemData(i));
}

void PanelEscala::CargarEscalas(uint8_t escala)
{
    // The four scales are added only the first time; later calls only select.
    if (m_cfpeEscala->ListCount() == 0) {
        for (const ItemEscala &item : Escalas())
            m_cfpeEscala->AddItemData(item.texto, item.dato);
    }
    // A scale outside 1 to 4 selects position 0, the daily scale.
    const int posicion = escala >= 1 && escala <= 4 ? m_cfpeEscala->FindData(escala) : 0;
    m_cfpeEscala->setListIndex(posicion);
    if (m_cfpeEscala->ListIndex() >= 0)
        CargarPeriodos();
}

void PanelEscala::CargarPeriodos()
{
    const uint8_t escala = escalaElegida();
    const QList<ItemEscala> periodos = PeriodosDeEscala(escala);
    // The four scales' period lists hold 6, 7, 9 and 5 entries, so an equal count means this
    // scale's list is loaded already and its selection stays.
    if (!periodos.isEmpty() && m_cfpePeriodo->ListCount() == periodos.size())
        return;
    m_cfpePeriodo->Clear();
    if (periodos.isEmpty()) {
        // With no scale selected, the period box stays empty and focus goes back to the scale box.
        m_cfpeEscala->setFocus();
        return;
    }
    for (const ItemEscala &item : periodos)
        m_cfpePeriodo->AddItemData(item.texto, item.dato);
    for (datectl::vymDate *fecha : m_odpeFecha)
        fecha->setDateFormat(FormatoFechaEscala(escala));
    m_cfpePeriodo->setListIndex(0);
}

void PanelEscala::CalcularFechasPeriodo()
{
    const int i = m_cfpePeriodo->ListIndex();
    if (i < 0)
        return;
    const int periodo = m_cfpePeriodo->ItemData(i);
    if (periodo == kPeriodoDefinido) {
        // The user-defined period keeps the dates and focuses the first empty date box, if any.
        if (!m_odpeFecha[0]->HasValue())
            m_odpeFecha[0]->setFocus();
        else if (!m_odpeFecha[1]->HasValue())
            m_odpeFecha[1]->setFocus();
        return;
    }
    const auto [desde, hasta] = RangoEscala(escalaElegida(), periodo, m_servicios.hoy());
    // While the dates are set the tags are 1, so fechaCambiada, which returns for a tag other than
    // 0, leaves the period as chosen. Back at 0, the user's own edits count.
    m_tagFecha = {QStringLiteral("1"), QStringLiteral("1")};
    m_odpeFecha[0]->setValue(vb::fromQDate(desde));
    m_odpeFecha[1]->setValue(vb::fromQDate(hasta));
    m_tagFecha = {QStringLiteral("0"), QStringLiteral("0")};
}

void PanelEscala::CargarFiltrosImpresion(QList<FiltroImpresion> &lista) const
{
    if (!visible())
        return;
    auto combo
        = [](const ui::vymComboFlat *c) { return c->ListIndex() > -1 ? c->Text() : QString(); };
    auto fecha = [](const datectl::vymDate *d) { return vb::CStr(vb::Variant(d->Value())); };
    const QString rango
        = m_odpeFecha[0]->HasValue()
              ? fecha(m_odpeFecha[0]) + QStringLiteral(" al ") + fecha(m_odpeFecha[1])
              : QString();
    // Each caption takes the tab index just before its control, where TextoFiltrosImpresion looks
    // for it. The range is one kind 10 record, "from al to", empty when the from box has no value.
    lista << FiltroImpresion{1, m_lbpeEtiq1->text(), 0, m_tabIndex}
          << FiltroImpresion{2, combo(m_cfpeEscala), 0, m_tabIndex + 1}
          << FiltroImpresion{1, m_lbpeEtiq2->text(), 0, m_tabIndex + 2}
          << FiltroImpresion{2, combo(m_cfpePeriodo), 0, m_tabIndex + 3}
          << FiltroImpresion{1, m_lbpeEtiq3->text(), 0, m_tabIndex + 4}
          << FiltroImpresion{10, rango, 0, m_tabIndex + 5};
}

void PanelEscala::fechaCambiada(int indice)
{
    // While the form reports itself busy, no change is acted on.
    if (m_servicios.ocupado && m_servicios.ocupado())
        return;
    if (m_tagFecha.at(indice).toInt() != 0)
        return;
    // A hand edit of either date selects the user-defined range, when the list has that entry.
    const int definido = m_cfpePeriodo->FindData(kPeriodoDefinido);
    if (definido >= 0)
        m_cfpePeriodo->setListIndex(definido);
}

void PanelEscala::fechaValidada()
{
    // Position 2 is the monthly scale, the third of Escalas: its dates snap to whole months.
    if (m_cfpeEscala->ListIndex() != 2)
        return;
    const QDate desde = vb::toQDate(m_odpeFecha[0]->Value());
    const QDate hasta = vb::toQDate(m_odpeFecha[1]->Value());
    m_odpeFecha[0]->setValue(vb::fromQDate(QDate(desde.year(), desde.month(), 1)));
    // The first of the to month, plus one month, less one day: that month's last day, whatever its
    // length.
    m_odpeFecha[1]->setValue(
        vb::fromQDate(QDate(hasta.year(), hasta.month(), 1).addMonths(1).addDays(-1)));
}

bool PanelEscala::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::FocusOut)
        fechaValidada();
    // The event always goes on; the panel only watches for the focus loss.
    return QObject::eventFilter(objeto, evento);
}

void PanelEscala::SetPosition(float top, float izquierdaEtiqueta, float izquierdaCombo,
                              uint8_t tabIndex)
{
    // Captions sit 60 twips below the boxes; each control starts a fixed gap after the right edge
    // of the one before.
    colocar(m_lbpeEtiq1, izquierdaEtiqueta, top + 60);
    const double finEscala = colocar(m_cfpeEscala, izquierdaCombo, top);
    const double finEtiqueta2 = colocar(m_lbpeEtiq2, finEscala + 165, top + 60);
    const double finPeriodo = colocar(m_cfpePeriodo, finEtiqueta2 + 60, top);
    const double finEtiqueta3 = colocar(m_lbpeEtiq3, finPeriodo + 285, top + 60);
    const double finFecha0 = colocar(m_odpeFecha[0], finEtiqueta3 + 60, top);
    colocar(m_odpeFecha[1], finFecha0 + 105, top);
    // The panel's records use tabIndex to tabIndex + 5; the scale and period boxes take + 1 and +
    // 3, and the service gets + 6, the first index past them.
    m_tabIndex = tabIndex;
    m_cfpeEscala->setTabIndex(tabIndex + 1);
    m_cfpePeriodo->setTabIndex(tabIndex + 3);
    if (m_servicios.tabIndex)
        m_servicios.tabIndex(tabIndex + 6);
}

void PanelEscala::SetEscala(uint8_t escala)
{
    CargarEscalas(escala);
    CalcularFechasPeriodo();
}

void PanelEscala::GetEscala(uint8_t &valor)
{
    valor = escalaElegida();
}

void PanelEscala::SetPeriodo(int16_t periodo)
{
    // CalcularFechasPeriodo fills the dates only if a position is selected after this.
    m_cfpePeriodo->setListIndex(m_cfpePeriodo->FindData(periodo));
    CalcularFechasPeriodo();
}

void PanelEscala::GetPeriodo(int16_t &valor)
{
    const int i = m_cfpePeriodo->ListIndex();
    // With nothing selected, raises InvalidProcedureCall with source "Escala".
    if (i < 0)
        vb::raise(vb::err::InvalidProcedureCall, QStringLiteral("Escala"));
    valor = static_cast<int16_t>(m_cfpePeriodo->ItemData(i));
    // The user-defined entry gives the units between the two dates, such as 3 for dates in three
    // consecutive months on the monthly scale.
    if (valor == kPeriodoDefinido)
        valor = static_cast<int16_t>(UnidadesEntre(escalaElegida(),
                                                   vb::toQDate(m_odpeFecha[0]->Value()),
                                                   vb::toQDate(m_odpeFecha[1]->Value())));
}

void PanelEscala::SetFecha(int indice, vb::Date fecha)
{
    m_odpeFecha.at(indice)->setValue(fecha);
}

void PanelEscala::GetFecha(int indice, vb::Date &valor)
{
    // An empty box leaves valor as the caller had it.
    if (m_odpeFecha.at(indice)->HasValue())
        valor = m_odpeFecha.at(indice)->Value();
}

} // namespace chartdoc
