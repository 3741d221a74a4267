#include "calcctl.h"

#include "calcctl/frmcalculator.h"
#include "calcctl/numbertext.h"

#include "ui/keycodes.h"
#include "ui/propertybag.h"
#include "ui/twips.h"
#include "vb/conversion.h"
#include "vb/error.h"
#include "vb/regional.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

namespace calcctl {

using ctldraw::Color;

namespace {

const QString kDefaultFormat = QStringLiteral("#,##0.00");
// The stored default of the operator key colour; a new box computes its own.
constexpr Color kStoredOperatorColor = 14857624;

QString separator(QChar c)
{
    return c.isNull() ? QString() : QString(c);
}

} // namespace

calcctl::calcctl(QWidget *parent)
    : QWidget(parent)
    , m_display(new QLineEdit(this))
    , m_button(this, m_display, [this] { PaintButton(); })
{
    setMouseTracking(true);
    setFocusProxy(m_display);
    m_display->setFrame(false);
    m_display->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_display->setText(QStringLiteral("0"));
    m_display->installEventFilter(this);
    connect(m_display, &QLineEdit::textChanged, this, &calcctl::Change);

    // A box placed new: the operator keys take a tint of the selection colour.
    m_backColorOperator = ctldraw::MezclarColores(ui::sys::Highlight, ui::sys::WindowBackground, 90);
    m_display->setFont(parent ? parent->font() : QApplication::font());
    aplicarColoresDisplay();
    ValidarSeparadoresRegionales();
    resize(sizeHint());
}

calcctl::~calcctl()
{
    if (m_calc) {
        m_calc->disconnect(this);
        delete m_calc;
    }
}

QSize calcctl::sizeHint() const
{
    return {100, m_display->sizeHint().height() + 2};
}

// --- properties ----------------------------------------------------------------------------

void calcctl::marcarCambio(const QString &name)
{
    emit PropertyChanged(name);
}

void calcctl::aplicarColoresDisplay()
{
    QPalette palette = m_display->palette();
    palette.setColor(QPalette::Base, ui::toQColor(m_backColorDisplay));
    palette.setColor(QPalette::Text, ui::toQColor(m_foreColorDisplay));
    m_display->setPalette(palette);
}

void calcctl::DrawArrowButton()
{
    PaintButton();
}

bool calcctl::Enabled() const
{
    return isEnabled();
}

void calcctl::setEnabled(bool enabled)
{
    QWidget::setEnabled(enabled);
    marcarCambio(QStringLiteral("Enabled"));
    PaintButton();
    m_display->setEnabled(enabled);
}

QFont calcctl::Font() const
{
    return m_display->font();
}

void calcctl::setFont(const QFont &font)
{
    m_display->setFont(font);
    marcarCambio(QStringLiteral("Font"));
}

void calcctl::Refresh()
{
    update();
}

void calcctl::setBackColorNumber(Color color)
{
    m_backColorNumber = color;
    marcarCambio(QStringLiteral("BackColorNumber"));
    ApplyCalculatorColors();
}

void calcctl::setBackColorCalculator(Color color)
{
    m_backColorCalculator = color;
    marcarCambio(QStringLiteral("BackColorCalculator"));
    ApplyCalculatorColors();
}

void calcctl::setBackColorOperator(Color color)
{
    m_backColorOperator = color;
    marcarCambio(QStringLiteral("BackColorOperator"));
    ApplyCalculatorColors();
}

void calcctl::setForeColorNumber(Color color)
{
    m_foreColorNumber = color;
    marcarCambio(QStringLiteral("ForeColorNumber"));
    ApplyCalculatorColors();
}

void calcctl::setForeColorOperator(Color color)
{
    m_foreColorOperator = color;
    marcarCambio(QStringLiteral("ForeColorOperator"));
    ApplyCalculatorColors();
}

void calcctl::setFormato(const QString &pattern)
{
    m_formato = pattern;
    marcarCambio(QStringLiteral("Formato"));
    if (!pattern.isEmpty() && !m_display->text().isEmpty())
        formatearDisplay(); // a display that is no number stays as it is
}

Color calcctl::BackColorButton() const
{
    return ui::sys::ButtonFace;
}

Color calcctl::BackColorButtonOver() const
{
    return ctldraw::AjustarColor(ctldraw::TraducirColor(ui::sys::ButtonFace), 13);
}

double calcctl::Text() const
{
    const std::optional<double> value = readNumber(m_display->text());
    if (!value)
        return 0;
    // Rounded as the format shows it.
    return readNumber(formatNumber(*value, m_formato)).value_or(*value);
}

void calcctl::setText(const vb::Variant &value)
{
    double number = 0;
    try {
        if (vb::IsNumeric(value))
            number = vb::CDbl(value);
    } catch (const vb::Error &) {
        number = 0;
    }
    m_display->setText(formatNumber(number, m_formato));
    marcarCambio(QStringLiteral("Text"));
}

void calcctl::setBackColorDisplay(Color color)
{
    m_backColorDisplay = color;
    aplicarColoresDisplay();
    marcarCambio(QStringLiteral("BackColorDisplay"));
    PaintButton();
}

void calcctl::setForeColorDisplay(Color color)
{
    m_foreColorDisplay = color;
    aplicarColoresDisplay();
    marcarCambio(QStringLiteral("ForeColorDisplay"));
}

void calcctl::Clean()
{
    m_display->clear();
}

void calcctl::setSelGotFocus(bool select)
{
    m_selGotFocus = select;
    marcarCambio(QStringLiteral("SelGotFocus"));
}

bool calcctl::HasValue() const
{
    return !m_display->text().trimmed().isEmpty();
}

// --- persistence ---------------------------------------------------------------------------

void calcctl::ReadProperties(const ui::PropertyBag &bag)
{
    // A value that cannot be read ends loading; what was read stays.
    try {
        QWidget::setEnabled(vb::CBool(bag.ReadProperty("Enabled", true)));
        QFont font = parentWidget() ? parentWidget()->font() : QApplication::font();
        const vb::Variant storedFont = bag.ReadProperty("Font");
        if (storedFont.isString())
            font.fromString(storedFont.asString());
        m_display->setFont(font);
        m_backColorNumber = vb::CLng(bag.ReadProperty("BackColorNumber", ui::sys::ButtonFace));
        m_backColorCalculator
            = vb::CLng(bag.ReadProperty("BackColorCalculator", ui::sys::WindowBackground));
        m_backColorOperator = vb::CLng(bag.ReadProperty("BackColorOperator", kStoredOperatorColor));
        m_foreColorNumber = vb::CLng(bag.ReadProperty("ForeColorNumber", ui::sys::ButtonText));
        m_foreColorOperator = vb::CLng(bag.ReadProperty("ForeColorOperator", ui::sys::ButtonText));
        m_formato = vb::CStr(bag.ReadProperty("Formato", kDefaultFormat));
        m_selGotFocus = vb::CBool(bag.ReadProperty("SelGotFocus", true));
        m_display->setText(vb::CStr(bag.ReadProperty("Text", QStringLiteral("0"))));
        m_backColorDisplay
            = vb::CLng(bag.ReadProperty("BackColorDisplay", ui::sys::WindowBackground));
        m_foreColorDisplay = vb::CLng(bag.ReadProperty("ForeColorDisplay", ui::sys::WindowText));
        aplicarColoresDisplay();
        PaintButton();
        ValidarSeparadoresRegionales();
    } catch (const vb::Error &) {
    }
}

void calcctl::WriteProperties(ui::PropertyBag &bag) const
{
    bag.WriteProperty("Enabled", isEnabled(), true);
    bag.WriteProperty("Font", Font().toString(),
                      (parentWidget() ? parentWidget()->font() : QApplication::font()).toString());
    bag.WriteProperty("BackColorNumber", m_backColorNumber, ui::sys::ButtonFace);
    bag.WriteProperty("BackColorCalculator", m_backColorCalculator, ui::sys::WindowBackground);
    bag.WriteProperty("BackColorOperator", m_backColorOperator, kStoredOperatorColor);
    bag.WriteProperty("ForeColorNumber", m_foreColorNumber, ui::sys::ButtonText);
    bag.WriteProperty("ForeColorOperator", m_foreColorOperator, ui::sys::ButtonText);
    bag.WriteProperty("Formato", m_formato, kDefaultFormat);
    bag.WriteProperty("SelGotFocus", m_selGotFocus, true);
    bag.WriteProperty("Text", m_display->text(), QStringLiteral("0"));
    bag.WriteProperty("BackColorDisplay", m_backColorDisplay, ui::sys::WindowBackground);
    bag.WriteProperty("ForeColorDisplay", m_foreColorDisplay, ui::sys::WindowText);
}

void calcctl::ValidarSeparadoresRegionales()
{
    const vb::RegionalSettings &settings = vb::regional();
    m_thousandSep = separator(settings.thousandsSeparator);
    m_decimalSep = separator(settings.decimalSeparator);
    if (m_decimalSep.isEmpty()) { // deduce them from how a half is written
        const QString half = numberText(0.5).remove(QLatin1Char('0'));
        if (half.isEmpty()) {
            m_decimalSep = QStringLiteral(".");
            m_thousandSep = QStringLiteral(",");
        } else {
            m_decimalSep = half.left(1);
            if (m_decimalSep == QLatin1String("."))
                m_thousandSep = QStringLiteral(",");
            else if (m_decimalSep == QLatin1String(","))
                m_thousandSep = QStringLiteral(".");
        }
    }
    // Amounts are typed with the number separators but formatted as money elsewhere: the
    // monetary separators of our regional settings follow the number ones.
    if (separator(settings.currencyThousandsSeparator) != m_thousandSep
        || separator(settings.currencyDecimalSeparator) != m_decimalSep) {
        vb::RegionalSettings aligned = settings;
        aligned.currencyThousandsSeparator = m_thousandSep.isEmpty() ? QChar() : m_thousandSep.at(0);
        aligned.currencyDecimalSeparator = m_decimalSep.at(0);
        vb::setRegional(aligned);
    }
}

// --- display helpers -----------------------------------------------------------------------

bool calcctl::esNumerico() const
{
    return readNumber(m_display->text()).has_value();
}

void calcctl::formatearDisplay()
{
    if (const std::optional<double> value = readNumber(m_display->text()))
        m_display->setText(formatNumber(*value, m_formato));
}

void calcctl::caretAlFinal()
{
    m_display->setCursorPosition(static_cast<int>(m_display->text().length()));
}

bool calcctl::todoSeleccionado() const
{
    return m_display->hasSelectedText()
        && m_display->selectedText().length() == m_display->text().length();
}

// --- keys ----------------------------------------------------------------------------------

bool calcctl::teclaAbajo(QKeyEvent *event)
{
    const int original = ui::vbKeyCode(event->key());
    int keyCode = original;
    int shift = ui::vbShiftState(event->modifiers());
    emit KeyDown(keyCode, shift);
    if ((shift == 4 && keyCode == 40) || (shift == 0 && keyCode == 115)) {
        ShowCalculator(QString());
        return true;
    }
    const bool keypadDecimal = event->modifiers().testFlag(Qt::KeypadModifier)
        && (event->key() == Qt::Key_Period || event->key() == Qt::Key_Comma);
    if (keyCode == 110 || keypadDecimal)
        m_keypadDecimal = true;
    // A key the host cancelled does nothing in the display; its character still comes.
    return original != 0 && keyCode == 0 && event->text().isEmpty();
}

bool calcctl::caracter(QKeyEvent *event)
{
    int keyAscii = ui::vbKeyAscii(*event);
    if (keyAscii == 0)
        return false;
    const int original = keyAscii;
    emit KeyPress(keyAscii);
    if (keyAscii == 0)
        return true;
    const QChar c(keyAscii);
    const QString s(c);
    const QString text = m_display->text();
    bool swallow = false;

    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
        if (!esNumerico() && c == QLatin1Char('0')) {
            m_display->setText(QStringLiteral("0"));
            return true; // the keypad flag keeps its value
        }
        if (!text.trimmed().isEmpty() && text == m_decimalSep) {
            m_display->setText(QStringLiteral("0") + m_decimalSep);
            caretAlFinal();
        }
    } else if (!m_decimalSep.isEmpty() && (s == m_decimalSep || s == m_thousandSep)) {
        if (s == m_decimalSep || m_keypadDecimal) {
            const bool all = todoSeleccionado();
            if (!esNumerico() || all)
                m_display->clear();
            if (m_display->text().contains(m_decimalSep) && !all)
                return true; // one separator only; the keypad flag keeps its value
            if (m_display->text().isEmpty())
                m_display->setText(QStringLiteral("0") + m_decimalSep);
            else
                m_display->insert(m_decimalSep);
            m_display->setCursorPosition(
                static_cast<int>(m_display->text().indexOf(m_decimalSep) + m_decimalSep.length()));
            swallow = true;
        }
    } else if (s == QLatin1String("/") || s == QLatin1String("*") || s == QLatin1String("-")
               || s == QLatin1String("+")) {
        if (!esNumerico())
            m_display->setText(QStringLiteral("0"));
        m_keypadDecimal = false;
        ShowCalculator(s);
        return true;
    } else if (s == QLatin1String("(")) {
        if (text.trimmed().isEmpty() || text == QLatin1String("0")) {
            m_keypadDecimal = false;
            ShowCalculator(s);
        }
        swallow = true;
    } else if (keyAscii == 8) {
        // backspace edits the display as usual
    } else if (keyAscii == 13) {
        if (esNumerico())
            formatearDisplay();
        else if (!text.trimmed().isEmpty())
            setText(0.0);
    } else if (s == QLatin1String("c") || s == QLatin1String("C") || keyAscii == 27) {
        m_display->setText(QStringLiteral("0"));
        m_display->selectAll();
        swallow = true;
    } else {
        swallow = true;
    }
    m_keypadDecimal = false;
    if (swallow)
        return true;
    if (keyAscii != original) { // the host typed another character instead
        m_display->insert(s);
        return true;
    }
    return false;
}

