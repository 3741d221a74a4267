#pragma once

#include "vb/variant.h"

#include <cstdint>

namespace common {

// The suite's currency-conversion component (clsConversionMoneda) as the system's components
// call it. An instance is bound to one connection and the company's quote-date rule.
class ConversionMoneda {
public:
    virtual ~ConversionMoneda() = default;

    // Units of `destino` for one unit of `origen` on `fecha` for the quote type `tipo`: the
    // latest direct or inverse quote on or before the (rule-adjusted) date, else the cross rate
    // through a currency both are quoted in (rounded to three decimals), else 1. `fechaCotizacion`
    // receives the date of the quote used, or the adjusted date when there was none.
    virtual vb::Currency TasaCambio(int16_t origen, int16_t destino, int16_t tipo, vb::Date fecha,
                                    vb::Date &fechaCotizacion)
        = 0;
    // The same rate unrounded: the quote as stored, its exact inverse and the exact cross rate;
    // 0 when no rate was found (the date as above).
    virtual double TasaCambioDoble(int16_t origen, int16_t destino, int16_t tipo, vb::Date fecha,
                                   vb::Date &fechaCotizacion)
        = 0;
};

} // namespace common
