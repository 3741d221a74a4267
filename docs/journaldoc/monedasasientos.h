#pragma once

#include "modeloasientos.h"

#include "vb/variant.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace db {
class Connection;
}

namespace journaldoc {

// The company's currencies as the document shows them: symbol, the currency each is quoted in
// and its amount and rate formats, read once when the document starts.
class MonedasAsientos {
public:
    // The fields DatoMoneda answers.
    enum Dato : int32_t { kID = 1, kSimbolo = 2, kCotizaEn = 3, kFormatoImporte = 4,
                          kFormatoCotizacion = 5 };

    explicit MonedasAsientos(int16_t monedaContable = 0) : m_monedaContable(monedaContable) {}

    void setMonedaContable(int16_t moneda) { m_monedaContable = moneda; }
    // Reads the currencies; errors reach the caller.
    void CargarMonedas(db::Connection &conexion);
    // Field `dato` of currency `moneda` (0 the accounting currency); empty for another field.
    // An unknown currency answers the currency found last (blank before any was read).
    vb::Variant DatoMoneda(int16_t moneda, int32_t dato) const;
    FormatosMoneda Formatos(int16_t moneda) const;
    // The symbols of the currencies read.
    std::vector<QString> Simbolos() const;

private:
    struct Moneda {
        int16_t id = 0;
        QString simbolo;
        int16_t cotizaEn = 0;
        FormatosMoneda formatos;
    };
    const Moneda &buscar(int16_t moneda) const;

    int16_t m_monedaContable;
    std::vector<Moneda> m_monedas{Moneda{}};
    mutable std::size_t m_ultima = 0;
};

} // namespace journaldoc
