#pragma once

#include "modeloasientos.h"

#include "vb/variant.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace journaldoc {

// One amount box of the line: what it shows, in its format, and the text of its last settled
// value (a box changed when the two differ).
struct CajaImporte {
    std::optional<double> valor; // none: the box shows nothing (and reads as 0)
    QString formato;
    QString etiqueta;
    bool habilitada = true;

    bool TieneValor() const { return valor.has_value(); }
    // The value as the box shows it: formatted and read back.
    double Valor() const;
    QString Texto() const;
    void Limpiar()
    {
        valor.reset();
        etiqueta.clear();
    }
};

// An account of one side of the line.
struct CuentaLinea {
    int32_t id = 0;
    int16_t proyecto = 0;
    int16_t departamento = 0;
    int16_t moneda = 0;
    QString texto;
    QString fechaCerrada;
};

// What the line gives for one side's account.
struct ValorCuenta {
    CuentaLinea cuenta;
    double importeMonedaCuenta = 0;
    double tasa = 0;
    double importe = 0; // in the accounting currency
};

// The line editor's currency, amounts and rate without its widgets: which currency the amount is
// typed in, the other currency, the rate and its operator, and how each value follows the others.
class ModeloLinea {
public:
    enum Caja { kImporte = 1, kTasa = 2, kImporteMC = 3 };

    // The rate already used in the entry for a foreign currency; 0 when none.
    std::function<double(int16_t moneda)> GetTCME;
    // The value of one unit of `de` in `a` on the line's date; 1 when there is no quote.
    std::function<double(int16_t de, int16_t a)> TasaCambio;
    // The other currency's symbol and the operator, for the host's column titles.
    std::function<void(int16_t moneda, const QString &operador)> MonedaResultadoTC;

    ModeloLinea(int16_t monedaContable, std::function<FormatosMoneda(int16_t)> datoMoneda);

    CuentaLinea debe;
    CuentaLinea haber;
    CajaImporte importe;
    CajaImporte tasa;
    CajaImporte importeMC;
    QString operador; // "*": other = amount × rate; "/": other = amount / rate

    const std::vector<int16_t> &Monedas() const { return m_monedas; }
    // The currency the amount is typed in; 0 when none is selected.
    int16_t Seleccionada() const;
    void Seleccionar(int16_t moneda);
    // The line's other currency (the combo's tag); 0 before the line is paired.
    int16_t Otra() const { return m_otra; }

    void AgregarMoneda(int16_t moneda);
    void QuitarMoneda(int16_t moneda, bool ladoDebe);
    void HabilitarTasaCambio();
    // False when the line has no currency pair to take a rate for.
    bool ObtenerTasaCambio();
    // Enter in the currency box or leaving it: a switch to the line's other currency makes it
    // the typed one, the two amounts changing places with their currencies.
    bool ConfirmarMoneda();
    // Pairs a line that has none yet from its accounts' currencies and offers the entry's open
    // difference on it.
    void SeleccionarMoneda();
    // When the currency box or an amount box takes the focus; true when the line had no currency
    // chosen (the amount box then takes the focus) or its rate was taken again.
    bool PrepararMoneda();
    // A focus request into the line starts here: the rate's operator and the rate boxes.
    void IniciarFoco();
    // And ends here, once the box `caja` has the focus (`tecleadoEnImporte`: a character that
    // opened the line was typed over the currency or the amount): the boxes' formats follow
    // the currencies, an amount changed is converted and every box's value counts as settled.
    void CompletarFoco(int caja, bool tecleadoEnImporte);
    // Empties one side's account and gives its currency back.
    void BorrarCuenta(bool ladoDebe);
    // An account label edited after it was found: the side, the pairing and the amounts go, and
    // the other side's account sets the line's currency again.
    void LimpiarLado(bool ladoDebe);
    // Derives the values the user did not type from the box that changed.
    bool ConvertirImportes(Caja cambiada);
    // Whether a value fits the currency type (64-bit fixed point, four decimals).
    static bool ImporteValido(double valor);

    // Both sides may hold an account.
    bool permitirDosCuentas = false;
    // Both sides hold the same account, project and cost centre.
    bool CuentaDuplicada() const;
    // A rule of the line check that fails: the message to show and the box to fix.
    struct Fallo {
        int16_t codigo; // as ValidateCtrl gives it
        int mensaje;    // 850, 851 or 852
        int caja;       // a control number of the line editor: 1 debit account, 4 amount, 5 rate
    };
    // The first rule of the line check that fails; none when the line may be handed over.
    std::optional<Fallo> ReglaIncumplida() const;
    // The silent check: true when the line is complete, else `codigo` tells which rule failed.
    bool ValidateCtrl(int16_t &codigo) const;
    // The entry's open difference and the side a balancing line belongs on.
    void SetDiferencia(bool alDebe, double diferencia)
    {
        m_diferenciaAlDebe = alDebe;
        m_diferencia = diferencia;
    }
    // Offers the open difference on a line whose currency was just chosen: into the box that
    // holds the accounting currency, only when it is empty and the side's account is known.
    void OfrecerDiferencia();
    ValorCuenta LeerValorCuenta(bool ladoDebe) const;

private:
    bool dividir() const { return operador == QLatin1String("/"); }
    FormatosMoneda formatos(int16_t moneda) const;

    int16_t m_monedaContable;
    std::function<FormatosMoneda(int16_t)> m_datoMoneda;
    std::vector<int16_t> m_monedas;
    int m_seleccion = -1;
    int16_t m_otra = 0;
    bool m_diferenciaAlDebe = false;
    double m_diferencia = 0;
};

} // namespace journaldoc