// --- calculator ----------------------------------------------------------------------------

void calcctl::ShowCalculator(const QString &op)
{
    if (!esNumerico())
        m_display->setText(QStringLiteral("0"));
    if (m_calc) {
        m_calc->disconnect(this);
        m_calc->close();
    }
    auto *calc = new frmCalculator(this);
    m_calc = calc;
    calc->setsDecimalSep(m_decimalSep);
    calc->setsThousandSep(m_thousandSep);
    ApplyCalculatorColors();
    calc->setprmValor(readNumber(m_display->text()).value_or(0.0));
    calc->setprmCtrlHeight(static_cast<int>(ui::pixelsToTwips(height())));
    calc->setprmOperator(op);
    const QPoint corner = mapToGlobal(QPoint(width(), height()));
    calc->setprmTop(static_cast<int>(ui::pixelsToTwips(corner.y())));
    calc->setprmLeft(static_cast<int>(ui::pixelsToTwips(corner.x())));
    connect(calc, &frmCalculator::Display, this, [this](const QString &text) {
        m_display->setText(text);
        caretAlFinal();
        m_display->repaint();
    });
    connect(calc, &frmCalculator::Cerrado, this, &calcctl::calculadoraCerrada);
    calc->Cargar();
    if (m_calc == calc && calc->isHidden() && !calc->engine().isClosed()) {
        calc->show();
        calc->activateWindow();
        calc->setFocus();
    }
}

