/*
 * Implements an amount box: a right-aligned line edit holding a formatted number, with a
 * calculator form that drops down from it. Keys reach teclaPulsada, which hands them first to
 * teclaAbajo for key codes and then to caracter for typed characters; each emits KeyDown or
 * KeyPress before acting, so the host can cancel or replace a key. Operator keys, the drop-down
 * keys and AbrirDesplegable open frmCalculator through ShowCalculator, which passes it the
 * separators, colours and current value. Its Display signal writes back into the edit, and
 * calculadoraCerrada formats the result on close. ReadProperties and WriteProperties share the
 * same defaults.
 */
#include "calcctl.h"

#include "calcctl/frmcalculator.h"
#include "calcctl/numbertext.h"

#include "ui/keycodes.h"
#include "ui/propertybag.h"
#include "ui/twips.h"
#include "vb/conversion.h"
#include "vb/error.h"
#include "vb/regional.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QStyle>

namespace calcctl {

using ctldraw::Color;

namespace {

// Formato's default in both ReadProperties and WriteProperties; the two must stay the same value.
const QString kDefaultFormat = QStringLiteral("#,##0.00");
// The stored default of the operator key colour; a new box computes its own.
constexpr Color kStoredOperatorColor = 14857624;

QString separator(QChar c)
{
    // A null separator from the regional settings becomes an empty text, which
    // ValidarSeparadoresRegionales treats as unset.
    return c.isNull() ? QString() : QString(c);
}

} // namespace

calcctl::calcctl(QWidget *parent) : DropDownEdit(parent, {.gap = 1, .hitInnerFace = true})
{
    display()->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    display()->setText(QStringLiteral("0"));
    connect(display(), &QLineEdit::textChanged, this, &calcctl::Change);

    // A box placed new: the operator keys take a tint of the selection colour.
    m_backColorOperator = ctldraw::MezclarColores(ui::sys::Highlight, ui::sys::WindowBackground, 90);
    // The separators are set before any key is typed, as caracter compares each character with
    // them.
    ValidarSeparadoresRegionales();
    resize(sizeHint());
}

// --- properties ----------------------------------------------------------------------------

void calcctl::DrawArrowButton()
{
    DibujarBoton();
}

bool calcctl::Enabled() const
{
    return isEnabled();
}

void calcctl::setEnabled(bool enabled)
{
    QWidget::setEnabled(enabled);
    marcarCambio(QStringLiteral("Enabled"));
    DibujarBoton();
    display()->setEnabled(enabled);
}

QFont calcctl::Font() const
{
    return display()->font();
}

void calcctl::setFont(const QFont &font)
{
    display()->setFont(font);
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
    if (!pattern.isEmpty() && !display()->text().isEmpty())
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
    const std::optional<double> value = readNumber(display()->text());
    // Any display that does not read as a number, the empty one included, counts as 0; when the
    // formatted text cannot be read back, the unrounded value is returned instead.
    if (!value)
        return 0;
    // Rounded as the format shows it.
    return readNumber(formatNumber(*value, m_formato)).value_or(*value);
}

void calcctl::setText(const vb::Variant &value)
{
    double number = 0;
    // Non-numeric values, and numeric ones CDbl cannot convert, fall back to 0, so the display
    // always ends up holding a formatted number.
    try {
        if (vb::IsNumeric(value))
            number = vb::CDbl(value);
    } catch (const vb::Error &) {
        number = 0;
    }
    display()->setText(formatNumber(number, m_formato));
    marcarCambio(QStringLiteral("Text"));
}

void calcctl::setBackColorDisplay(Color color)
{
    setColorFondo(color);
    marcarCambio(QStringLiteral("BackColorDisplay"));
    DibujarBoton();
}

void calcctl::setForeColorDisplay(Color color)
{
    setColorTexto(color);
    marcarCambio(QStringLiteral("ForeColorDisplay"));
}

void calcctl::Clean()
{
    // Leaves the display empty, which HasValue reports as no value, unlike the 0 the constructor
    // shows.
    display()->clear();
}

void calcctl::setSelGotFocus(bool select)
{
    m_selGotFocus = select;
    marcarCambio(QStringLiteral("SelGotFocus"));
}

bool calcctl::HasValue() const
{
    return !display()->text().trimmed().isEmpty();
}

// --- persistence ---------------------------------------------------------------------------

void calcctl::ReadProperties(const ui::PropertyBag &bag)
{
    // A value that cannot be read ends loading; what was read stays.
    try {
        QWidget::setEnabled(vb::CBool(bag.ReadProperty("Enabled", true)));
        QFont font = fuenteAmbiente();
        const vb::Variant storedFont = bag.ReadProperty("Font");
        if (storedFont.isString())
            font.fromString(storedFont.asString());
        display()->setFont(font);
        // These colour defaults match WriteProperties'; a missing BackColorOperator falls back to
        // kStoredOperatorColor, not to the tint the constructor computes.
        m_backColorNumber = vb::CLng(bag.ReadProperty("BackColorNumber", ui::sys::ButtonFace));
        m_backColorCalculator
            = vb::CLng(bag.ReadProperty("BackColorCalculator", ui::sys::WindowBackground));
        m_backColorOperator = vb::CLng(bag.ReadProperty("BackColorOperator", kStoredOperatorColor));
        m_foreColorNumber = vb::CLng(bag.ReadProperty("ForeColorNumber", ui::sys::ButtonText));
        m_foreColorOperator = vb::CLng(bag.ReadProperty("ForeColorOperator", ui::sys::ButtonText));
        m_formato = vb::CStr(bag.ReadProperty("Formato", kDefaultFormat));
        m_selGotFocus = vb::CBool(bag.ReadProperty("SelGotFocus", true));
        // The stored text is placed as it stands, without passing through setText and its
        // formatting.
        display()->setText(vb::CStr(bag.ReadProperty("Text", QStringLiteral("0"))));
        setColorFondo(vb::CLng(bag.ReadProperty("BackColorDisplay", ui::sys::WindowBackground)));
        setColorTexto(vb::CLng(bag.ReadProperty("ForeColorDisplay", ui::sys::WindowText)));
        DibujarBoton();
        // The separators are not stored properties, so they are read again from the regional
        // settings after loading.
        ValidarSeparadoresRegionales();
    } catch (const vb::Error &) {
    }
}

void calcctl::WriteProperties(ui::PropertyBag &bag) const
{
    bag.WriteProperty("Enabled", isEnabled(), true);
    bag.WriteProperty("Font", Font().toString(), fuenteAmbiente().toString());
    bag.WriteProperty("BackColorNumber", m_backColorNumber, ui::sys::ButtonFace);
    bag.WriteProperty("BackColorCalculator", m_backColorCalculator, ui::sys::WindowBackground);
    bag.WriteProperty("BackColorOperator", m_backColorOperator, kStoredOperatorColor);
    bag.WriteProperty("ForeColorNumber", m_foreColorNumber, ui::sys::ButtonText);
    bag.WriteProperty("ForeColorOperator", m_foreColorOperator, ui::sys::ButtonText);
    bag.WriteProperty("Formato", m_formato, kDefaultFormat);
    bag.WriteProperty("SelGotFocus", m_selGotFocus, true);
    bag.WriteProperty("Text", display()->text(), QStringLiteral("0"));
    bag.WriteProperty("BackColorDisplay", BackColorDisplay(), ui::sys::WindowBackground);
    bag.WriteProperty("ForeColorDisplay", ForeColorDisplay(), ui::sys::WindowText);
}

void calcctl::ValidarSeparadoresRegionales()
{
    const vb::RegionalSettings &settings = vb::regional();
    // A null regional separator leaves the field empty; an empty decimal separator sends the code
    // to the deduction below.
    m_thousandSep = separator(settings.thousandsSeparator);
    m_decimalSep = separator(settings.decimalSeparator);
    if (m_decimalSep.isEmpty()) { // deduce them from how a half is written
        // Example: a half written 0.5 loses its zeros to .5, giving decimal . and thousands ,;
        // written 0,5 it gives , and . instead. Any other first character sets only the decimal
        // separator and leaves the thousands one as read.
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
        // By now m_decimalSep is never empty, whether read or deduced, so at(0) is valid; an empty
        // thousands separator is stored as a null character.
        vb::RegionalSettings aligned = settings;
        aligned.currencyThousandsSeparator = m_thousandSep.isEmpty() ? QChar() : m_thousandSep.at(0);
        aligned.currencyDecimalSeparator = m_decimalSep.at(0);
        // Only the two monetary separators differ from the settings read; everything else is
        // copied over unchanged.
        vb::setRegional(aligned);
    }
}

// --- display helpers -----------------------------------------------------------------------

bool calcctl::esNumerico() const
{
    return readNumber(display()->text()).has_value();
}

void calcctl::formatearDisplay()
{
    if (const std::optional<double> value = readNumber(display()->text()))
        display()->setText(formatNumber(*value, m_formato));
}

void calcctl::caretAlFinal()
{
    display()->setCursorPosition(static_cast<int>(display()->text().length()));
}

bool calcctl::todoSeleccionado() const
{
    // A partial selection does not count; the selection must span the whole text.
    return display()->hasSelectedText()
        && display()->selectedText().length() == display()->text().length();
}

// --- keys ----------------------------------------------------------------------------------

bool calcctl::teclaAbajo(QKeyEvent *event)
{
    const int original = ui::vbKeyCode(event->key());
    int keyCode = original;
    int shift = ui::vbShiftState(event->modifiers());
    // The tests below use keyCode as the KeyDown handlers left it; a code they set to 0 marks the
    // key as cancelled.
    emit KeyDown(keyCode, shift);
    // Either combination opens the calculator with no pending operator and consumes the key.
    if ((shift == 4 && keyCode == 40) || (shift == 0 && keyCode == 115)) {
        ShowCalculator(QString());
        return true;
    }
    const bool keypadDecimal = event->modifiers().testFlag(Qt::KeypadModifier)
        && (event->key() == Qt::Key_Period || event->key() == Qt::Key_Comma);
    // Remembered so that the next character this key produces is taken as the decimal separator,
    // even when it is the thousands one.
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
    // A handler that sets keyAscii to 0 swallows the character; one that changes it makes the box
    // act on the new character.
    emit KeyPress(keyAscii);
    if (keyAscii == 0)
        return true;
    const QChar c(keyAscii);
    const QString s(c);
    const QString text = display()->text();
    bool swallow = false;

    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
        // On a display that holds no number, a typed 0 replaces the text at once instead of being
        // added after it.
        if (!esNumerico() && c == QLatin1Char('0')) {
            display()->setText(QStringLiteral("0"));
            return true; // the keypad flag keeps its value
        }
        // A display holding only the decimal separator gets a leading 0: with , as the separator,
        // typing 5 yields 0,5 once the editor inserts the digit.
        if (!text.trimmed().isEmpty() && text == m_decimalSep) {
            display()->setText(QStringLiteral("0") + m_decimalSep);
            caretAlFinal();
        }
    } else if (!m_decimalSep.isEmpty() && (s == m_decimalSep || s == m_thousandSep)) {
        // The thousands separator counts as decimal only when it came from the keypad's decimal
        // key; otherwise swallow stays false and the editor inserts it as typed.
        if (s == m_decimalSep || m_keypadDecimal) {
            const bool all = todoSeleccionado();
            // A display that holds no number, or one that is wholly selected, is cleared so that
            // the separator starts a fresh 0 plus separator.
            if (!esNumerico() || all)
                display()->clear();
            if (display()->text().contains(m_decimalSep) && !all)
                return true; // one separator only; the keypad flag keeps its value
            if (display()->text().isEmpty())
                display()->setText(QStringLiteral("0") + m_decimalSep);
            else
                display()->insert(m_decimalSep);
            display()->setCursorPosition(
                static_cast<int>(display()->text().indexOf(m_decimalSep) + m_decimalSep.length()));
            swallow = true;
        }
    } else if (s == QLatin1String("/") || s == QLatin1String("*") || s == QLatin1String("-")
               || s == QLatin1String("+")) {
        // The calculator takes the operator as its first step, starting from 0 when the display
        // holds no number.
        if (!esNumerico())
            display()->setText(QStringLiteral("0"));
        m_keypadDecimal = false;
        ShowCalculator(s);
        return true;
    } else if (s == QLatin1String("(")) {
        // The bracket opens the calculator only on an empty display or a plain 0, and it is never
        // typed into the display.
        if (text.trimmed().isEmpty() || text == QLatin1String("0")) {
            m_keypadDecimal = false;
            ShowCalculator(s);
        }
        swallow = true;
    } else if (keyAscii == 8) {
        // backspace edits the display as usual
    } else if (keyAscii == 13) {
        // Enter formats a numeric display in place; a non-empty, non-numeric one is reset to a
        // formatted 0 through setText.
        if (esNumerico())
            formatearDisplay();
        else if (!text.trimmed().isEmpty())
            setText(0.0);
    } else if (s == QLatin1String("c") || s == QLatin1String("C") || keyAscii == 27) {
        // c, C or character 27 reset the display to a selected 0, so the next digit replaces it.
        display()->setText(QStringLiteral("0"));
        display()->selectAll();
        swallow = true;
    } else {
        swallow = true;
    }
    m_keypadDecimal = false;
    if (swallow)
        return true;
    // The substitute is inserted here and the event is consumed, so the editor never inserts the
    // original character.
    if (keyAscii != original) { // the host typed another character instead
        display()->insert(s);
        return true;
    }
    return false;
}

