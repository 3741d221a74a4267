#pragma once

#include "common/conversionmoneda.h"

#include <optional>

namespace db {
class Connection;
}

// The suite's currency-conversion component: exchange rates from the quote table
// genCotizacionesMoneda, directly, inversely or across a currency both are quoted in (genMonedas).
class clsConversionMoneda : public common::ConversionMoneda {
public:
    // `connection` must outlive the component. `modoFecha` is the company's quote-date rule
    // (EmpFechaCotizacion): 2 the day before, 3 the last day of the previous month, else the date.
    clsConversionMoneda(db::Connection &connection, uint8_t modoFecha);

    vb::Currency TasaCambio(int16_t origen, int16_t destino, int16_t tipo, vb::Date fecha,
                            vb::Date &fechaCotizacion) override;
    double TasaCambioDoble(int16_t origen, int16_t destino, int16_t tipo, vb::Date fecha,
                           vb::Date &fechaCotizacion) override;

    struct Cotizacion {
        vb::Date fecha;
        double valor; // units of the second currency for one unit of the first
    };
    // The latest quote on or before `fecha` of `moneda1` in `moneda2`, or the inverse of the latest
    // of `moneda2` in `moneda1`: the more recent wins, the direct one on equal dates. An inverse
    // quote of 0 has no inverse and is passed over.
    std::optional<Cotizacion> BuscarCotizacion(int16_t moneda1, int16_t moneda2, int16_t tipo,
                                               vb::Date fecha);

private:
    vb::Date fechaLimite(vb::Date fecha) const;
    std::optional<Cotizacion> ultimaCotizacion(int16_t moneda, int16_t cotizaEn, int16_t tipo,
                                               vb::Date fecha);
    std::optional<double> tasaCruzada(int16_t origen, int16_t destino, int16_t tipo, vb::Date fecha,
                                      vb::Date &fechaCotizacion);
    // A direct or inverse quote, else the cross rate; `cruzada` tells which. None when neither
    // exists or the database fails.
    std::optional<double> buscarTasa(int16_t origen, int16_t destino, int16_t tipo, vb::Date limite,
                                     vb::Date &fechaCotizacion, bool &cruzada);

    db::Connection &m_connection;
    uint8_t m_modoFecha;
};