void calcctl::calculadoraCerrada()
{
    const bool returnPress = m_calc && m_calc->ReturnPress();
    m_calc = nullptr;
    m_display->setFocus();
    if (!m_formato.isEmpty() && (returnPress || esNumerico())) {
        formatearDisplay();
        caretAlFinal();
    } else if (returnPress) {
        caretAlFinal();
    } else {
        m_display->selectAll();
    }
}

void calcctl::ApplyCalculatorColors()
{
    if (!m_calc)
        return;
    m_calc->setprmBackColorFrm(m_backColorCalculator);
    m_calc->setprmBackColorNumber(m_backColorNumber);
    m_calc->setprmBackColorOperator(m_backColorOperator);
    m_calc->setprmForeColorNumber(m_foreColorNumber);
    m_calc->setprmForeColorOperator(m_foreColorOperator);
}

// --- layout and button ---------------------------------------------------------------------

void calcctl::resizeEvent(QResizeEvent *)
{
    const int thumb = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    m_display->setGeometry(1, 1, width() - thumb - 3, height() - 2);
    DrawArrowButton();
}

void calcctl::PaintButton()
{
    m_surface = QImage(size(), QImage::Format_RGB32);
    if (m_surface.isNull())
        return;
    m_surface.fill(ui::toQColor(m_backColorDisplay));
    QPainter painter(&m_surface);
    const ctldraw::Rect outer{m_display->width() + 2, 1, width() - 1, height() - 1};
    ctldraw::DropDownButtonLook look;
    look.cornerColor = m_backColorDisplay;
    look.hot = m_button.hover() && m_display->isEnabled();
    look.pressed = m_button.pressed();
    look.enabled = isEnabled();
    // The press test uses the inner face.
    m_button.setRect(ctldraw::DibujarBotonDesplegable(painter, outer, height(), look));
    update();
}

