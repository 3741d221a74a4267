/*
 * Drives the filter panel's account or contact search box for the chart script; m_clase picks
 * which of the two it is. An event filter on the line edit handles three things: Enter runs the
 * look-up and steps on, focus-in selects the text, and leaving for another control re-validates
 * and pulls focus back when the look-up fails. The look-ups are the document's busquedas service
 * working on the box. The box's tag is read as the chosen record: an ente number, or
 * "account:project:centre". Because the tag is dropped whenever the text changes, a nonzero tag
 * means the text still matches a chosen record.
 */
#include "cajabusqueda.h"

#include "ui/focusrules.h"
#include "ui/twips.h"
#include "vb/conversion.h"
#include "vb/error.h"

#include <QKeyEvent>
#include <QTimer>

namespace chartdoc {

namespace {

int px(double twips)
{
    return ui::twipsToPixels(twips);
}

float tw(int pixels)
{
    return float(ui::pixelsToTwips(pixels));
}

// Both the main Return key and the keypad Enter count as Enter.
bool esEnter(const QEvent *evento)
{
    if (evento->type() != QEvent::KeyPress)
        return false;
    const int tecla = static_cast<const QKeyEvent *>(evento)->key();
    return tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
}

} // namespace

CajaClave::CajaClave(QWidget *parent) : QLineEdit(parent)
{
    // Any text change, typed or set by code, drops the tag, so a record chosen for old text is
    // never read for new text.
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (!m_tag.isEmpty())
            m_tag.clear();
    });
}

CajaBusqueda::CajaBusqueda(Clase clase, QWidget *panel, Servicios servicios)
    : QObject(panel), m_clase(clase), m_caja(new CajaClave(panel)), m_panel(panel),
      m_servicios(std::move(servicios))
{
    m_caja->setObjectName(clase == Clase::Cuenta ? QStringLiteral("tCuenta")
                                                 : QStringLiteral("tEnte"));
    m_caja->hide();
    // Without this filter, Enter, focus-in selection and the refusal to leave would not happen,
    // and the box would act as a plain line edit.
    m_caja->installEventFilter(this);
}

bool CajaBusqueda::Validate()
{
    // Contact boxes always re-validate, whatever the tag holds.
    if (m_clase == Clase::Ente)
        return m_servicios.busquedas().ValidateEnte(*m_caja);
    // A box holding a chosen account is left at once.
    return vb::Val(m_caja->tag()) != 0 || m_servicios.busquedas().BuscarCuenta(*m_caja);
}

bool CajaBusqueda::enter()
{
    // An account box looks up only when its text is non-empty and its tag is 0. With tag
    // "1234:0:0", Val gives 1234, so Enter steps on at once.
    if (m_clase == Clase::Ente) {
        if (!m_servicios.busquedas().ValidateEnte(*m_caja))
            return false;
    } else if (!m_caja->text().trimmed().isEmpty() && vb::Val(m_caja->tag()) == 0
               && !m_servicios.busquedas().BuscarCuenta(*m_caja)) {
        // Returning false lets the Enter event reach the line edit, and focus stays in the box.
        return false;
    }
    if (m_servicios.siguienteControl)
        m_servicios.siguienteControl(m_caja->tabIndex());
    return true;
}

bool CajaBusqueda::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto != m_caja)
        return false;
    if (esEnter(evento)) {
        try {
            // true consumes the Enter key event.
            return enter();
        } catch (const std::exception &) {
            // An exception from a look-up is treated like a failed look-up.
            return false;
        }
    }
    // The zero-delay timer runs selectAll after the focus event has been fully handled. For
    // account boxes this happens only while enabled; contact boxes always select.
    if (evento->type() == QEvent::FocusIn && (m_clase == Clase::Ente || m_caja->isEnabled()))
        QTimer::singleShot(0, m_caja, [caja = m_caja] { caja->selectAll(); });
    // Leaving is refused by putting the focus back once the look-up failed.
    if (ui::leavesForAnotherControl(*m_caja, *evento) && !Validate())
        QTimer::singleShot(0, m_caja, [caja = m_caja] { caja->setFocus(); });
    // Every event apart from a handled Enter goes on to the box.
    return false;
}

