#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace calcctl {

// Operator codes of a term; 5 ("=") is a key code only and never stored in a term.
enum OperatorCode : uint8_t {
    opNone = 0,
    opDivide = 1,
    opMultiply = 2,
    opSubtract = 3,
    opAdd = 4,
    opEquals = 5,
};

// Indexes of the calculator's 21 keys, shared by the engine (to show a key pressed or
// released) and by the window (its key table).
enum CalcKey : int {
    keyDigit0 = 0, // digits 0..9 are keys 0..9
    keyDecimal = 10,
    keySign = 11,
    keyDivide = 12, // operator code k is key 11 + k
    keyMultiply = 13,
    keySubtract = 14,
    keyAdd = 15,
    keyEquals = 16,
    keyOpenParen = 17,
    keyCloseParen = 18,
    keyClear = 19,
    keyBackspace = 20,
    keyCount = 21,
};

// One pending term of the expression: Valor1 Operador1 Valor2 Operador2.
class clsTermino {
public:
    double Valor1() const { return m_valor1; }
    void setValor1(double dValor) { m_valor1 = dValor; }
    double Valor2() const { return m_valor2; }
    void setValor2(double dValor) { m_valor2 = dValor; }
    uint8_t Operador1() const { return m_operador1; }
    void setOperador1(uint8_t byOperador) { m_operador1 = byOperador; }
    uint8_t Operador2() const { return m_operador2; }
    void setOperador2(uint8_t byOperador) { m_operador2 = byOperador; }

private:
    double m_valor1 = 0;
    double m_valor2 = 0;
    uint8_t m_operador1 = opNone;
    uint8_t m_operador2 = opNone;
};

// What the engine asks of the window that hosts it. Calls arrive in the order the press
// animation needs: a key shown pressed, a pause, the key shown released.
class CalcEngineView {
public:
    virtual ~CalcEngineView() = default;
    virtual void showKey(int key, bool pressed) = 0;
    virtual void pause(int milliseconds) = 0;
    // The window's Display event: running expression, result or error message.
    virtual void display(const QString &text) = 0;
    // The calculation is over (completed "=", Escape on an empty entry, a failure, or a
    // click outside): the window closes.
    virtual void closeWindow() = 0;
};

// The calculator's arithmetic: the state a key sequence builds, with "*" and "/" binding
// tighter than "+" and "-", nested parentheses, and every intermediate result rounded to the
// 15 significant digits of its text form (so 1 / 3 * 3 gives 0.999999999999999, as the
// user sees it on a desk calculator). Numbers are read and written under the regional number
// settings; the separators given here are those the decimal key types and accepts.
class CalcEngine {
public:
    enum Modo : int32_t {
        mcInactivo = 0,
        mcNumero = 2,
        mcOperador = 3,
        mcAbreParentesis = 4,
        mcCierraParentesis = 5,
    };

    // The view is not owned and may be null (headless use); it must outlive the engine.
    explicit CalcEngine(CalcEngineView *view = nullptr);

    QString sDecimalSep() const { return m_decimalSep; }
    void setsDecimalSep(const QString &separator) { m_decimalSep = separator; }
    QString sThousandSep() const { return m_thousandSep; }
    void setsThousandSep(const QString &separator) { m_thousandSep = separator; }

    // The entry as a number (0 when it cannot be read); setting makes it the number's text.
    double prmValor() const;
    void setprmValor(double dValor);
    bool ReturnPress() const { return m_returnPress; }
    bool isClosed() const { return m_closed; }

    // The window's load: shows the entry and replays the key typed in the amount box that
    // opened the calculator ("+", "-", "*", "/", "(" or empty).
    void Start(const QString &prmOperator);

    // One typed character, as the window's keyboard maps it; keypadDecimal tells that the
    // numeric keypad's decimal key produced it.
    void TeclaCaracter(QChar c, bool keypadDecimal = false);
    // A click on the key of that index; showPress repeats the press animation (double click).
    void PulsarTecla(int key, bool showPress);
    // A click outside the window: hands back ValorActual and closes.
    void ClicFuera();

    void TeclaDigito(int digit, bool showPress);
    void TeclaDecimal(bool showPress);
    void TeclaOperador(int key);
    void TeclaLimpiar(int kind);
    void TeclaParentesis(int kind);
    void CambiarSigno();
    void TeclaEscape();

    // State, for the window and for tests.
    Modo iModo() const { return m_modo; }
    QString sEntrada() const { return m_entrada; }
    QString sResultado() const { return m_resultado; }
    double dValorParcial() const { return m_valorParcial; }
    const clsTermino &Termino() const { return m_termino; }
    int parentesisAbiertos() const { return static_cast<int>(m_terminos.size()); }
    QString TextoExpresion() const;
    QString ValorActual();

    static QString SignoOperador(int operador);

private:
    struct UnreadableEntry {};

    QString Calcular(double a, int op, double b);
    // Calcular with the result kept in sResultado and read back; false when it is no number.
    bool calcular(double a, int op, double b, double &result);
    // An operator key: after another operator it replaces that one; otherwise it folds what
    // the precedence allows and waits for its right operand.
    void AplicarOperador(int key, double value);
    void ReemplazarOperador(int key);
    void OperarSumaResta(int key, double value);
    void OperarProductoCociente(int key, double value);
    void Igual();
    void AgregarDigitos(const QString &digits);
    bool AbrirParentesis();
    void CerrarParentesis(double value);
    void BorrarUltimo();
    void MostrarExpresion();
    void TerminarCalculo();
    void AbortarCalculo(const QString &message);

    clsTermino &innermost();
    double entryValue() const; // throws UnreadableEntry
    bool resultIsError() const;
    void resetTerms();

    void showKey(int key, bool pressed);
    void pause(int milliseconds);
    void display(const QString &text);
    void close();

    CalcEngineView *m_view;
    QString m_decimalSep;
    QString m_thousandSep;
    QString m_entrada = QStringLiteral("0");
    QString m_resultado;
    double m_valorParcial = 0;
    clsTermino m_termino;
    std::vector<clsTermino> m_terminos;
    Modo m_modo = mcInactivo;
    bool m_returnPress = false;
    bool m_closed = false;
};

} // namespace calcctl
