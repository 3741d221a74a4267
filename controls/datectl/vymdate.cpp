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

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

#include <cmath>

namespace datectl {

using ctldraw::Color;

namespace {

QFont ambientFont(const QWidget *widget)
{
    return widget->parentWidget() ? widget->parentWidget()->font() : QApplication::font();
}

} // namespace

vymDate::vymDate(QWidget *parent)
    : QWidget(parent), m_text(new QLineEdit(this)), m_boton(this, m_text, [this] { DibujarBoton(); })
{
    setMouseTracking(true);
    setFocusProxy(m_text);
    m_text->setFrame(false);
    m_text->installEventFilter(this);
    connect(m_text, &QLineEdit::textChanged, this, [this] {
        m_tag.clear();
        emit Change();
    });

    // A new instance on a form.
    m_regionalFormat = FormatoFechaRegional(0);
    m_dateFormat = m_regionalFormat;
    m_value = vb::Today();
    m_text->setFont(ambientFont(this));
    aplicarColores();
    resize(sizeHint());
    Layout();
}

vymDate::~vymDate()
{
    if (m_calendar) {
        m_calendar->disconnect(this);
        delete m_calendar;
    }
}

QSize vymDate::sizeHint() const
{
    return {100, m_text->sizeHint().height() + 2};
}

// --- properties ----------------------------------------------------------------------------

void vymDate::marcarCambio(const QString &name)
{
    emit PropertyChanged(name);
}

void vymDate::aplicarColores()
{
    QPalette palette = m_text->palette();
    palette.setColor(QPalette::Base, ui::toQColor(m_backColor));
    palette.setColor(QPalette::Text, ui::toQColor(m_foreColor));
    m_text->setPalette(palette);
}

void vymDate::setBackColor(Color color)
{
    m_backColor = color;
    aplicarColores();
    marcarCambio(QStringLiteral("BackColor"));
    DibujarBoton();
}

void vymDate::setForeColor(Color color)
{
    m_foreColor = color;
    aplicarColores();
    marcarCambio(QStringLiteral("ForeColor"));
}

bool vymDate::Enabled() const
{
    return m_text->isEnabled();
}

void vymDate::setEnabled(bool enabled)
{
    m_text->setEnabled(enabled);
    marcarCambio(QStringLiteral("Enabled"));
    QWidget::setEnabled(enabled);
    DibujarBoton();
}

QFont vymDate::Font() const
{
    return m_text->font();
}

void vymDate::setFont(const QFont &font)
{
    m_text->setFont(font);
    marcarCambio(QStringLiteral("Font"));
    Layout();
}

void vymDate::Refresh()
{
    m_text->update();
}

void vymDate::setDateFormat(const QString &format)
{
    m_dateFormat = format;
    marcarCambio(QStringLiteral("Format"));
    if (!m_text->text().isEmpty())
        mostrarFecha(m_value);
}

void vymDate::setShowCalendar(bool show)
{
    m_showCalendar = show;
    marcarCambio(QStringLiteral("ShowCalendar"));
    Layout();
}

QString vymDate::Text() const
{
    return m_text->text();
}

void vymDate::setValue(vb::Date value)
{
    m_value = value;
    marcarCambio(QStringLiteral("Value"));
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
    return m_tag == QLatin1String("1");
}

void vymDate::Clear()
{
    m_text->clear();
    m_tag.clear();
}

// --- persistence ---------------------------------------------------------------------------

void vymDate::ReadProperties(const ui::PropertyBag &bag)
{
    // A value that cannot be read ends loading; what was read stays.
    try {
        m_backColor = vb::CLng(bag.ReadProperty("BackColor", ui::sys::WindowBackground));
        m_foreColor = vb::CLng(bag.ReadProperty("ForeColor", ui::sys::WindowText));
        aplicarColores();
        const bool enabled = vb::CBool(bag.ReadProperty("Enabled", true));
        m_text->setEnabled(enabled);
        QWidget::setEnabled(enabled);
        QFont font = ambientFont(this);
        const vb::Variant storedFont = bag.ReadProperty("Font");
        if (storedFont.isString())
            font.fromString(storedFont.asString());
        m_text->setFont(font);
        if (m_regionalFormat.isEmpty())
            m_regionalFormat = FormatoFechaRegional(0);
        m_dateFormat = vb::CStr(bag.ReadProperty("Format", m_regionalFormat));
        m_showCalendar = vb::CBool(bag.ReadProperty("ShowCalendar", true));
        m_text->setText(vb::CStr(bag.ReadProperty("Text", QString())));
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
    Layout();
}

void vymDate::WriteProperties(ui::PropertyBag &bag)
{
    if (m_regionalFormat.isEmpty())
        m_regionalFormat = FormatoFechaRegional(0);
    bag.WriteProperty("BackColor", m_backColor, ui::sys::WindowBackground);
    bag.WriteProperty("ForeColor", m_foreColor, ui::sys::WindowText);
    bag.WriteProperty("Enabled", Enabled(), true);
    bag.WriteProperty("Font", Font().toString(), ambientFont(this).toString());
    bag.WriteProperty("Format", m_dateFormat, m_regionalFormat);
    bag.WriteProperty("ShowCalendar", m_showCalendar, true);
    bag.WriteProperty("Text", m_text->text(), QString());
    bag.WriteProperty("Value", m_value, fechaPorDefecto());
    bag.WriteProperty("CalendarBackColor", m_calBackColor, ui::sys::WindowBackground);
    bag.WriteProperty("CalendarForeColor", m_calForeColor, ui::sys::MenuText);
    bag.WriteProperty("CalendarMonthBackColor", m_calMonthBackColor, ui::sys::ButtonFace);
    bag.WriteProperty("CalendarMonthForeColor", m_calMonthForeColor, ui::sys::MenuText);
    bag.WriteProperty("CalendarPrePostMonthForeColor", m_calPrePostColor, ui::sys::GrayText);
    bag.WriteProperty("CalendarStartOfWeek", int16_t{m_calStartOfWeek}, int16_t{ecswLunes});
    bag.WriteProperty("CalendarWeekBackColor", m_calWeekBackColor, ui::sys::ApplicationWorkspace);
    bag.WriteProperty("CalendarWeekForeColor", m_calWeekForeColor, ui::sys::WindowBackground);
}

// --- text and commit -----------------------------------------------------------------------

void vymDate::escribirTexto(vb::Date date)
{
    m_text->setText(escribirFecha(date, m_dateFormat));
}

void vymDate::mostrarFecha(vb::Date date)
{
    escribirTexto(date);
    m_text->selectAll();
    m_tag = QStringLiteral("1");
}

void vymDate::ConfirmarTexto()
{
    const Confirmacion r = datectl::ConfirmarTexto(m_text->text(), HasValue());
    if (r.accion == Confirmacion::Mostrar) {
        m_value = r.fecha;
        mostrarFecha(m_value);
    } else if (r.accion == Confirmacion::Borrar) {
        m_text->clear();
    }
}

bool vymDate::teclaAbajo(QKeyEvent *event)
{
    m_suppress = false;
    int shift = ui::vbShiftState(event->modifiers());
    const int original = ui::vbKeyCode(event->key());
    const ResultadoTecla r
        = TeclaFecha(original, shift, m_text->text(), m_value, m_showCalendar, vb::Today());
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
    if (original == 0)
        return false;
    int c = original;
    if (m_suppress) {
        c = 0;
    } else if (c == 13) {
        const Confirmacion r = datectl::ConfirmarTexto(m_text->text(), HasValue(), true);
        if (r.accion == Confirmacion::Mostrar) {
            m_value = r.fecha;
            mostrarFecha(m_value);
        }
    } else {
        c = FiltrarCaracter(c);
    }
    m_suppress = false;
    emit KeyPress(c);
    if (c == original)
        return false;
    if (c >= 32) // the host typed another character instead
        m_text->insert(QString(QChar(c)));
    return true;
}

// --- calendar ------------------------------------------------------------------------------

void vymDate::MostrarCalendario()
{
    if (m_calendar) {
        m_calendar->disconnect(this);
        m_calendar->close();
    }
    auto *calendar = new frmCalendar(this);
    m_calendar = calendar;
    const QPoint corner = mapToGlobal(QPoint(width(), height()));
    calendar->prmCtrlHeight = static_cast<int>(ui::pixelsToTwips(height()));
    calendar->prmTop = static_cast<int>(ui::pixelsToTwips(corner.y()));
    calendar->prmLeft = static_cast<int>(ui::pixelsToTwips(corner.x()));
    calendar->prm_Value = m_text->text().trimmed().isEmpty()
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
    connect(calendar, &frmCalendar::DateSelectChange, this, &vymDate::fechaDelCalendario);
    connect(calendar, &frmCalendar::DateClick, this, &vymDate::fechaDelCalendario);
    connect(calendar, &QObject::destroyed, this, [this] { m_text->setFocus(); });
    calendar->loc_Show();
    calendar->show();
    calendar->setFocus();
}

void vymDate::fechaDelCalendario(vb::Date &date)
{
    m_value = date;
    mostrarFecha(m_value);
}

// --- layout and button ---------------------------------------------------------------------

void vymDate::resizeEvent(QResizeEvent *)
{
    Layout();
}

void vymDate::Layout()
{
    int textWidth = width();
    if (m_showCalendar) {
        textWidth = width() - (style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 2);
        if (textWidth < 0)
            textWidth = 10;
    }
    m_text->setGeometry(1, 1, textWidth, height() - 2);
    DibujarBoton();
}

void vymDate::DibujarBoton()
{
    m_surface = QImage(size(), QImage::Format_RGB32);
    if (m_surface.isNull())
        return;
    m_surface.fill(ui::toQColor(m_backColor));
    if (m_showCalendar) {
        QPainter painter(&m_surface);
        const ctldraw::Rect button{m_text->width() + 1, 1, width() - 1, height() - 1};
        m_boton.setRect(button);
        ctldraw::DropDownButtonLook look;
        look.cornerColor = m_backColor;
        look.hot = m_boton.hover() && m_text->isEnabled();
        look.pressed = m_boton.pressed();
        look.enabled = isEnabled();
        ctldraw::DibujarBotonDesplegable(painter, button, height(), look);
    }
    update();
}

void vymDate::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawImage(0, 0, m_surface);
}

void vymDate::mouseMoveEvent(QMouseEvent *event)
{
    if (m_showCalendar && m_text->isEnabled())
        m_boton.mouseMove(*event);
}

void vymDate::mousePressEvent(QMouseEvent *event)
{
    if (m_showCalendar && m_text->isEnabled())
        m_boton.mousePress(*event);
}

void vymDate::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_showCalendar && m_boton.mouseRelease(*event))
        MostrarCalendario();
}