void CajaBusqueda::CargarFiltrosImpresion(QList<FiltroImpresion> &lista) const
{
    if (m_caja->isVisibleTo(m_panel))
        lista << FiltroImpresion{6, m_caja->text(), 0, m_caja->tabIndex()};
}

void CajaBusqueda::LoadCuenta(int32_t cuenta, int16_t proyecto, int16_t departamento)
{
    // Each loader does nothing in a box of the other class.
    if (m_clase == Clase::Cuenta)
        m_servicios.busquedas().CargarCuenta(*m_caja, cuenta, proyecto, departamento);
}

void CajaBusqueda::LoadEnte(int32_t ente)
{
    if (m_clase == Clase::Ente)
        m_servicios.busquedas().BuscarContacto(*m_caja, ente);
}

void CajaBusqueda::PropertyGET(const QString &nombre, vb::Variant &valor)
{
    try {
        if (nombre == u"Left")
            valor = vb::Variant(tw(m_caja->x()));
        else if (nombre == u"Top")
            valor = vb::Variant(tw(m_caja->y()));
        else if (nombre == u"Width")
            valor = vb::Variant(tw(m_caja->width()));
        else if (nombre == u"Height")
            valor = vb::Variant(tw(m_caja->height()));
        else if (nombre == u"TabIndex")
            valor = vb::Variant(m_caja->tabIndex());
        else if (nombre == u"Text")
            valor = vb::Variant(m_caja->text());
        else if (nombre == u"Enabled")
            valor = vb::Variant(m_caja->isEnabled());
        else if (nombre == u"Visible")
            valor = vb::Variant(m_caja->isVisibleTo(m_panel));
        else if (m_clase == Clase::Ente && nombre == u"GetEnte")
            valor = vb::Variant(int32_t(vb::Val(m_caja->tag())));
        else if (m_clase == Clase::Cuenta) {
            // "Cuenta", "Proyecto" and "Departamento" are the fields of "account:project:centre".
            static const QStringList campos{QStringLiteral("Cuenta"), QStringLiteral("Proyecto"),
                                            QStringLiteral("Departamento")};
            // Example: tag "4300001:2:15" read as "Proyecto" gives index 1, so the value is 2. An
            // empty tag, or a tag with too few parts, gives 0. Unknown names return with valor
            // untouched.
            const qsizetype campo = campos.indexOf(nombre);
            if (campo < 0)
                return;
            const QStringList partes = m_caja->tag().split(QLatin1Char(':'));
            valor = vb::Variant(int32_t(0));
            if (!m_caja->tag().isEmpty() && campo < partes.size())
                valor = vb::Variant(int32_t(vb::Val(partes[campo])));
        }
    } catch (const vb::Error &) {
    }
}

void CajaBusqueda::PropertySET(const QString &nombre, vb::Variant &valor)
{
    try {
        if (nombre == u"Left")
            m_caja->move(px(vb::CSng(valor)), m_caja->y());
        else if (nombre == u"Top")
            m_caja->move(m_caja->x(), px(vb::CSng(valor)));
        else if (nombre == u"Width")
            m_caja->resize(px(vb::CSng(valor)), m_caja->height());
        else if (nombre == u"Height")
            m_caja->resize(m_caja->width(), px(vb::CSng(valor)));
        else if (nombre == u"TabIndex") {
            // Unlike the article box, this box raises the document's highest tab index on set,
            // using the index the box reports back.
            m_caja->setTabIndex(vb::CInt(valor));
            if (m_servicios.subirTabIndex)
                m_servicios.subirTabIndex(m_caja->tabIndex());
        } else if (nombre == u"Text")
            m_caja->setText(vb::CStr(valor));
        else if (nombre == u"Enabled")
            m_caja->setEnabled(vb::CBool(valor));
        else if (nombre == u"Visible")
            m_caja->setVisible(vb::CBool(valor));
        else if (m_clase == Clase::Cuenta && nombre == u"SetProyectoCCosto")
            m_pedirProyecto = vb::CBool(valor);
    } catch (const vb::Error &) {
    }
}

void CajaBusqueda::SetFocus()
{
    m_caja->setFocus();
}

} // namespace chartdoc