// --- calculator ----------------------------------------------------------------------------

void calcctl::ShowCalculator(const QString &op)
{
    if (!esNumerico())
        display()->setText(QStringLiteral("0"));
    // Any drop-down already open is closed before the new form takes its place.
    cerrarDesplegable();
    auto *calc = new frmCalculator(this);
    setDesplegable(calc);
    calc->setsDecimalSep(m_decimalSep);
    calc->setsThousandSep(m_thousandSep);
    // Colours are pushed only after setDesplegable, since ApplyCalculatorColors does nothing while
    // calculator() gives no form.
    ApplyCalculatorColors();
    calc->setprmValor(readNumber(display()->text()).value_or(0.0));
    calc->setprmCtrlHeight(static_cast<int>(ui::pixelsToTwips(height())));
    calc->setprmOperator(op);
    // The form is positioned from the box's bottom-right corner in screen coordinates, converted
    // to twips like the control height.
    const QPoint corner = mapToGlobal(QPoint(width(), height()));
    calc->setprmTop(static_cast<int>(ui::pixelsToTwips(corner.y())));
    calc->setprmLeft(static_cast<int>(ui::pixelsToTwips(corner.x())));
    connect(calc, &frmCalculator::Display, this, [this](const QString &text) {
        display()->setText(text);
        caretAlFinal();
        display()->repaint();
    });
    connect(calc, &frmCalculator::Cerrado, this, &calcctl::calculadoraCerrada);
    calc->Cargar();
    // After Cargar, the form is shown and focused only while it is still the box's drop-down, is
    // hidden, and its engine is not closed.
    if (desplegable() == calc && calc->isHidden() && !calc->engine().isClosed()) {
        calc->show();
        calc->activateWindow();
        calc->setFocus();
    }
}

