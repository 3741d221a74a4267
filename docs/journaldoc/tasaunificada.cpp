#include "tasaunificada.h"

#include "edicionasientos.h"
#include "hostasientos.h"
#include "modeloasientos.h"
#include "monedasasientos.h"

#include "calcctl/numbertext.h"
#include "common/languagetext.h"
#include "suite/clsconversionmoneda.h"
#include "vb/conversion.h"
#include "vb/datetime.h"
#include "vb/error.h"
#include "vb/format.h"

#include <QStringList>

#include <algorithm>
#include <vector>

namespace journaldoc {

namespace {

constexpr int kEstiloAviso = 48;
// The language section has no text for this refusal.
const QString kTasaNoPositiva = QStringLiteral("La tasa de cambio debe ser mayor que cero.");

// A value as the user sees it in `formato`, read back: the amounts stored are the ones shown.
double comoSeMuestra(double valor, const QString &formato)
{
    return vb::CDbl(vb::Variant(vb::Format(vb::Variant(valor), formato)));
}

// A line of the entry in the chosen currency and the amounts it is to be stored with.
struct LineaNueva {
    ClaveRenglon clave;
    double importe = 0;       // accounting currency
    double importeCuenta = 0; // the account's currency
};

// Whether the debit and credit totals of the lines read alike in the accounting amount format.
bool balancea(const std::vector<common::AsientoLinea> &lineas, const QString &formato)
{
    double debe = 0;
    double haber = 0;
    for (const common::AsientoLinea &l : lineas)
        (l.Debe ? debe : haber) += l.Importe;
    return vb::Format(vb::Variant(debe), formato) == vb::Format(vb::Variant(haber), formato);
}

} // namespace

TasaUnificada::TasaUnificada(HostAsientos &host, ModeloAsientos &grilla,
                             DocumentoEdicion &documento, const MonedasAsientos &monedas)
    : m_host(host), m_grilla(grilla), m_doc(documento), m_monedas(monedas)
{
    tasaCambio = [&host](int16_t de, int16_t a, vb::Date fecha) {
        const ConfiguracionAsientos &cfg = host.Configuracion();
        clsConversionMoneda conversion(host.Conexion(), cfg.modoFechaCotizacion);
        vb::Date fechaCotizacion;
        // At full precision: a quote stored the other way round, cut to four decimals and
        // inverted back, would offer 38.462 for a quote of 38.48.
        const double tasa
            = conversion.TasaCambioDoble(de, a, cfg.tipoCotizacion, fecha, fechaCotizacion);
        return tasa > 0 ? tasa : 1.0;
    };
}

int TasaUnificada::mensaje(int numero, int estilo)
{
    return m_host.Dialogos().MsgInfo(m_host.Texto(numero), estilo, m_host.Texto(0));
}

void TasaUnificada::PedirTasaUnificada(bool aMonedaCuenta)
{
    try {
        m_grilla.CargarAsientoActual();
        ClaveRenglon clave;
        m_grilla.LeerClaveLinea(m_grilla.Row(), clave);
        const int16_t moneda = clave.moneda;
        const int16_t contable = m_host.Configuracion().monedaContable;
        const vb::Date fecha = m_grilla.Actual().fecha;
        double propuesta = aMonedaCuenta ? tasaCambio(contable, moneda, fecha)
                                         : tasaCambio(moneda, contable, fecha);
        // Offered the way a rate above 1 reads: accounting units per unit of the currency.
        if (propuesta <= 0)
            propuesta = 1;
        else if (propuesta < 1)
            propuesta = 1 / propuesta;
        const QString formatoTasa = m_monedas.Formatos(moneda).tasa;
        propuesta = comoSeMuestra(propuesta, formatoTasa);
        // The amount box reads its default with a point for decimals, whatever the locale, and
        // shows the decimal places written: those of the rate format.
        QString defecto = QStringLiteral("calcctl:")
            + QString::number(propuesta, 'f', calcctl::patternDecimals(formatoTasa));
        const QString respuesta
            = m_host.Dialogos().MsgInPut(m_host.Texto(111), m_host.Texto(112), &defecto, -1, -1);
        if (respuesta.isEmpty())
            return;
        const double tasa = comoSeMuestra(vb::CDbl(vb::Variant(respuesta)), formatoTasa);
        AplicarTasaUnificada(aMonedaCuenta, tasa, moneda);
        m_grilla.LimpiarAsientoActual();
    } catch (const vb::Error &e) {
        common::MostrarError(m_host.Dialogos(), m_host.Texto(934), e, QString(), m_host.Texto(0));
    }
}

void TasaUnificada::AplicarTasaUnificada(bool aMonedaCuenta, double tasa, int16_t moneda)
{
    // A rate of 0 would divide by zero or zero the amounts; a negative one flips their sides.
    if (tasa <= 0) {
        m_host.Dialogos().MsgInfo(kTasaNoPositiva, kEstiloAviso, m_host.Texto(0));
        return;
    }
    const int16_t contable = m_host.Configuracion().monedaContable;
    // Accounting-currency lines carry no rate: "unifying" them would rewrite their amounts.
    if (moneda <= 0 || moneda == contable)
        return;
    const AsientoActual actual = m_grilla.Actual();
    const QString formatoContable = m_monedas.Formatos(contable).importe;
    const bool multiplica = tasa > 1;
    std::vector<LineaNueva> nuevas;
    for (int r = actual.filaCabezal + 1; r >= 1 && r < m_grilla.Rows(); ++r) {
        if (NumeroDato(m_grilla.Dato(r, kColCuenta)) != actual.id)
            break;
        LineaNueva l;
        m_grilla.LeerClaveLinea(r, l.clave);
        if (l.clave.moneda != moneda)
            continue;
        if (aMonedaCuenta) {
            const double importeCuenta = NumeroDato(m_grilla.Dato(r, kColImporteME));
            l.importe = comoSeMuestra(multiplica ? importeCuenta * tasa : importeCuenta / tasa,
                                      formatoContable);
        } else {
            const bool debe = !m_grilla.Texto(r, kColCuenta).isEmpty();
            l.importe = vb::CDbl(vb::Variant(m_grilla.Texto(r, debe ? kColDebe : kColHaber)));
        }
        l.importeCuenta = multiplica ? l.importe / tasa : l.importe * tasa;
        nuevas.push_back(l);
    }
    if (nuevas.size() < 2)
        return;

    auto asientos = m_host.NuevoAsientos();
    asientos->Cargar(actual.id);
    if (!MismoSello(asientos->Asiento().Cabecera.FechaModificado, actual.fechaModificado)) {
        mensaje(820, kEstiloAviso);
        return;
    }
    std::vector<common::AsientoLinea> &lineas = asientos->Asiento().Lineas;
    QStringList cuentas;
    for (const LineaNueva &n : nuevas) {
        const auto guardada = std::find_if(lineas.begin(), lineas.end(), [&](const auto &l) {
            return l.Cuenta == n.clave.cuenta && l.Proyecto == n.clave.proyecto
                   && l.Departamento == n.clave.departamento;
        });
        if (guardada == lineas.end())
            throw vb::Error(common::errasientos::kDatosInvalidos,
                            QStringLiteral("Una línea del asiento ya no está guardada."),
                            QStringLiteral("vymIngAsiento"));
        guardada->Importe = n.importe;
        guardada->ImporteMonedaCuenta = n.importeCuenta;
        cuentas << QString::number(n.clave.cuenta);
    }
    if (asientos->HayCuentasCerradasEn(actual.fecha, cuentas.join(QLatin1Char(',')))) {
        mensaje(831, kEstiloAviso);
        return;
    }
    // A common rate may leave the entry off balance: it is kept as an entry that does not balance,
    // whose difference row then shows what is missing.
    common::AsientoCabecera &cabecera = asientos->Asiento().Cabecera;
    if (!balancea(lineas, formatoContable)) {
        if (cabecera.Estado != common::kAsientoInconcluso) {
            cabecera.Estado = common::kAsientoInconcluso;
            cabecera.FechaEstado = vb::Now();
        }
        cabecera.Verificado = 0;
    }
    if (asientos->GrabarAsiento() > 0) {
        m_grilla.QuitarFilasAsiento(actual.id);
        m_doc.RecargarAsiento(actual.id, actual.filaCabezal);
    }
}

} // namespace journaldoc