void vymDate::leaveEvent(QEvent *)
{
    m_boton.leave();
}

// --- the text box's events -----------------------------------------------------------------

bool vymDate::reenviarRaton(QEvent *event)
{
    auto *mouse = static_cast<QMouseEvent *>(event);
    ctldraw::HostMouse m = ctldraw::hostMouse(*mouse);
    switch (event->type()) {
    case QEvent::MouseButtonPress: emit MouseDown(m.Button, m.Shift, m.X, m.Y); break;
    case QEvent::MouseMove: emit MouseMove(m.Button, m.Shift, m.X, m.Y); break;
    case QEvent::MouseButtonRelease:
        emit MouseUp(m.Button, m.Shift, m.X, m.Y);
        if (mouse->button() == Qt::LeftButton && m_text->rect().contains(mouse->position().toPoint()))
            emit Click();
        break;
    case QEvent::MouseButtonDblClick: emit DblClick(); break;
    default: break;
    }
    return false;
}

bool vymDate::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_text)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
            return false; // focus navigation, not typing
        try {
            const bool keyDone = teclaAbajo(key);
            const bool charDone = caracter(key);
            return keyDone || charDone;
        } catch (const vb::Error &) {
            return true; // a step beyond the date range: the key does nothing more
        }
    }
    case QEvent::KeyRelease: {
        auto *key = static_cast<QKeyEvent *>(event);
        int keyCode = ui::vbKeyCode(key->key());
        int shift = ui::vbShiftState(key->modifiers());
        emit KeyUp(keyCode, shift);
        return false;
    }
    case QEvent::FocusOut: {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        // Opening a pop-up or switching windows does not leave the box.
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) {
            try {
                ConfirmarTexto();
            } catch (const vb::Error &) {
            }
        }
        return false;
    }
    case QEvent::Enter: m_boton.leave(); return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: return reenviarRaton(event);
    default: return false;
    }
}

} // namespace datectl