void calcctl::calculadoraCerrada()
{
    const bool returnPress = calculator() && calculator()->ReturnPress();
    setDesplegable(nullptr);
    display()->setFocus();
    // With a format set, a close by Return or a numeric display is formatted with the caret at the
    // end; Return alone only moves the caret; any other close selects the whole text.
    if (!m_formato.isEmpty() && (returnPress || esNumerico())) {
        formatearDisplay();
        caretAlFinal();
    } else if (returnPress) {
        caretAlFinal();
    } else {
        display()->selectAll();
    }
}

void calcctl::ApplyCalculatorColors()
{
    frmCalculator *calc = calculator();
    if (!calc)
        return;
    calc->setprmBackColorFrm(m_backColorCalculator);
    calc->setprmBackColorNumber(m_backColorNumber);
    calc->setprmBackColorOperator(m_backColorOperator);
    calc->setprmForeColorNumber(m_foreColorNumber);
    calc->setprmForeColorOperator(m_foreColorOperator);
}

// --- layout --------------------------------------------------------------------------------

void calcctl::resizeEvent(QResizeEvent *)
{
    // The display is inset by one pixel and leaves a strip as wide as a scroll bar, plus 3 pixels,
    // for the arrow button.
    const int thumb = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    display()->setGeometry(1, 1, width() - thumb - 3, height() - 2);
    DrawArrowButton();
}

// --- the display's events ------------------------------------------------------------------

bool calcctl::teclaPulsada(QKeyEvent *event)
{
    if (teclaAbajo(event))
        return true;
    return caracter(event);
}

bool calcctl::eventoDelTexto(QEvent *event)
{
    // Only focus-in is handled here; every other event is left to the display's normal processing.
    if (event->type() != QEvent::FocusIn)
        return false;
    // The display's own focus handling first, then the box's selection rule.
    static_cast<QObject *>(display())->event(event);
    if (display()->isEnabled()) {
        if (m_selGotFocus)
            display()->selectAll();
        else
            caretAlFinal();
    }
    return true;
}

void calcctl::AbrirDesplegable()
{
    ShowCalculator(QString());
}

} // namespace calcctl
