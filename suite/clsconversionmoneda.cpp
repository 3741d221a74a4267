/*
 * Looks up exchange rates. TasaCambio and TasaCambioDoble first move the requested date by the
 * company rule in fechaLimite. buscarTasa then tries a direct or inverse quote through
 * BuscarCotizacion and, failing that, a cross rate through a shared quoting currency in
 * tasaCruzada. Every quote comes from ultimaCotizacion, which runs one query for the newest row on
 * or before the limit. Database errors are caught in buscarTasa, so a caller sees only a missing
 * rate: 1 from TasaCambio and 0 from TasaCambioDoble.
 */
#include "clsconversionmoneda.h"

#include "db/connection.h"
#include "db/resultset.h"
#include "vb/conversion.h"
#include "vb/datetime.h"
#include "vb/error.h"

#include <QDate>

#include <array>
#include <cmath>

namespace {

constexpr uint8_t kDiaAnterior = 2;
constexpr uint8_t kFinMesAnterior = 3;

} // namespace

clsConversionMoneda::clsConversionMoneda(db::Connection &connection, uint8_t modoFecha)
    : m_connection(connection), m_modoFecha(modoFecha)
{
}

vb::Date clsConversionMoneda::fechaLimite(vb::Date fecha) const
{
    // 01/01/1900 is the system's empty date: it stands for today.
    QDate day = vb::toQDate(fecha);
    if (day == QDate(1900, 1, 1))
        day = QDate::currentDate();
    // Mode 2 steps back one day. Mode 3 subtracts the day of the month, so 15 March minus 15 days
    // gives the last day of February.
    if (m_modoFecha == kDiaAnterior)
        day = day.addDays(-1);
    else if (m_modoFecha == kFinMesAnterior)
        day = day.addDays(-day.day());
    return vb::fromQDate(day);
}

std::optional<clsConversionMoneda::Cotizacion>
clsConversionMoneda::ultimaCotizacion(int16_t moneda, int16_t cotizaEn, int16_t tipo,
                                      vb::Date fecha)
{
    const std::array<vb::Variant, 4> params{vb::Variant(moneda), vb::Variant(cotizaEn),
                                            vb::Variant(tipo), vb::Variant(fecha)};
    // TOP 1 with a descending date order returns the newest quote not after the limit for this
    // pair and quote type.
    const auto rs = m_connection.openResultset(
        QStringLiteral("SELECT TOP 1 CMoFecha, CMoCompra FROM genCotizacionesMoneda"
                       " WHERE CMoMoneda = ? AND CMoCotizaEn = ? AND CMoTipoCotizacion = ?"
                       " AND CMoFecha <= ? ORDER BY CMoFecha DESC"),
        db::CursorType::ForwardOnly, db::LockType::ReadOnly, params);
    if (rs->eof())
        return std::nullopt;
    return Cotizacion{vb::CDate(rs->value(0)), vb::CDbl(rs->value(1))};
}

std::optional<clsConversionMoneda::Cotizacion>
clsConversionMoneda::BuscarCotizacion(int16_t moneda1, int16_t moneda2, int16_t tipo,
                                      vb::Date fecha)
{
    const auto directa = ultimaCotizacion(moneda1, moneda2, tipo, fecha);
    auto inversa = ultimaCotizacion(moneda2, moneda1, tipo, fecha);
    // The reverse quote gives moneda1 per moneda2, so a value of 4 becomes 0.25 of moneda2 per
    // moneda1.
    if (inversa && inversa->valor != 0)
        inversa->valor = 1.0 / inversa->valor;
    else
        inversa.reset();
    if (inversa && (!directa || inversa->fecha.serial > directa->fecha.serial))
        return inversa;
    return directa;
}

std::optional<double> clsConversionMoneda::tasaCruzada(int16_t origen, int16_t destino,
                                                       int16_t tipo, vb::Date fecha,
                                                       vb::Date &fechaCotizacion)
{
    const std::array<vb::Variant, 2> params{vb::Variant(origen), vb::Variant(destino)};
    const auto rs = m_connection.openResultset(
        QStringLiteral("SELECT MonID, MonCotizaEn FROM genMonedas"
                       " WHERE MonTipo = 1 AND MonCotizaEn IS NOT NULL AND MonID IN (?, ?)"),
        db::CursorType::ForwardOnly, db::LockType::ReadOnly, params);
    // 0 means not found, so a currency missing from genMonedas, or not of type 1, rules out a
    // cross rate.
    int16_t comunOrigen = 0;
    int16_t comunDestino = 0;
    for (; !rs->eof(); rs->moveNext()) {
        const int16_t id = vb::CInt(rs->value(0));
        if (id == origen)
            comunOrigen = vb::CInt(rs->value(1));
        if (id == destino)
            comunDestino = vb::CInt(rs->value(1));
    }
    // Both currencies must be quoted in the same third currency C. With A at 20 in C and B at 5 in
    // C, A to B is 20 / 5 = 4.
    if (comunOrigen == 0 || comunOrigen != comunDestino)
        return std::nullopt;
    const auto a = BuscarCotizacion(origen, comunOrigen, tipo, fecha);
    if (!a)
        return std::nullopt;
    const auto b = BuscarCotizacion(destino, comunOrigen, tipo, fecha);
    if (!b || b->valor == 0)
        return std::nullopt;
    // The reported date is the destination quote's date, whatever the date of the origin quote.
    fechaCotizacion = b->fecha;
    return a->valor / b->valor;
}

std::optional<double> clsConversionMoneda::buscarTasa(int16_t origen, int16_t destino, int16_t tipo,
                                                      vb::Date limite, vb::Date &fechaCotizacion,
                                                      bool &cruzada)
{
    // Set before any lookup, so that every return path, and an exception, leaves a defined date.
    fechaCotizacion = limite;
    cruzada = false;
    try {
        if (const auto cotizacion = BuscarCotizacion(origen, destino, tipo, limite)) {
            fechaCotizacion = cotizacion->fecha;
            return cotizacion->valor;
        }
        // cruzada becomes true before the cross lookup, even if that lookup then finds nothing.
        cruzada = true;
        return tasaCruzada(origen, destino, tipo, limite, fechaCotizacion);
    } catch (const vb::Error &) {
        // The caller only learns of a missing rate through the answer and the date.
        fechaCotizacion = limite;
        return std::nullopt;
    }
}

vb::Currency clsConversionMoneda::TasaCambio(int16_t origen, int16_t destino, int16_t tipo,
                                             vb::Date fecha, vb::Date &fechaCotizacion)
{
    bool cruzada = false;
    const auto tasa
        = buscarTasa(origen, destino, tipo, fechaLimite(fecha), fechaCotizacion, cruzada);
    if (!tasa)
        return vb::CCur(vb::Variant(1));
    // A cross rate is kept with three decimals, rounded half away from zero.
    return vb::CCur(vb::Variant(cruzada ? std::round(*tasa * 1000.0) / 1000.0 : *tasa));
}

double clsConversionMoneda::TasaCambioDoble(int16_t origen, int16_t destino, int16_t tipo,
                                            vb::Date fecha, vb::Date &fechaCotizacion)
{
    bool cruzada = false;
    // With no rate, this gives 0, unlike TasaCambio's 1, and a cross rate stays unrounded here.
    return buscarTasa(origen, destino, tipo, fechaLimite(fecha), fechaCotizacion, cruzada)
        .value_or(0.0);
}