void calcctl::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawImage(0, 0, m_surface);
}

void calcctl::mouseMoveEvent(QMouseEvent *event)
{
    if (m_display->isEnabled())
        m_button.mouseMove(*event);
}

void calcctl::mousePressEvent(QMouseEvent *event)
{
    if (m_display->isEnabled())
        m_button.mousePress(*event);
}

void calcctl::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_button.mouseRelease(*event))
        ShowCalculator(QString());
}

void calcctl::leaveEvent(QEvent *)
{
    m_button.leave();
}

// --- the display's events ------------------------------------------------------------------

bool calcctl::reenviarRaton(QEvent *event)
{
    auto *mouse = static_cast<QMouseEvent *>(event);
    ctldraw::HostMouse m = ctldraw::hostMouse(*mouse);
    switch (event->type()) {
    case QEvent::MouseButtonPress: emit MouseDown(m.Button, m.Shift, m.X, m.Y); break;
    case QEvent::MouseMove: emit MouseMove(m.Button, m.Shift, m.X, m.Y); break;
    case QEvent::MouseButtonRelease:
        emit MouseUp(m.Button, m.Shift, m.X, m.Y);
        if (mouse->button() == Qt::LeftButton
            && m_display->rect().contains(mouse->position().toPoint()))
            emit Click();
        break;
    case QEvent::MouseButtonDblClick: emit DblClick(); break;
    default: break;
    }
    return false;
}

bool calcctl::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_display)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
            return false; // focus navigation, not typing
        try {
            if (teclaAbajo(key))
                return true;
            return caracter(key);
        } catch (const vb::Error &) {
            return true; // a failing step ends the key's handling
        }
    }
    case QEvent::KeyRelease: {
        auto *key = static_cast<QKeyEvent *>(event);
        int keyCode = ui::vbKeyCode(key->key());
        int shift = ui::vbShiftState(key->modifiers());
        emit KeyUp(keyCode, shift);
        return false;
    }
    case QEvent::FocusIn: {
        // The display's own focus handling first, then the box's selection rule.
        static_cast<QObject *>(m_display)->event(event);
        if (m_display->isEnabled()) {
            if (m_selGotFocus)
                m_display->selectAll();
            else
                caretAlFinal();
        }
        return true;
    }
    case QEvent::Enter: m_button.leave(); return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: return reenviarRaton(event);
    default: return false;
    }
}

} // namespace calcctl
