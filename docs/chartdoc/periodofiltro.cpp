/*
 * Runs the filter panel's month box. The combo is built hidden inside the panel and filled with
 * monthly periods counted from the injected today. On Enter or on validation, the chosen month's
 * first and last days are written into the first two elements of the shared ArregloFiltro. The
 * script reads and sets the box by property name through PropertyGET and PropertySET, with
 * positions in twips. Setting Visible loads the list when it is still empty, so a script needs no
 * separate load call.
 */
#include "periodofiltro.h"

#include "arreglosfiltro.h"

#include "common/periodos.h"
#include "datectl/vymdate.h"
#include "ui/twips.h"
#include "ui/vymcomboflat.h"
#include "vb/conversion.h"
#include "vb/datetime.h"
#include "vb/error.h"

namespace chartdoc {

namespace {

constexpr int kEnter = 13;

// The script gives positions and sizes in twips, while the widget works in pixels; px and tw
// convert between the two.
int px(double twips)
{
    return ui::twipsToPixels(twips);
}

float tw(int pixels)
{
    return float(ui::pixelsToTwips(pixels));
}

} // namespace

PeriodoFiltro::PeriodoFiltro(QWidget *panel, const ArregloFiltro &fechas, Servicios servicios)
    : QObject(panel), m_cfPeriodo(new ui::vymComboFlat(panel)), m_panel(panel), m_fechas(fechas),
      m_servicios(std::move(servicios))
{
    m_cfPeriodo->setObjectName(QStringLiteral("cfPeriodo"));
    m_cfPeriodo->hide();
    // Choosing a month only forgets the saved mark; the dates follow on Enter or on leaving.
    connect(m_cfPeriodo, &ui::vymComboFlat::Change, this, [this] { m_cfPeriodo->setTag({}); });
    connect(m_cfPeriodo, &ui::vymComboFlat::Click, this, [this] { m_cfPeriodo->setTag({}); });
    connect(m_cfPeriodo, &ui::vymComboFlat::KeyPress, this, [this](int &tecla) {
        if (tecla != kEnter)
            return;
        // Setting the key to zero consumes Enter, so the combo does not act on it as well. The
        // dates are filled before the document moves the focus, so the next control already sees
        // them.
        tecla = 0;
        AplicarMesPeriodo();
        if (m_servicios.siguienteControl)
            m_servicios.siguienteControl(m_cfPeriodo->TabIndex());
    });
    connect(m_cfPeriodo, &ui::vymComboFlat::Validate, this,
            [this](bool &) { AplicarMesPeriodo(); });
}

bool PeriodoFiltro::visible() const
{
    return m_cfPeriodo->isVisibleTo(m_panel);
}

bool PeriodoFiltro::mesElegido() const
{
    // This goes by the text, not the list index. Clearing the text leaves the index in place but
    // still counts as no month chosen.
    return visible() && !m_cfPeriodo->Text().isEmpty();
}

void PeriodoFiltro::CargarMesesPeriodo()
{
    m_cfPeriodo->Clear();
    for (const common::ItemPeriodo &item : common::PeriodosMensuales(m_servicios.hoy()))
        m_cfPeriodo->AddItemData(item.texto, item.dato);
    // With no item selected, AplicarMesPeriodo does nothing until the user picks a month.
    m_cfPeriodo->setListIndex(-1);
}

void PeriodoFiltro::AplicarMesPeriodo()
{
    datectl::vymDate *desde = qobject_cast<datectl::vymDate *>(m_fechas.elemento(0));
    datectl::vymDate *hasta = qobject_cast<datectl::vymDate *>(m_fechas.elemento(1));
    // This returns without a change when either filter element is missing or is not a date box, or
    // when no month is selected.
    if (!desde || !hasta || m_cfPeriodo->ListIndex() < 0)
        return;
    const auto [primero, ultimo]
        = common::RangoPeriodo(m_servicios.hoy(), m_cfPeriodo->ItemData(m_cfPeriodo->ListIndex()));
    // A date box hidden inside the panel keeps its value; only the shown boxes receive the range.
    if (desde->isVisibleTo(m_panel))
        desde->setValue(vb::fromQDate(primero));
    if (hasta->isVisibleTo(m_panel))
        hasta->setValue(vb::fromQDate(ultimo));
}

void PeriodoFiltro::CargarFiltrosImpresion(QList<FiltroImpresion> &lista) const
{
    // An index of -1 records an empty text, even when the box shows text the user typed.
    if (visible())
        lista << FiltroImpresion{2, m_cfPeriodo->ListIndex() > -1 ? m_cfPeriodo->Text() : QString(),
                                 0, m_cfPeriodo->TabIndex()};
}

void PeriodoFiltro::PropertyGET(const QString &nombre, vb::Variant &valor)
{
    // A conversion error is swallowed, and an unknown name leaves `valor` untouched, so the script
    // never sees a failure from these properties.
    try {
        if (nombre == u"Left")
            valor = vb::Variant(tw(m_cfPeriodo->x()));
        else if (nombre == u"Top")
            valor = vb::Variant(tw(m_cfPeriodo->y()));
        else if (nombre == u"Width")
            valor = vb::Variant(tw(m_cfPeriodo->width()));
        else if (nombre == u"Height")
            valor = vb::Variant(tw(m_cfPeriodo->height()));
        else if (nombre == u"TabIndex")
            valor = vb::Variant(int16_t(m_cfPeriodo->TabIndex()));
        else if (nombre == u"Text")
            valor = vb::Variant(m_cfPeriodo->Text());
        else if (nombre == u"Enabled")
            valor = vb::Variant(m_cfPeriodo->isEnabled());
        else if (nombre == u"Visible")
            valor = vb::Variant(visible());
    } catch (const vb::Error &) {
    }
}

void PeriodoFiltro::PropertySET(const QString &nombre, vb::Variant &valor)
{
    try {
        if (nombre == u"Left")
            m_cfPeriodo->move(px(vb::CSng(valor)), m_cfPeriodo->y());
        else if (nombre == u"Top")
            m_cfPeriodo->move(m_cfPeriodo->x(), px(vb::CSng(valor)));
        else if (nombre == u"Width")
            m_cfPeriodo->resize(px(vb::CSng(valor)), m_cfPeriodo->height());
        else if (nombre == u"Height")
            m_cfPeriodo->resize(m_cfPeriodo->width(), px(vb::CSng(valor)));
        else if (nombre == u"TabIndex") {
            // The index is read back from the box after the set, and that value is the one
            // reported to the document.
            m_cfPeriodo->setTabIndex(vb::CInt(valor));
            if (m_servicios.subirTabIndex)
                m_servicios.subirTabIndex(m_cfPeriodo->TabIndex());
        } else if (nombre == u"Text")
            m_cfPeriodo->setText(vb::CStr(valor));
        else if (nombre == u"Enabled")
            m_cfPeriodo->setEnabled(vb::CBool(valor));
        else if (nombre == u"Visible") {
            m_cfPeriodo->setVisible(vb::CBool(valor));
            // The list is loaded only while empty, so later Visible sets keep the month already
            // chosen. The check runs whether the box is being shown or hidden.
            if (m_cfPeriodo->ListCount() == 0)
                CargarMesesPeriodo();
        }
    } catch (const vb::Error &) {
    }
}

void PeriodoFiltro::SetFocus()
{
    m_cfPeriodo->setFocus();
}

} // namespace chartdoc
