/*
 * Keeps the state of one journal line being typed: a debit and a credit account, the currencies
 * they bring, and three linked boxes for the typed amount, the exchange rate and the amount in the
 * paired currency. Account changes feed the currency list through AgregarMoneda, QuitarMoneda and
 * BorrarCuenta. SeleccionarMoneda and ObtenerTasaCambio then pick the typed currency, its partner
 * m_otra, the operator and the rate. ConvertirImportes recomputes one box from the other two
 * whenever a box's shown text moves away from its label. LeerValorCuenta and ReglaIncumplida read
 * the finished line.
 */
#include "modelolinea.h"

#include "vb/conversion.h"
#include "vb/error.h"
#include "vb/format.h"

#include <algorithm>
#include <cmath>

namespace journaldoc {

namespace {

// A value shown in `formato` and read back.
double redondear(double valor, const QString &formato)
{
    // Shows the value in `formato` and reads it back, so it is cut to the precision the format
    // displays; an empty format leaves it as it is.
    return formato.isEmpty() ? valor
                             : vb::CDbl(vb::Variant(vb::Format(vb::Variant(valor), formato)));
}

} // namespace

double CajaImporte::Valor() const
{
    // An empty box reads as 0, and a filled one reads at the precision of its own format.
    return valor ? redondear(*valor, formato) : 0;
}

QString CajaImporte::Texto() const
{
    return valor ? vb::CStr(vb::Variant(Valor())) : QString();
}

ModeloLinea::ModeloLinea(int16_t monedaContable, std::function<FormatosMoneda(int16_t)> datoMoneda)
    : m_monedaContable(monedaContable), m_datoMoneda(std::move(datoMoneda))
{
}

FormatosMoneda ModeloLinea::formatos(int16_t moneda) const
{
    return m_datoMoneda ? m_datoMoneda(moneda) : FormatosMoneda{};
}

int16_t ModeloLinea::Seleccionada() const
{
    // A selection index of -1, or one past the list's end, reads as currency 0, meaning none.
    return m_seleccion >= 0 && m_seleccion < static_cast<int>(m_monedas.size())
               ? m_monedas[static_cast<std::size_t>(m_seleccion)]
               : 0;
}

void ModeloLinea::Seleccionar(int16_t moneda)
{
    const auto it = std::find(m_monedas.begin(), m_monedas.end(), moneda);
    m_seleccion = it == m_monedas.end() ? -1 : static_cast<int>(it - m_monedas.begin());
}

void ModeloLinea::AgregarMoneda(int16_t moneda)
{
    // Currency 0 and currencies already listed are ignored.
    if (moneda == 0 || std::find(m_monedas.begin(), m_monedas.end(), moneda) != m_monedas.end())
        return;
    // The selection is kept by currency code and restored afterwards, because the index it held
    // may move.
    const int16_t seleccionada = Seleccionada();
    m_monedas.push_back(moneda);
    // When the first currency listed is a foreign one, the accounting currency joins it, so the
    // line has a pair to convert between.
    if (moneda != m_monedaContable && moneda > 0 && m_monedas.size() == 1)
        m_monedas.push_back(m_monedaContable);
    Seleccionar(seleccionada);
}

void ModeloLinea::QuitarMoneda(int16_t moneda, bool ladoDebe)
{
    const int16_t otra = ladoDebe ? haber.moneda : debe.moneda;
    // A currency still used by the other side stays listed. While the other side uses a different
    // currency, the accounting currency also stays. For example, with debit 2 and credit as the
    // accounting currency, removing 2 removes it.
    const bool quitar = otra != moneda ? moneda != m_monedaContable : otra == 0;
    if (!quitar)
        return;
    const int16_t seleccionada = Seleccionada();
    std::erase(m_monedas, moneda);
    Seleccionar(seleccionada);
}

void ModeloLinea::HabilitarTasaCambio()
{
    // A rate only means something between two currencies; with fewer, the rate and its result
    // boxes are emptied and the operator is cleared.
    const bool habilitada = m_monedas.size() >= 2;
    tasa.habilitada = importeMC.habilitada = habilitada;
    if (habilitada)
        return;
    operador.clear();
    if (MonedaResultadoTC)
        MonedaResultadoTC(m_monedaContable, QString());
    tasa.Limpiar();
    importeMC.Limpiar();
}

bool ModeloLinea::ObtenerTasaCambio()
{
    if (m_monedas.size() < 2 || Seleccionada() == 0)
        return false;
    const int16_t s = Seleccionada();
    int16_t o = m_monedaContable;
    int16_t f = s;
    if (s == m_monedaContable) {
        // When the typed currency is the accounting one, the partner is the debit's foreign
        // currency, or else the credit's.
        o = debe.moneda != m_monedaContable && debe.moneda != 0 ? debe.moneda : haber.moneda;
        f = o;
    }
    // The entry's own rate for the foreign currency comes first. Only when it gives 0 is the
    // general rate between the two currencies asked for, with 1 when there is no such lookup.
    double r = GetTCME ? GetTCME(f) : 0;
    if (r == 0) {
        r = TasaCambio ? TasaCambio(s, o) : 1;
        // A rate below 1 is inverted and applied as a divisor, so 0.25 becomes 4 with "/". A 0
        // rate leaves the operator as it was.
        if (r != 0 && r < 1) {
            r = 1 / r;
            operador = QStringLiteral("/");
        } else if (r >= 1) {
            operador = QStringLiteral("*");
        }
    } else {
        // The entry's own rate is accounting amount over foreign amount: typed in the accounting
        // currency, the foreign amount is the typed one divided by it, and the commit of the
        // line finds the same rate again.
        operador = s == f ? QStringLiteral("*") : QStringLiteral("/");
    }
    tasa.valor = r;
    m_otra = o;
    // The typed box takes the selected currency's format, the result box takes the partner's, and
    // the rate takes the selected currency's rate format.
    importe.formato = formatos(s).importe;
    importeMC.formato = formatos(o).importe;
    tasa.formato = formatos(s).tasa;
    if (o > 0 && MonedaResultadoTC)
        MonedaResultadoTC(o, operador);
    // The new rate is applied to the typed amount through the same path as a typed rate.
    ConvertirImportes(kTasa);
    return true;
}

bool ModeloLinea::ConfirmarMoneda()
{
    if (m_monedas.size() >= 2 && Seleccionada() != 0) {
        // This runs only when the line is not yet paired, or when the user switched to what was
        // the partner currency.
        if (m_otra == 0 || m_otra == Seleccionada()) {
            // Each amount stays with its currency: what was the other amount is now the typed
            // one, or the line would read the old amount in the new currency.
            if (m_otra != 0) {
                std::swap(importe.valor, importeMC.valor);
                std::swap(importe.etiqueta, importeMC.etiqueta);
            }
            ObtenerTasaCambio();
            ConvertirImportes(kTasa);
        }
    } else {
        // With no pair to convert between, the rate boxes are turned off.
        HabilitarTasaCambio();
    }
    return true;
}

void ModeloLinea::SeleccionarMoneda()
{
    // Without a selected currency, any old pairing is dropped before a new one is chosen.
    if (Seleccionada() == 0)
        m_otra = 0;
    if (m_otra != 0)
        return;
    if (m_monedas.empty() || (debe.moneda == 0 && haber.moneda == 0)) {
        HabilitarTasaCambio();
        return;
    }
    const auto extranjera = [this](int16_t m) { return m > 0 && m != m_monedaContable; };
    // A foreign currency on the debit side wins over one on the credit side. Without either, the
    // rate is turned off and the first listed currency is selected.
    if (extranjera(debe.moneda)) {
        Seleccionar(debe.moneda);
        ObtenerTasaCambio();
    } else if (extranjera(haber.moneda)) {
        Seleccionar(haber.moneda);
        ObtenerTasaCambio();
    } else {
        HabilitarTasaCambio();
        m_seleccion = 0;
    }
    // The entry's outstanding difference may now fill the empty amount box.
    OfrecerDiferencia();
}

bool ModeloLinea::PrepararMoneda()
{
    const bool sinMoneda = Seleccionada() == 0;
    if (sinMoneda)
        SeleccionarMoneda();
    // A rate is fetched when none is set, or when an amount is typed but the rate is 0. The result
    // is true when a currency was chosen here or a rate was found.
    if (Seleccionada() != 0
        && (!tasa.TieneValor() || (importe.Valor() != 0 && tasa.Valor() == 0)))
        return ObtenerTasaCambio() || sinMoneda;
    return sinMoneda;
}

void ModeloLinea::IniciarFoco()
{
    // A line already paired keeps the operator its rate was taken with: read the other way, a
    // rate taken as a divisor would multiply the next amount typed.
    if (m_otra == 0)
        operador = QStringLiteral("*");
    HabilitarTasaCambio();
}

void ModeloLinea::CompletarFoco(int caja, bool tecleadoEnImporte)
{
    const int16_t seleccionada = Seleccionada();
    // Formats and labels are refreshed only once the line has an account on either side.
    if (debe.id > 0 || haber.id > 0) {
        if (importeMC.habilitada && caja != 5)
            importeMC.formato = formatos(m_otra).importe;
        if (seleccionada != 0 && !tecleadoEnImporte)
            importe.formato = formatos(seleccionada).importe;
        // A value typed into the amount box is left as typed; otherwise the other boxes are
        // recomputed from it.
        if (!tecleadoEnImporte)
            ConvertirImportes(kImporte);
        if (tasa.habilitada && seleccionada != 0)
            tasa.formato = formatos(seleccionada).tasa;
        // The labels record the text now shown, so the next ConvertirImportes can tell which box
        // changed.
        importe.etiqueta = importe.Texto();
        tasa.etiqueta = tasa.Texto();
        importeMC.etiqueta = importeMC.Texto();
    }
    if (m_otra > 0 && MonedaResultadoTC)
        MonedaResultadoTC(m_otra, operador);
}

void ModeloLinea::BorrarCuenta(bool ladoDebe)
{
    CuentaLinea &lado = ladoDebe ? debe : haber;
    if (lado.moneda > 0)
        QuitarMoneda(lado.moneda, ladoDebe);
    // The side's currency is removed first, following QuitarMoneda's rules, and the side is then
    // reset to an empty account.
    lado = CuentaLinea{};
}

void ModeloLinea::LimpiarLado(bool ladoDebe)
{
    BorrarCuenta(ladoDebe);
    m_otra = 0;
    importe.Limpiar();
    tasa.Limpiar();
    importeMC.Limpiar();
    // Selection is reset only when neither side has an account left; otherwise SeleccionarMoneda
    // reselects from the remaining side.
    if (debe.id == 0 && haber.id == 0)
        m_seleccion = -1;
    SeleccionarMoneda();
}

bool ModeloLinea::ConvertirImportes(Caja cambiada)
{
    const double a = importe.Valor();
    const double t = tasa.Valor();
    const double m = importeMC.Valor();
    // Divisions by 0 leave the value they would give as it was.
    const auto por = [](double x, double y) { return x * y; };
    const auto entre = [](std::optional<double> &destino, double x, double y) {
        if (y != 0)
            destino = x / y;
    };
    switch (cambiada) {
    case kImporte: {
        // An empty label counts as "0", so a box holding 0 counts as unchanged.
        if (importe.etiqueta.isEmpty())
            importe.etiqueta = QStringLiteral("0");
        if (importe.Texto() == importe.etiqueta || !importe.TieneValor() || a == 0)
            break;
        // The old amount is read from the label, and its distance from the new amount is taken as
        // a percentage to four decimals. Going from 100 to 100.5 gives |100·100/100.5 − 100| ≈
        // 0.4975.
        const double anterior = vb::CDbl(vb::Variant(vb::CCur(vb::Variant(importe.etiqueta))));
        const double cambio = std::round(std::fabs(anterior * 100 / a - 100) * 10000) / 10000;
        // A change below 1% keeps the result amount and recomputes the rate. A larger change keeps
        // the rate and recomputes the result amount.
        if (cambio < 1 && m != 0) {
            if (dividir())
                entre(tasa.valor, a, m);
            else
                entre(tasa.valor, m, a);
        } else if (tasa.TieneValor()) {
            if (dividir())
                entre(importeMC.valor, a, t);
            else
                importeMC.valor = por(a, t);
        }
        break;
    }
    case kTasa:
        if (tasa.etiqueta.isEmpty())
            tasa.etiqueta = QStringLiteral("0");
        if (tasa.Texto() == tasa.etiqueta || !tasa.TieneValor())
            break;
        // With no typed amount, a changed rate rebuilds the typed amount from the result amount.
        // Otherwise it rebuilds the result amount.
        if (a == 0) {
            if (m != 0) {
                if (dividir())
                    importe.valor = por(m, t);
                else
                    entre(importe.valor, m, t);
            }
        } else if (dividir()) {
            entre(importeMC.valor, a, t);
        } else {
            importeMC.valor = por(a, t);
        }
        break;
    case kImporteMC:
        if (importeMC.etiqueta.isEmpty())
            importeMC.etiqueta = QStringLiteral("0");
        if (importeMC.Texto() == importeMC.etiqueta)
            break;
        // A changed result amount corrects the rate when an amount is typed. Otherwise it rebuilds
        // the typed amount from the rate.
        if (a != 0) {
            if (dividir())
                entre(tasa.valor, a, m);
            else
                entre(tasa.valor, m, a);
        } else if (tasa.TieneValor()) {
            if (dividir())
                importe.valor = por(m, t);
            else
                entre(importe.valor, m, t);
        }
        break;
    }
    // However it was obtained, the rate is cut to the selected currency's rate precision before
    // the labels are refreshed.
    if (Seleccionada() != 0 && tasa.Valor() != 0)
        tasa.valor = redondear(*tasa.valor, formatos(Seleccionada()).tasa);
    importe.etiqueta = importe.Texto();
    tasa.etiqueta = tasa.Texto();
    importeMC.etiqueta = importeMC.Texto();
    return true;
}

bool ModeloLinea::ImporteValido(double valor)
{
    try {
        // A value is valid when it converts to the Currency type without raising an error.
        vb::CCur(vb::Variant(valor));
        return true;
    } catch (const vb::Error &) {
        return false;
    }
}

bool ModeloLinea::CuentaDuplicada() const
{
    return debe.id == haber.id && debe.proyecto == haber.proyecto
           && debe.departamento == haber.departamento;
}

std::optional<ModeloLinea::Fallo> ModeloLinea::ReglaIncumplida() const
{
    // Rules are checked in this order and only the first one broken is reported. Checking "no
    // account" before the duplicate test keeps two empty sides from counting as the same account.
    if (debe.id >= 1 && haber.id >= 1 && !permitirDosCuentas)
        return Fallo{1, 850, 1};
    if (debe.id == 0 && haber.id == 0)
        return Fallo{1, 851, 1};
    if (CuentaDuplicada())
        return Fallo{1, 852, 1};
    if (!importe.TieneValor())
        return Fallo{3, 851, kImporte + 3};
    if (tasa.habilitada && !tasa.TieneValor())
        return Fallo{4, 851, kTasa + 3};
    return std::nullopt;
}

bool ModeloLinea::ValidateCtrl(int16_t &codigo) const
{
    const std::optional<Fallo> fallo = ReglaIncumplida();
    // codigo is 0 when every rule holds.
    codigo = fallo ? fallo->codigo : 0;
    return !fallo;
}

void ModeloLinea::OfrecerDiferencia()
{
    const CuentaLinea &lado = m_diferenciaAlDebe ? debe : haber;
    if (m_diferencia == 0 || lado.id == 0)
        return;
    // The difference is offered in the accounting currency. That is the typed box when the
    // accounting currency is selected; otherwise it is the result box. Either box is filled only
    // while it is empty.
    if (Seleccionada() == m_monedaContable) {
        if (!importe.TieneValor()) {
            importe.valor = m_diferencia;
            ConvertirImportes(kImporte);
        }
    } else if (!importeMC.TieneValor()) {
        importeMC.valor = m_diferencia;
        ConvertirImportes(kImporteMC);
    }
}

ValorCuenta ModeloLinea::LeerValorCuenta(bool ladoDebe) const
{
    ValorCuenta v;
    v.cuenta = ladoDebe ? debe : haber;
    const int16_t moneda = v.cuenta.moneda;
    // Without a rate, the typed amount is rounded to the account's currency format and no
    // accounting amount or rate is set.
    if (!tasa.habilitada) {
        v.importeMonedaCuenta = redondear(importe.Valor(), formatos(moneda).importe);
        return v;
    }
    const int16_t s = Seleccionada();
    // The accounting amount is the typed box when the accounting currency is selected, and the
    // result box otherwise.
    v.importe = s == m_monedaContable ? importe.Valor() : importeMC.Valor();
    // An account in a currency outside the line's pair is converted through the general rate to
    // the accounting currency. For example, 1000 at a rate of 4 gives 250, and its rate reads back
    // as 1000/250 = 4.
    if (moneda != s && moneda != m_otra) {
        const double r = TasaCambio ? TasaCambio(moneda, m_monedaContable) : 1;
        v.importeMonedaCuenta = r == 0 ? 0 : redondear(v.importe / r, formatos(moneda).importe);
        v.tasa = v.importeMonedaCuenta == 0
                     ? 0
                     : redondear(v.importe / v.importeMonedaCuenta, formatos(moneda).tasa);
    } else {
        v.tasa = tasa.Valor();
        v.importeMonedaCuenta = s != moneda ? importeMC.Valor() : importe.Valor();
    }
    return v;
}

} // namespace journaldoc
