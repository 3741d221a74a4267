#pragma once

#include "vb/variant.h"

#include <cstdint>
#include <functional>

namespace journaldoc {

class DocumentoEdicion;
class HostAsientos;
class ModeloAsientos;
class MonedasAsientos;

// The edit menu's "Unificar Tasa de Cambio": one rate, asked of the user, for every line of the
// stored entry under the cursor in the currency of the line under the cursor, saved at once.
// "A la moneda de la cuenta" keeps each line's amount in its account's currency, "a la moneda de
// la contabilidad" its amount in the accounting currency.
class TasaUnificada {
public:
    // All outlive the object; `documento` re-reads the saved entry into the grid.
    TasaUnificada(HostAsientos &host, ModeloAsientos &grilla, DocumentoEdicion &documento,
                  const MonedasAsientos &monedas);

    // The stored quote of currency `de` in currency `a` on `fecha`; 1 when there is none. Reads
    // the company's quote type and date rule on the shared connection unless replaced.
    std::function<double(int16_t de, int16_t a, vb::Date fecha)> tasaCambio;

    // The two menu items: proposes the quote of the entry's date, asks the user for the rate
    // and applies it. Shows its own messages and errors.
    void PedirTasaUnificada(bool aMonedaCuenta);
    // Applies `tasa` to the lines in `moneda` of the current entry and saves it; nothing happens
    // with fewer than two such lines. A rate above 1 is accounting-currency units per unit of
    // `moneda`, one of 1 or less the other way round; 0 or less is refused with a message.
    // Errors reach the caller.
    void AplicarTasaUnificada(bool aMonedaCuenta, double tasa, int16_t moneda);

private:
    int mensaje(int numero, int estilo);

    HostAsientos &m_host;
    ModeloAsientos &m_grilla;
    DocumentoEdicion &m_doc;
    const MonedasAsientos &m_monedas;
};

} // namespace journaldoc
