/*
 * Exposes the filter panel's article search box to the chart script. The script reads and writes
 * properties by name: positions and sizes are converted between the script's twips and the
 * widget's pixels, and the article fields are passed straight to the box. Any vb::Error from a
 * conversion or look-up is swallowed, so a bad value leaves the box as it was. conectar must give
 * the box its connection, company and language before it can search. estado and restaurar write
 * and read back one line of the filter-state file.
 */
#include "articulofiltro.h"

#include "itemfinder/vymtarticulo.h"
#include "ui/twips.h"
#include "vb/conversion.h"
#include "vb/error.h"

namespace chartdoc {

namespace {

// Key code that the box's KeyPress reports for Enter; setting the code to 0 stops the box from
// handling that key itself.
constexpr int kEnter = 13;

// The script works in twips and the widget in pixels; these two helpers convert in each direction.
int px(double twips)
{
    return ui::twipsToPixels(twips);
}

float tw(int pixels)
{
    return float(ui::pixelsToTwips(pixels));
}

} // namespace

ArticuloFiltro::ArticuloFiltro(QWidget *panel, Servicios servicios)
    : QObject(panel), m_ctrArticulo(new itemfinder::vymTArticulo(panel)), m_panel(panel),
      m_servicios(std::move(servicios))
{
    m_ctrArticulo->setObjectName(QStringLiteral("ctrArticulo"));
    // Framed like the panel's text boxes: a flat box vanishes on the panel.
    m_ctrArticulo->setAppearance(1);
    m_ctrArticulo->hide();
    // Enter moves on from an empty box or one holding an article; typed text without an
    // article is the box's own search.
    connect(m_ctrArticulo, &itemfinder::vymTArticulo::KeyPress, this, [this](int &tecla) {
        if (tecla != kEnter)
            return;
        // An ID of 0 with text "abc" leaves Enter to the box's search. A nonzero ID, or an empty
        // box, steps on from m_tabIndex.
        if (m_ctrArticulo->ID() != 0 || m_ctrArticulo->Text().isEmpty()) {
            tecla = 0;
            if (m_servicios.siguienteControl)
                m_servicios.siguienteControl(m_tabIndex);
        }
    });
    connect(m_ctrArticulo, &itemfinder::vymTArticulo::GotFocus2, this,
            [this] { m_ctrArticulo->setFocus(); });
}

bool ArticuloFiltro::conectar(std::shared_ptr<db::Connection> conexion, int32_t empresa,
                              uint8_t idioma)
{
    // The connection is stored before setConnect, so the pointer handed to the box stays alive
    // even when setConnect throws.
    m_conexion = std::move(conexion);
    m_ctrArticulo->setEmpresa(empresa);
    m_ctrArticulo->setIdioma(idioma);
    try {
        m_ctrArticulo->setConnect(m_conexion.get());
        return true;
    } catch (const vb::Error &) {
        return false;
    }
}

void ArticuloFiltro::CargarFiltrosImpresion(QList<FiltroImpresion> &lista) const
{
    // isVisibleTo checks visibility relative to the panel, so the box is listed even while the
    // panel itself is hidden.
    if (m_ctrArticulo->isVisibleTo(m_panel))
        lista << FiltroImpresion{6, m_ctrArticulo->Text(), 0, m_tabIndex};
}

QStringList ArticuloFiltro::estado() const
{
    // Field order is the one restaurar reads: 0 id, 1 variety, 2 flag. restaurar does not read
    // back field 3, the trimmed text.
    return {QString::number(m_ctrArticulo->ID()), QString::number(m_ctrArticulo->Variedad()),
            m_ctrArticulo->IncluirVariedades() ? QStringLiteral("1") : QStringLiteral("0"),
            m_ctrArticulo->Text().trimmed()};
}

void ArticuloFiltro::restaurar(const QStringList &campos)
{
    // Clearing first means a line saved with id 0 ends with an empty box.
    m_ctrArticulo->setText(QString());
    try {
        // Val reads the leading number, and QStringList::value gives "" for a missing field, so a
        // short or empty line gives id 0. Example: {"1234","2","1",…} finds article 1234, variety
        // 2, and turns on including varieties.
        const int32_t id = vb::CLng(vb::Variant(vb::Val(campos.value(0))));
        if (id == 0)
            return;
        m_ctrArticulo->FindArticuloByID(id, vb::CInt(vb::Variant(vb::Val(campos.value(1)))));
        // Runs only after a successful look-up; a throwing look-up leaves the flag unchanged.
        m_ctrArticulo->setIncluirVariedades(vb::Val(campos.value(2)) == 1);
    } catch (const vb::Error &) {
        // A value that does not convert or an article not found leaves the box empty.
    }
}

void ArticuloFiltro::FindArticuloByID(int32_t &id, int16_t &variedad)
{
    m_ctrArticulo->FindArticuloByID(id, variedad);
}

void ArticuloFiltro::PropertyGET(const QString &nombre, vb::Variant &valor)
{
    try {
        itemfinder::vymTArticulo &a = *m_ctrArticulo;
        // Names not listed here leave valor untouched.
        if (nombre == u"Left")
            valor = vb::Variant(tw(a.x()));
        else if (nombre == u"Top")
            valor = vb::Variant(tw(a.y()));
        else if (nombre == u"Width")
            valor = vb::Variant(tw(a.width()));
        else if (nombre == u"Height")
            valor = vb::Variant(tw(a.height()));
        else if (nombre == u"TabIndex") {
            // Reading the box's tab index, not setting it, raises the document's highest.
            valor = vb::Variant(int16_t(m_tabIndex));
            if (m_servicios.subirTabIndex)
                m_servicios.subirTabIndex(m_tabIndex);
        } else if (nombre == u"Text")
            valor = vb::Variant(a.Text());
        else if (nombre == u"Enabled")
            valor = vb::Variant(a.Enabled());
        else if (nombre == u"Visible")
            valor = vb::Variant(a.isVisibleTo(m_panel));
        else if (nombre == u"ID")
            valor = vb::Variant(a.ID());
        else if (nombre == u"Variedad")
            valor = vb::Variant(a.Variedad());
        else if (nombre == u"IncluirVariedades")
            valor = vb::Variant(a.IncluirVariedades());
        else if (nombre == u"PedirIncluirVariedad")
            valor = vb::Variant(a.PedirIncluirVariedad());
    } catch (const vb::Error &) {
    }
}

void ArticuloFiltro::PropertySET(const QString &nombre, vb::Variant &valor)
{
    try {
        itemfinder::vymTArticulo &a = *m_ctrArticulo;
        // Incoming twips go through CSng and then px. ID and Variedad cannot be set here; the
        // article changes only through a search or FindArticuloByID.
        if (nombre == u"Left")
            a.move(px(vb::CSng(valor)), a.y());
        else if (nombre == u"Top")
            a.move(a.x(), px(vb::CSng(valor)));
        else if (nombre == u"Width")
            a.resize(px(vb::CSng(valor)), a.height());
        else if (nombre == u"Height")
            a.resize(a.width(), px(vb::CSng(valor)));
        else if (nombre == u"TabIndex") {
            // The new index is only stored; the document's highest tab index is raised when
            // TabIndex is read, not here.
            m_tabIndex = vb::CInt(valor);
            a.setProperty("TabIndex", m_tabIndex); // the Enter step finds the box by it
        }
        else if (nombre == u"Text")
            a.setText(vb::CStr(valor));
        else if (nombre == u"Enabled")
            a.setEnabled(vb::CBool(valor));
        else if (nombre == u"Visible")
            a.setVisible(vb::CBool(valor));
        else if (nombre == u"IncluirVariedades")
            a.setIncluirVariedades(vb::CBool(valor));
        else if (nombre == u"PedirIncluirVariedad")
            a.setPedirIncluirVariedad(vb::CBool(valor));
    } catch (const vb::Error &) {
    }
}

void ArticuloFiltro::SetFocus()
{
    m_ctrArticulo->setFocus();
}

} // namespace chartdoc
