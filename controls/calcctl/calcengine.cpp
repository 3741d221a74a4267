/*
 * The calculator's key logic. Typed characters enter through TeclaCaracter and clicked keys
 * through PulsarTecla; both dispatch to the Tecla* handlers. The handlers move m_modo between
 * number, operator and parenthesis states, folding operands into the outer term m_termino and into
 * one term per open parenthesis in m_terminos. Every arithmetic step goes through Calcular, and
 * its text result is read back, so each intermediate value keeps only its printed precision. A
 * failed step leaves "Error" in m_resultado, which stops later handlers until C. "=" folds the
 * outer term, shows the result, stores it as the entry and closes with ReturnPress set.
 */
#include "calcengine.h"

#include "numbertext.h"

#include <cmath>

namespace calcctl {

namespace {

// The text Calcular returns on failure; resultIsError compares m_resultado with it to stop a
// handler after a failed step.
const QString kError = QStringLiteral("Error");
// Shown by AbortarCalculo for a zero divisor, while Calcular still returns kError.
const QString kDivisionByZero = QStringLiteral("División por cero");

// Press pauses of the key animation, in milliseconds.
constexpr int kDigitPause = 70;
constexpr int kKeyPause = 90;
constexpr int kParenthesisPause = 100;

// The precedence test: "+" and "-" fold the whole pending term, while "*" and "/" are deferred
// behind them.
bool isAddSubtract(int op)
{
    return op == opAdd || op == opSubtract;
}

} // namespace

// Every call into the view is guarded for null.
CalcEngine::CalcEngine(CalcEngineView *view) : m_view(view) {}

double CalcEngine::prmValor() const
{
    // Unlike entryValue, an unreadable entry reads as 0 here instead of throwing.
    return readNumber(m_entrada).value_or(0.0);
}

void CalcEngine::setprmValor(double dValor)
{
    m_entrada = numberText(dValor);
}

// The replayed key is handled exactly as if the user had typed it into the calculator.
void CalcEngine::Start(const QString &prmOperator)
{
    m_returnPress = false;
    // While the mode is mcInactivo, TextoExpresion shows the entry alone.
    m_modo = mcInactivo;
    if (m_entrada.isEmpty())
        m_entrada = QStringLiteral("0");
    MostrarExpresion();
    m_modo = mcNumero;
    // An operator is replayed in mcNumero, so the shown value becomes its left operand: with entry
    // "12", "+" gives Valor1 12, Operador1 "+" and entry "0". "(" is replayed from mcInactivo,
    // where it is accepted only if the entry reads 0.
    if (!prmOperator.isEmpty()) {
        if (prmOperator == QLatin1String("("))
            m_modo = mcInactivo;
        TeclaCaracter(prmOperator.at(0));
    }
}

// Enter (13) counts as "=", 8 is backspace and 27 is Escape. Any character not listed is ignored.
// The decimal separator is tested before the thousands separator.
void CalcEngine::TeclaCaracter(QChar c, bool keypadDecimal)
{
    const QString s(c);
    if (s == QLatin1String("/"))
        TeclaOperador(opDivide);
    else if (s == QLatin1String("*"))
        TeclaOperador(opMultiply);
    else if (s == QLatin1String("-"))
        TeclaOperador(opSubtract);
    else if (s == QLatin1String("+"))
        TeclaOperador(opAdd);
    else if (s == QLatin1String("=") || c == QChar(13))
        TeclaOperador(opEquals);
    else if (s == m_decimalSep)
        TeclaDecimal(true);
    else if (s == m_thousandSep) {
        // The keypad's decimal key sends the thousands separator on some layouts.
        if (keypadDecimal)
            TeclaDecimal(true);
    } else if (s == QLatin1String("C") || s == QLatin1String("c"))
        TeclaLimpiar(1);
    else if (c == QChar(8))
        TeclaLimpiar(2);
    else if (c == QChar(27))
        TeclaEscape();
    else if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
        TeclaDigito(c.unicode() - '0', true);
    else if (s == QLatin1String("("))
        TeclaParentesis(1);
    else if (s == QLatin1String(")"))
        TeclaParentesis(2);
    else if (s == QLatin1String("S") || s == QLatin1String("s"))
        CambiarSigno();
}

// Operator keys 12..16 map to codes 1..5, so keyMultiply 13 becomes 13 - 12 + 1 = 2. An unknown
// index returns without touching the view.
void CalcEngine::PulsarTecla(int key, bool showPress)
{
    if (key >= keyDigit0 && key <= keyDigit0 + 9)
        TeclaDigito(key - keyDigit0, showPress);
    else if (key == keyDecimal)
        TeclaDecimal(true);
    else if (key == keySign)
        CambiarSigno();
    else if (key >= keyDivide && key <= keyEquals)
        TeclaOperador(key - keyDivide + opDivide);
    else if (key == keyOpenParen)
        TeclaParentesis(1);
    else if (key == keyCloseParen)
        TeclaParentesis(2);
    else if (key == keyClear)
        TeclaLimpiar(1);
    else if (key == keyBackspace)
        TeclaLimpiar(2);
    else
        return;
    // A refused key was shown pressed by the mouse: give it its released face back.
    showKey(key, false);
}

// ValorActual folds what it can of the pending term before the window closes.
void CalcEngine::ClicFuera()
{
    display(ValorActual());
    close();
}

// --- arithmetic ----------------------------------------------------------------------------

QString CalcEngine::Calcular(double a, int op, double b)
{
    // Returns the result as text, not as a number. An unknown operator yields 0.
    double result = 0;
    switch (op) {
    case opDivide:
        // Only a zero divisor aborts (display and close); other failures are left for the caller
        // to stop on.
        if (b == 0) {
            AbortarCalculo(kDivisionByZero);
            return kError;
        }
        result = a / b;
        break;
    case opMultiply: result = a * b; break;
    case opSubtract: result = a - b; break;
    case opAdd: result = a + b; break;
    default: result = 0; break;
    }
    // An overflow, such as 1e308 * 10, becomes "Error" without closing. The handler stops on
    // resultIsError and the display freezes until C.
    if (!std::isfinite(result))
        return kError;
    return numberText(result);
}

bool CalcEngine::calcular(double a, int op, double b, double &result)
{
    // A success overwrites an earlier "Error" in m_resultado.
    m_resultado = Calcular(a, op, b);
    const std::optional<double> value = readNumber(m_resultado);
    if (!value)
        return false;
    result = *value;
    return true;
}

void CalcEngine::TeclaOperador(int key)
{
    try {
        switch (m_modo) {
        case mcNumero:
            AplicarOperador(key, entryValue());
            if (resultIsError())
                return;
            // After "=", TerminarCalculo has stored the result as the entry; resetting it here
            // would lose that result.
            if (key != opEquals)
                m_entrada = QStringLiteral("0");
            break;
        case mcOperador:
            AplicarOperador(key, 0);
            if (resultIsError())
                return;
            break;
        case mcCierraParentesis:
            AplicarOperador(key, m_valorParcial);
            if (resultIsError())
                return;
            break;
        case mcInactivo:
        case mcAbreParentesis: break; // an operator right after "(" is ignored
        }
    } catch (const UnreadableEntry &) {
        m_resultado = kError;
        AbortarCalculo(kError);
        return;
    }
    pause(kKeyPause);
    // Only a completed "=" (or "=" while still inactive) reaches here in mcInactivo. An "="
    // refused for open parentheses still releases its key.
    if (m_modo == mcInactivo && key == opEquals)
        return; // the window has closed
    // "=" skips the redraw, so the result shown by TerminarCalculo, or the unchanged expression,
    // stays.
    if (key != opEquals)
        MostrarExpresion();
    // Key index 12 + code - 1: opAdd 4 gives key 15.
    showKey(keyDivide + key - opDivide, false);
}

void CalcEngine::AplicarOperador(int key, double value)
{
    if (key == opEquals) {
        Igual();
        return;
    }
    // Codes outside 1..4 change neither the term nor the mode.
    if (!isAddSubtract(key) && key != opDivide && key != opMultiply)
        return;
    showKey(keyDivide + key - opDivide, true);
    if (m_modo == mcOperador)
        ReemplazarOperador(key);
    else if (isAddSubtract(key))
        OperarSumaResta(key, value);
    else
        OperarProductoCociente(key, value);
    // The mode is set even when a fold failed; TeclaOperador then stops on resultIsError.
    m_modo = mcOperador;
}

void CalcEngine::ReemplazarOperador(int key)
{
    // Replaces the latest stored operator. With "2+3*" then "-", Operador2 becomes "-" while
    // Valor2 stays 3; AgregarDigitos folds it when the next digit comes.
    clsTermino &x = innermost();
    const auto op = static_cast<uint8_t>(key);
    if (x.Operador2() != opNone)
        x.setOperador2(op);
    else
        x.setOperador1(op);
}

void CalcEngine::OperarSumaResta(int key, double value)
{
    // With "2+3*4" then "-": Valor2 = 3*4 = 12, then Valor1 = 2+12 = 14, and Operador1 becomes
    // "-". On a failed step the operator is not stored.
    clsTermino &x = innermost();
    const auto op = static_cast<uint8_t>(key);
    double r = 0;
    if (x.Operador1() == opNone) {
        x.setValor1(value);
    } else if (x.Operador2() != opNone) {
        if (!calcular(x.Valor2(), x.Operador2(), value, r))
            return;
        x.setValor2(r);
        if (!calcular(x.Valor1(), x.Operador1(), x.Valor2(), r))
            return;
        x.setValor1(r);
        x.setValor2(0);
        x.setOperador2(opNone);
    } else {
        if (!calcular(x.Valor1(), x.Operador1(), value, r))
            return;
        x.setValor1(r);
    }
    x.setOperador1(op);
}

void CalcEngine::OperarProductoCociente(int key, double value)
{
    // "2+3" then "*" defers: Valor2 3, Operador2 "*". "2*3" then "/" folds: Valor1 6, Operador1
    // "/". "2+3*4" then "/" folds only the deferred part: Valor2 12.
    clsTermino &x = innermost();
    const auto op = static_cast<uint8_t>(key);
    double r = 0;
    if (x.Operador1() == opNone) {
        x.setValor1(value);
        x.setOperador1(op);
    } else if (x.Operador2() != opNone) {
        if (!calcular(x.Valor2(), x.Operador2(), value, r))
            return;
        x.setValor2(r);
        x.setOperador2(op);
    } else if (isAddSubtract(x.Operador1())) { // deferred behind "+" or "-"
        x.setValor2(value);
        x.setOperador2(op);
    } else {
        if (!calcular(x.Valor1(), x.Operador1(), value, r))
            return;
        x.setValor1(r);
        x.setOperador1(op);
    }
}

void CalcEngine::Igual()
{
    // Only the outer term is folded here.
    if (!m_terminos.empty())
        return; // "=" waits until every parenthesis is closed
    const clsTermino &t = m_termino;
    double d = 0;
    // Applies the term's pending operations to its last operand.
    const auto fold = [&](double operand) {
        // "2+3*4 =": inner = 3*4 = 12, then d = 2+12 = 14.
        if (t.Operador2() != opNone) {
            double inner = 0;
            return calcular(t.Valor2(), t.Operador2(), operand, inner)
                && calcular(t.Valor1(), t.Operador1(), inner, d);
        }
        if (t.Operador1() != opNone)
            return calcular(t.Valor1(), t.Operador1(), operand, d);
        d = operand;
        return true;
    };
    switch (m_modo) {
    case mcCierraParentesis:
        if (!fold(m_valorParcial))
            return;
        break;
    case mcNumero:
        if (!fold(entryValue()))
            return;
        break;
    case mcOperador:
        // The dangling operator is dropped.
        if (t.Operador2() != opNone) {
            // "2+3* =" drops the "*" and gives 5. Without a deferred operator, the entry (reset to
            // "0" after the operator) is used, so "2+ =" gives 2.
            if (!calcular(t.Valor1(), t.Operador1(), t.Valor2(), d))
                return;
        } else if (!fold(entryValue())) {
            return;
        }
        break;
    case mcInactivo:
    case mcAbreParentesis: return;
    }
    // The result goes to m_valorParcial before the terms are cleared, because TerminarCalculo
    // reads it from there.
    m_valorParcial = d;
    resetTerms();
    TerminarCalculo();
}

void CalcEngine::TerminarCalculo()
{
    // The same result is shown and stored as the entry, so prmValor and ReturnPress give it back
    // to the host.
    display(numberText(m_valorParcial));
    setprmValor(m_valorParcial);
    m_returnPress = true;
    m_modo = mcInactivo;
    close();
}

void CalcEngine::AbortarCalculo(const QString &message)
{
    // m_resultado is not set here; callers set it, or the "Error" returned by Calcular sets it.
    display(message);
    close();
}

// --- entry ---------------------------------------------------------------------------------

void CalcEngine::AgregarDigitos(const QString &digits)
{
    clsTermino &x = innermost();
    // After "2+3*" with the "*" replaced by "-", a new digit first folds Valor1 = 2+3 = 5, then
    // Operador1 becomes "-" and Valor2 is cleared.
    if (m_modo == mcOperador && isAddSubtract(x.Operador2())) {
        // A "+" or "-" that replaced a deferred "*" or "/": the deferred operand joins Valor1.
        double r = 0;
        if (!calcular(x.Valor1(), x.Operador1(), x.Valor2(), r))
            return;
        x.setValor1(r);
        x.setOperador1(x.Operador2());
        x.setOperador2(opNone);
        x.setValor2(0);
    }
    // An empty string (from AbrirParentesis) only does that fold.
    if (!digits.isEmpty()) {
        // A lone "0" is replaced, so typing 5 gives "5", not "05". "0" followed by the separator
        // no longer equals "0", so it is kept.
        if (m_entrada == QLatin1String("0"))
            m_entrada.clear();
        m_entrada += digits;
    }
    m_modo = mcNumero;
}

void CalcEngine::TeclaDigito(int digit, bool showPress)
{
    // A digit cannot follow a closed parenthesis.
    if (m_modo == mcCierraParentesis)
        return;
    if (showPress)
        showKey(keyDigit0 + digit, true);
    AgregarDigitos(QString::number(digit));
    if (resultIsError())
        return;
    if (showPress)
        pause(kDigitPause);
    // The release is sent even without the press animation, matching the release PulsarTecla
    // sends.
    showKey(keyDigit0 + digit, false);
    MostrarExpresion();
}

void CalcEngine::TeclaDecimal(bool showPress)
{
    if (showPress) {
        showKey(keyDecimal, true);
        pause(kKeyPause);
    }
    // A second separator is ignored, and so is one right after ")". The key is released either
    // way.
    if (!m_entrada.contains(m_decimalSep, Qt::CaseInsensitive) && m_modo != mcCierraParentesis) {
        if (m_entrada.isEmpty())
            m_entrada = QStringLiteral("0");
        m_entrada += m_decimalSep;
        MostrarExpresion();
        m_modo = mcNumero;
    }
    showKey(keyDecimal, false);
}

void CalcEngine::CambiarSigno()
{
    // It acts only on a nonzero entry in mcNumero or a nonzero parenthesis value. The pause and
    // release still happen when nothing changes.
    bool acts = false;
    double entry = 0;
    try {
        if (m_modo == mcNumero) {
            entry = entryValue();
            acts = entry != 0;
        } else if (m_modo == mcCierraParentesis) {
            acts = m_valorParcial != 0;
        }
    } catch (const UnreadableEntry &) {
        acts = false; // an entry too long to read keeps its sign
    }
    if (acts) {
        showKey(keySign, true);
        if (m_modo == mcCierraParentesis)
            m_valorParcial = -m_valorParcial;
        else
            m_entrada = numberText(entry * -1);
        MostrarExpresion();
    }
    pause(kKeyPause);
    showKey(keySign, false);
}

// --- parentheses ---------------------------------------------------------------------------

void CalcEngine::TeclaParentesis(int kind)
{
    try {
        // "(" is accepted after an operator or another "(". At the start it needs an entry reading
        // 0, and in mcNumero it also needs no operator pending in the outer term.
        if (kind == 1) {
            bool accepted = false;
            switch (m_modo) {
            case mcOperador:
            case mcAbreParentesis: accepted = true; break;
            case mcInactivo: accepted = entryValue() == 0; break;
            case mcNumero: accepted = m_termino.Operador1() == opNone && entryValue() == 0; break;
            case mcCierraParentesis: break;
            }
            if (!accepted)
                return;
            showKey(keyOpenParen, true);
            // False only when the fold in AbrirParentesis failed; the mode then stays as it was.
            if (AbrirParentesis())
                m_modo = mcAbreParentesis;
            if (resultIsError())
                return;
            pause(kParenthesisPause);
            MostrarExpresion();
            showKey(keyOpenParen, false);
        } else if (kind == 2) {
            // ")" without an open parenthesis is ignored.
            if (m_terminos.empty())
                return;
            showKey(keyCloseParen, true);
            // Right after another ")", the inner parenthesis value is the operand; otherwise the
            // typed entry is.
            CerrarParentesis(m_modo == mcCierraParentesis ? m_valorParcial : entryValue());
            // The entry is reset so the next number starts fresh.
            m_entrada = QStringLiteral("0");
            if (resultIsError())
                return;
            pause(kParenthesisPause);
            MostrarExpresion();
            showKey(keyCloseParen, false);
        }
    } catch (const UnreadableEntry &) {
        if (kind == 1)
            return; // refused: an entry too long to read is no zero
        // ")" with an unreadable entry ends the calculation with "Error".
        m_resultado = kError;
        AbortarCalculo(kError);
    }
}

bool CalcEngine::AbrirParentesis()
{
    // A "+" or "-" that replaced a deferred operator is folded before the new term is pushed.
    if (m_modo == mcOperador) {
        AgregarDigitos(QString());
        if (resultIsError())
            return false;
    }
    m_terminos.emplace_back();
    return true;
}

void CalcEngine::CerrarParentesis(double value)
{
    clsTermino &x = m_terminos.back();
    if (m_modo == mcAbreParentesis) { // empty parentheses
        // An empty "()" is popped. The mode becomes mcOperador in the outer term, or
        // mcAbreParentesis inside another parenthesis.
        m_modo = m_terminos.size() == 1 ? mcOperador : mcAbreParentesis;
        m_entrada = QStringLiteral("0");
        m_terminos.pop_back();
        return;
    }
    double r = 0;
    if (m_modo == mcOperador) { // the dangling operator is dropped
        // "(2+3*)" gives 5; "(2+)" keeps Valor1 2.
        if (x.Operador2() != opNone) {
            if (!calcular(x.Valor1(), x.Operador1(), x.Valor2(), r))
                return;
            x.setValor1(r);
        }
    } else if (x.Operador2() != opNone) {
        // "(2+3*4)" gives 3*4 = 12, then 2+12 = 14.
        if (!calcular(x.Valor2(), x.Operador2(), value, r))
            return;
        x.setValor2(r);
        if (!calcular(x.Valor1(), x.Operador1(), x.Valor2(), r))
            return;
        x.setValor1(r);
    } else if (x.Operador1() != opNone) {
        if (!calcular(x.Valor1(), x.Operador1(), value, r))
            return;
        x.setValor1(r);
    } else {
        x.setValor1(value);
    }
    m_valorParcial = x.Valor1();
    m_terminos.pop_back();
    m_modo = mcCierraParentesis;
    // A "*" or "/" deferred in the enclosing term takes the parenthesis at once.
    clsTermino &y = innermost();
    // "2+3*(4+1)": the parenthesis gives 5 and the deferred "*" makes it 15, which is left in
    // m_valorParcial for the "+". If that fold fails, Operador2 is kept and m_resultado holds
    // "Error".
    if (y.Operador2() != opNone) {
        m_resultado = Calcular(y.Valor2(), y.Operador2(), m_valorParcial);
        if (const std::optional<double> folded = readNumber(m_resultado)) {
            m_valorParcial = *folded;
            y.setOperador2(opNone);
            y.setValor2(0);
        }
    }
}

// --- clearing ------------------------------------------------------------------------------

void CalcEngine::TeclaLimpiar(int kind)
{
    // kind 1 clears everything; kind 2 deletes the last step.
    if (kind == 1) {
        showKey(keyClear, true);
        m_modo = mcNumero;
        m_entrada = QStringLiteral("0");
        resetTerms();
        // A failed calculation ends with "C": keeping its "Error" would leave the next keys
        // half handled (2 + 2 = gave 24).
        m_resultado.clear();
        pause(kKeyPause);
        showKey(keyClear, false);
        MostrarExpresion();
    } else if (kind == 2) {
        BorrarUltimo();
        pause(kKeyPause);
        showKey(keyBackspace, false);
        MostrarExpresion();
    }
}

void CalcEngine::TeclaEscape()
{
    // The first Escape clears; a second Escape on the cleared state closes without a result.
    if (m_entrada == QLatin1String("0") && m_termino.Valor1() == 0)
        close();
    else
        TeclaLimpiar(1);
}

void CalcEngine::BorrarUltimo()
{
    switch (m_modo) {
    case mcNumero:
        showKey(keyBackspace, true);
        // An empty entry is treated as "0". Chopping "-5" leaves "-", which empties to "0".
        if (m_entrada.isEmpty())
            m_entrada = QStringLiteral("0");
        m_entrada.chop(1);
        if (m_entrada == QLatin1String("-"))
            m_entrada.clear();
        if (!m_entrada.isEmpty())
            return;
        m_entrada = QStringLiteral("0");
        // Once the entry is emptied, the mode falls back to the pending operator or the open
        // parenthesis of the innermost term.
        if (!m_terminos.empty())
            m_modo = innermost().Operador1() != opNone ? mcOperador : mcAbreParentesis;
        else if (m_termino.Operador1() != opNone)
            m_modo = mcOperador;
        break;
    case mcOperador: {
        showKey(keyBackspace, true);
        clsTermino &x = innermost();
        // Deletes the last operator and puts its left operand back in the entry: "2+3*" gives
        // entry "3" with "2+" pending.
        if (x.Operador2() != opNone) {
            x.setOperador2(opNone);
            m_entrada = numberText(x.Valor2());
        } else if (x.Operador1() != opNone) {
            x.setOperador1(opNone);
            m_entrada = numberText(x.Valor1());
        }
        m_modo = mcNumero;
        break;
    }
    case mcAbreParentesis:
        showKey(keyBackspace, true);
        // Removes the just-opened, still empty parenthesis.
        m_terminos.pop_back();
        if (!m_terminos.empty())
            m_modo = innermost().Operador1() == opNone ? mcAbreParentesis : mcOperador;
        else
            m_modo = m_termino.Operador1() != opNone ? mcOperador : mcNumero;
        break;
    case mcCierraParentesis:
        // The parenthesis value becomes a typed entry and loses its last character: 15 turns into
        // "1".
        m_entrada = numberText(m_valorParcial);
        m_modo = mcNumero;
        BorrarUltimo();
        break;
    case mcInactivo: break;
    }
}

// --- texts ---------------------------------------------------------------------------------

QString CalcEngine::SignoOperador(int operador)
{
    switch (operador) {
    case opDivide: return QStringLiteral("/");
    case opMultiply: return QStringLiteral("*");
    case opSubtract: return QStringLiteral("-");
    case opAdd: return QStringLiteral("+");
    // opNone and "=" have no sign.
    default: return {};
    }
}

QString CalcEngine::TextoExpresion() const
{
    // Otherwise it shows the outer term, then "(" and the operands of each open parenthesis, then
    // the parenthesis value or the entry. "2+3*(4+1" is shown as typed.
    if (m_modo == mcInactivo)
        return m_entrada;
    QString text;
    if (m_termino.Operador1() != opNone)
        text += numberText(m_termino.Valor1()) + SignoOperador(m_termino.Operador1());
    if (m_termino.Operador2() != opNone)
        text += numberText(m_termino.Valor2()) + SignoOperador(m_termino.Operador2());
    for (const clsTermino &t : m_terminos) {
        text += QLatin1Char('(');
        if (t.Operador1() != opNone) {
            text += numberText(t.Valor1()) + SignoOperador(t.Operador1());
            if (t.Operador2() != opNone)
                text += numberText(t.Valor2()) + SignoOperador(t.Operador2());
        }
    }
    if (m_modo == mcCierraParentesis)
        text += numberText(m_valorParcial);
    else if (m_modo == mcNumero)
        text += m_entrada;
    return text;
}

void CalcEngine::MostrarExpresion()
{
    // After a failure the display is left as the failure left it.
    if (!resultIsError())
        display(TextoExpresion());
}

QString CalcEngine::ValorActual()
{
    // The value handed back on a click outside.
    if (m_modo == mcInactivo)
        return m_entrada;
    // This writes folded values into m_termino: "2+3*4" sets Valor2 12 and returns 14.
    clsTermino &t = m_termino;
    if (t.Operador1() == opNone)
        return m_modo == mcCierraParentesis ? numberText(m_valorParcial) : m_entrada;
    if (!m_terminos.empty())
        return numberText(t.Valor1()); // what stands inside the parentheses is dropped
    const std::optional<double> entry
        = m_modo == mcNumero ? readNumber(m_entrada) : std::optional<double>();
    // Outside mcNumero the entry is not used, so "2+3*" gives 5 and "2+" gives 2.
    if (m_modo == mcNumero && !entry)
        return numberText(t.Valor1());
    if (t.Operador2() != opNone) {
        if (entry) {
            const std::optional<double> r = readNumber(Calcular(t.Valor2(), t.Operador2(), *entry));
            if (!r)
                return numberText(t.Valor1());
            t.setValor2(*r);
        }
        const QString result = Calcular(t.Valor1(), t.Operador1(), t.Valor2());
        return readNumber(result) ? result : numberText(t.Valor1());
    }
    if (entry) {
        if (const std::optional<double> r = readNumber(Calcular(t.Valor1(), t.Operador1(), *entry)))
            t.setValor1(*r);
    }
    return numberText(t.Valor1());
}

// --- helpers -------------------------------------------------------------------------------

clsTermino &CalcEngine::innermost()
{
    // The term the next operand belongs to: the last open parenthesis, else the outer term.
    return m_terminos.empty() ? m_termino : m_terminos.back();
}

double CalcEngine::entryValue() const
{
    const std::optional<double> value = readNumber(m_entrada);
    // Throws instead of returning 0, so callers can refuse a key or abort the calculation.
    if (!value)
        throw UnreadableEntry{};
    return *value;
}

bool CalcEngine::resultIsError() const
{
    return m_resultado == kError;
}

void CalcEngine::resetTerms()
{
    m_termino = clsTermino();
    m_terminos.clear();
}

void CalcEngine::showKey(int key, bool pressed)
{
    // Once closed, key animation and pauses stop, but display still reaches the view.
    if (m_view && !m_closed)
        m_view->showKey(key, pressed);
}

void CalcEngine::pause(int milliseconds)
{
    if (m_view && !m_closed)
        m_view->pause(milliseconds);
}

void CalcEngine::display(const QString &text)
{
    if (m_view)
        m_view->display(text);
}

void CalcEngine::close()
{
    // The view's closeWindow runs only once, however many paths call close.
    const bool wasClosed = m_closed;
    m_closed = true;
    if (m_view && !wasClosed)
        m_view->closeWindow();
}

} // namespace calcctl
