/*
 * Edits a single date in a text box with a drop-down month calendar, keeping the committed date
 * (m_value) apart from the shown text. A commit marker (m_tag) is set only right after the code
 * itself writes the committed date into the text. Any later text change clears it again through
 * the textChanged hook. Keys go first through teclaAbajo and then through caracter for the same
 * event, with m_suppress carrying the first step's verdict to the second. Typed text becomes a
 * date through datectl::ConfirmarTexto on Enter or on losing focus. The calendar pop-up writes the
 * picked date back through fechaDelCalendario.
 */
#include "vymdate.h"

#include "datectl/datekeys.h"
#include "datectl/frmcalendar.h"
#include "datectl/regionaldateformat.h"

#include "ui/keycodes.h"
#include "ui/propertybag.h"
#include "ui/twips.h"
#include "vb/conversion.h"
#include "vb/datetime.h"
#include "vb/error.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyle>

#include <cmath>

namespace datectl {

using ctldraw::Color;

vymDate::vymDate(QWidget *parent) : DropDownEdit(parent, {.gap = 0, .hitInnerFace = false})
{
    // Every text change, typed or written by the code, clears the commit marker, so code that
    // writes the committed date must set m_tag only after its setText.
    connect(textBox(), &QLineEdit::textChanged, this, [this] {
        m_tag.clear();
        emit Change();
    });

    // A new instance on a form.
    m_regionalFormat = FormatoFechaRegional(0);
    // The display format starts as the regional one; WriteProperties leaves Format out while the
    // two stay equal.
    m_dateFormat = m_regionalFormat;
    // Today is the committed date but the text stays empty, so HasValue is false until a date is
    // shown or typed and confirmed.
    m_value = vb::Today();
    resize(sizeHint());
    Layout();
}

// --- properties ----------------------------------------------------------------------------

void vymDate::setBackColor(Color color)
{
    setColorFondo(color);
    marcarCambio(QStringLiteral("BackColor"));
    // The button is redrawn because it takes its colours from the box's; setForeColor does not
    // redraw it.
    DibujarBoton();
}

void vymDate::setForeColor(Color color)
{
    setColorTexto(color);
    marcarCambio(QStringLiteral("ForeColor"));
}

bool vymDate::Enabled() const
{
    // Reads the inner text box, which setEnabled and ReadProperties keep in step with the widget
    // itself.
    return textBox()->isEnabled();
}

void vymDate::setEnabled(bool enabled)
{
    textBox()->setEnabled(enabled);
    marcarCambio(QStringLiteral("Enabled"));
    QWidget::setEnabled(enabled);
    DibujarBoton();
}

QFont vymDate::Font() const
{
    return textBox()->font();
}

void vymDate::setFont(const QFont &font)
{
    textBox()->setFont(font);
    marcarCambio(QStringLiteral("Font"));
    // The font changes the text box's metrics, so the text box is placed again.
    Layout();
}

void vymDate::Refresh()
{
    textBox()->update();
}

void vymDate::setDateFormat(const QString &format)
{
    m_dateFormat = format;
    marcarCambio(QStringLiteral("Format"));
    // An empty box stays empty; otherwise the committed date is rewritten in the new format,
    // selected and marked as committed.
    if (!textBox()->text().isEmpty())
        mostrarFecha(m_value);
}

void vymDate::setShowCalendar(bool show)
{
    setBotonVisible(show);
    marcarCambio(QStringLiteral("ShowCalendar"));
    // Showing or hiding the button changes the text box's width, which Layout works out.
    Layout();
}

QString vymDate::Text() const
{
    return textBox()->text();
}

void vymDate::setValue(vb::Date value)
{
    m_value = value;
    marcarCambio(QStringLiteral("Value"));
    // The marker is set after the text is written, because writing the text clears it through the
    // textChanged hook.
    escribirTexto(m_value);
    m_tag = QStringLiteral("1");
}

void vymDate::setCalendarBackColor(Color color)
{
    m_calBackColor = color;
    marcarCambio(QStringLiteral("CalendarBackColor"));
}

void vymDate::setCalendarForeColor(Color color)
{
    m_calForeColor = color;
    marcarCambio(QStringLiteral("CalendarForeColor"));
}

void vymDate::setCalendarMonthBackColor(Color color)
{
    m_calMonthBackColor = color;
    marcarCambio(QStringLiteral("CalendarMonthBackColor"));
}

void vymDate::setCalendarMonthForeColor(Color color)
{
    m_calMonthForeColor = color;
    marcarCambio(QStringLiteral("CalendarMonthForeColor"));
}

void vymDate::setCalendarPrePostMonthForeColor(Color color)
{
    m_calPrePostColor = color;
    marcarCambio(QStringLiteral("CalendarPrePostMonthForeColor"));
}

void vymDate::setCalendarStartOfWeek(enCalendarStartWeek day)
{
    m_calStartOfWeek = day;
    marcarCambio(QStringLiteral("CalendarStartOfWeek"));
}

void vymDate::setCalendarWeekBackColor(Color color)
{
    m_calWeekBackColor = color;
    marcarCambio(QStringLiteral("CalendarWeekBackColor"));
}

void vymDate::setCalendarWeekForeColor(Color color)
{
    m_calWeekForeColor = color;
    marcarCambio(QStringLiteral("CalendarWeekForeColor"));
}

bool vymDate::HasValue() const
{
    // Only the exact string "1" counts; both the constructor's empty marker and a cleared one read
    // as false.
    return m_tag == QLatin1String("1");
}

void vymDate::Clear()
{
    // Clearing an already empty box raises no textChanged, so the marker is also cleared directly.
    textBox()->clear();
    m_tag.clear();
}

// --- persistence ---------------------------------------------------------------------------

void vymDate::ReadProperties(const ui::PropertyBag &bag)
{
    // A value that cannot be read ends loading; what was read stays.
    try {
        setColorFondo(vb::CLng(bag.ReadProperty("BackColor", ui::sys::WindowBackground)));
        setColorTexto(vb::CLng(bag.ReadProperty("ForeColor", ui::sys::WindowText)));
        const bool enabled = vb::CBool(bag.ReadProperty("Enabled", true));
        // The text box and the widget are both set, since Enabled reads the text box.
        textBox()->setEnabled(enabled);
        QWidget::setEnabled(enabled);
        QFont font = fuenteAmbiente();
        const vb::Variant storedFont = bag.ReadProperty("Font");
        // A font is taken from the bag only when stored as a string, as WriteProperties writes it;
        // otherwise the ambient font stays.
        if (storedFont.isString())
            font.fromString(storedFont.asString());
        textBox()->setFont(font);
        if (m_regionalFormat.isEmpty())
            m_regionalFormat = FormatoFechaRegional(0);
        // The regional format is filled before Format is read so that it can serve as Format's
        // default.
        m_dateFormat = vb::CStr(bag.ReadProperty("Format", m_regionalFormat));
        setBotonVisible(vb::CBool(bag.ReadProperty("ShowCalendar", true)));
        // Setting the text clears the commit marker, so a loaded box reports no value until a date
        // is confirmed.
        textBox()->setText(vb::CStr(bag.ReadProperty("Text", QString())));
        m_value = vb::CDate(bag.ReadProperty("Value", fechaPorDefecto()));
        m_calBackColor = vb::CLng(bag.ReadProperty("CalendarBackColor", ui::sys::WindowBackground));
        m_calForeColor = vb::CLng(bag.ReadProperty("CalendarForeColor", ui::sys::MenuText));
        m_calMonthBackColor
            = vb::CLng(bag.ReadProperty("CalendarMonthBackColor", ui::sys::ButtonFace));
        m_calMonthForeColor = vb::CLng(bag.ReadProperty("CalendarMonthForeColor", ui::sys::MenuText));
        m_calPrePostColor
            = vb::CLng(bag.ReadProperty("CalendarPrePostMonthForeColor", ui::sys::GrayText));
        m_calStartOfWeek = static_cast<enCalendarStartWeek>(
            vb::CInt(bag.ReadProperty("CalendarStartOfWeek", int16_t{ecswLunes})));
        m_calWeekBackColor
            = vb::CLng(bag.ReadProperty("CalendarWeekBackColor", ui::sys::ApplicationWorkspace));
        m_calWeekForeColor
            = vb::CLng(bag.ReadProperty("CalendarWeekForeColor", ui::sys::WindowBackground));
    } catch (const vb::Error &) {
    }
    // Runs whether or not loading stopped early, so the parts always match whatever was read.
    Layout();
}

void vymDate::WriteProperties(ui::PropertyBag &bag)
{
    // Fills the regional format, which is Format's default, so an equal format is left out of the
    // bag.
    if (m_regionalFormat.isEmpty())
        m_regionalFormat = FormatoFechaRegional(0);
    bag.WriteProperty("BackColor", BackColor(), ui::sys::WindowBackground);
    bag.WriteProperty("ForeColor", ForeColor(), ui::sys::WindowText);
    bag.WriteProperty("Enabled", Enabled(), true);
    bag.WriteProperty("Font", Font().toString(), fuenteAmbiente().toString());
    bag.WriteProperty("Format", m_dateFormat, m_regionalFormat);
    bag.WriteProperty("ShowCalendar", ShowCalendar(), true);
    bag.WriteProperty("Text", textBox()->text(), QString());
    bag.WriteProperty("Value", m_value, fechaPorDefecto());
    bag.WriteProperty("CalendarBackColor", m_calBackColor, ui::sys::WindowBackground);
    bag.WriteProperty("CalendarForeColor", m_calForeColor, ui::sys::MenuText);
    bag.WriteProperty("CalendarMonthBackColor", m_calMonthBackColor, ui::sys::ButtonFace);
    bag.WriteProperty("CalendarMonthForeColor", m_calMonthForeColor, ui::sys::MenuText);
    bag.WriteProperty("CalendarPrePostMonthForeColor", m_calPrePostColor, ui::sys::GrayText);
    // Stored as a 16-bit integer, the same type ReadProperties gives its default.
    bag.WriteProperty("CalendarStartOfWeek", int16_t{m_calStartOfWeek}, int16_t{ecswLunes});
    bag.WriteProperty("CalendarWeekBackColor", m_calWeekBackColor, ui::sys::ApplicationWorkspace);
    bag.WriteProperty("CalendarWeekForeColor", m_calWeekForeColor, ui::sys::WindowBackground);
}

// --- text and commit -----------------------------------------------------------------------

void vymDate::escribirTexto(vb::Date date)
{
    // Writes the text without selecting it or setting the commit marker; the textChanged hook
    // clears the marker.
    textBox()->setText(escribirFecha(date, m_dateFormat));
}

void vymDate::mostrarFecha(vb::Date date)
{
    escribirTexto(date);
    textBox()->selectAll();
    // Set after the text is written, since writing it cleared the marker.
    m_tag = QStringLiteral("1");
}

void vymDate::ConfirmarTexto()
{
    // The free function decides from the text and whether it still shows the committed date.
    // Mostrar stores and reshows its date, Borrar empties the box, and any other answer leaves
    // text and value alone.
    const Confirmacion r = datectl::ConfirmarTexto(textBox()->text(), HasValue());
    if (r.accion == Confirmacion::Mostrar) {
        m_value = r.fecha;
        mostrarFecha(m_value);
    } else if (r.accion == Confirmacion::Borrar) {
        textBox()->clear();
    }
}

bool vymDate::teclaAbajo(QKeyEvent *event)
{
    // Reset on every key so a suppression never leaks into a later event.
    m_suppress = false;
    int shift = ui::vbShiftState(event->modifiers());
    const int original = ui::vbKeyCode(event->key());
    const ResultadoTecla r
        = TeclaFecha(original, shift, textBox()->text(), m_value, ShowCalendar(), vb::Today());
    // Read by caracter for this same event, which teclaPulsada passes to caracter right after this
    // call.
    m_suppress = r.suprimirCaracter;
    if (r.mostrar) {
        m_value = r.fecha;
        mostrarFecha(m_value);
    }
    int keyCode = r.keyCode;
    if (r.lanzarKeyDown)
        emit KeyDown(keyCode, shift);
    if (r.abrirCalendario)
        MostrarCalendario();
    // A key whose code ended as 0 has done its work: the text box must not also act on it
    // (Ctrl+Home would move the caret). Its character, if any, still goes through KeyPress.
    return r.abrirCalendario || (original != 0 && keyCode == 0 && event->text().isEmpty());
}

bool vymDate::caracter(QKeyEvent *event)
{
    const int original = ui::vbKeyAscii(*event);
    // Events that carry no character are left to the text box.
    if (original == 0)
        return false;
    int c = original;
    if (m_suppress) {
        c = 0;
    } else if (c == 13) {
        // Enter confirms the text with the third argument set, and shows the resulting date when
        // the answer is Mostrar; the character itself is still passed to KeyPress.
        const Confirmacion r = datectl::ConfirmarTexto(textBox()->text(), HasValue(), true);
        if (r.accion == Confirmacion::Mostrar) {
            m_value = r.fecha;
            mostrarFecha(m_value);
        }
    } else {
        // Other characters pass through FiltrarCaracter, which may change them or turn them into
        // 0.
        c = FiltrarCaracter(c);
    }
    m_suppress = false;
    emit KeyPress(c);
    // An unchanged character is left for the text box to type itself.
    if (c == original)
        return false;
    // A changed character blocks the original; a printable replacement is inserted by hand, while
    // 0 or a control code just swallows it.
    if (c >= 32) // the host typed another character instead
        textBox()->insert(QString(QChar(c)));
    return true;
}

// --- calendar ------------------------------------------------------------------------------

void vymDate::MostrarCalendario()
{
    // Any calendar already open is closed first, so at most one is open at a time.
    cerrarDesplegable();
    auto *calendar = new frmCalendar(this);
    setDesplegable(calendar);
    // The calendar is given the box's bottom-right corner in screen coordinates, converted to
    // twips along with the box height.
    const QPoint corner = mapToGlobal(QPoint(width(), height()));
    calendar->prmCtrlHeight = static_cast<int>(ui::pixelsToTwips(height()));
    calendar->prmTop = static_cast<int>(ui::pixelsToTwips(corner.y()));
    calendar->prmLeft = static_cast<int>(ui::pixelsToTwips(corner.x()));
    // An empty or blank text opens on today; otherwise the committed date with its fraction
    // dropped, so the time part is left out.
    calendar->prm_Value = textBox()->text().trimmed().isEmpty()
        ? vb::Today()
        : vb::Date{std::floor(m_value.serial)};
    calendar->setBackColor(m_calBackColor);
    calendar->setForeColor(m_calForeColor);
    calendar->prm_MonthBackColor = m_calMonthBackColor;
    calendar->prm_MonthForeColor = m_calMonthForeColor;
    calendar->prm_PrePostMonthForeColor = m_calPrePostColor;
    calendar->prm_StartOfWeek = m_calStartOfWeek;
    calendar->setFont(Font());
    calendar->prm_WeekBackColor = m_calWeekBackColor;
    calendar->prm_WeekForeColor = m_calWeekForeColor;
    // Both a selection change and a click write the date back into the box.
    connect(calendar, &frmCalendar::DateSelectChange, this, &vymDate::fechaDelCalendario);
    connect(calendar, &frmCalendar::DateClick, this, &vymDate::fechaDelCalendario);
    // Closing the calendar hands focus back to the text box.
    connect(calendar, &QObject::destroyed, this, [this] { textBox()->setFocus(); });
    // loc_Show runs before show, after every parameter above has been set.
    calendar->loc_Show();
    calendar->show();
    calendar->setFocus();
}

void vymDate::fechaDelCalendario(vb::Date &date)
{
    m_value = date;
    // The picked date becomes committed at once and is shown selected.
    mostrarFecha(m_value);
}

// --- layout --------------------------------------------------------------------------------

void vymDate::resizeEvent(QResizeEvent *)
{
    Layout();
}

void vymDate::Layout()
{
    int textWidth = width();
    if (ShowCalendar()) {
        // Room for the drop-down button is the style's scroll-bar width plus 2 pixels; a box
        // narrower than that keeps a 10-pixel text box.
        textWidth = width() - (style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 2);
        if (textWidth < 0)
            textWidth = 10;
    }
    // The text box sits 1 pixel in from the top, bottom and left edges.
    textBox()->setGeometry(1, 1, textWidth, height() - 2);
    DibujarBoton();
}

// --- the text box's events -----------------------------------------------------------------

bool vymDate::teclaPulsada(QKeyEvent *event)
{
    // Both steps run on every key with no short-circuit, and in this order: caracter depends on
    // m_suppress set by teclaAbajo.
    const bool keyDone = teclaAbajo(event);
    const bool charDone = caracter(event);
    return keyDone || charDone;
}

bool vymDate::eventoDelTexto(QEvent *event)
{
    // Only losing focus is handled; every other event goes on unchanged.
    if (event->type() != QEvent::FocusOut)
        return false;
    const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
    // Opening a pop-up or switching windows does not leave the box.
    if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) {
        try {
            // A commit error is dropped so that leaving the box never stops on it.
            ConfirmarTexto();
        } catch (const vb::Error &) {
        }
    }
    // Returns false so that the text box still handles the focus change itself.
    return false;
}

void vymDate::AbrirDesplegable()
{
    // The drop-down button and the keys it answers open the same calendar.
    MostrarCalendario();
}

} // namespace datectl
