/*
 * Reads the currencies of type 1 from genMonedas into a vector and answers lookups by id through
 * `buscar`, which keeps the index of the last match in `m_ultima` so repeated questions about one
 * currency skip the scan. `DatoMoneda`, `Formatos` and `Simbolos` all read that vector; the vector
 * is never empty, so `buscar` can always index it.
 */
#include "monedasasientos.h"

#include "db/connection.h"
#include "db/resultset.h"
#include "vb/conversion.h"

namespace journaldoc {

void MonedasAsientos::CargarMonedas(db::Connection &conexion)
{
    std::vector<Moneda> monedas;
    auto rs = conexion.openResultset(QStringLiteral("Select * From genMonedas Where MonTipo = 1 "));
    for (; !rs->eof(); rs->moveNext()) {
        Moneda m;
        m.id = vb::CInt(rs->value(QStringLiteral("MonID")));
        m.simbolo = vb::CStr(rs->value(QStringLiteral("MonSimbolo"))).trimmed();
        m.formatos.simbolo = m.simbolo;
        const vb::Variant cotizaEn = rs->value(QStringLiteral("MonCotizaEn"));
        // A null quote currency is stored as 0.
        m.cotizaEn = cotizaEn.isNull() ? 0 : vb::CInt(cotizaEn);
        const vb::Variant importe = rs->value(QStringLiteral("MonRedondeo"));
        // When the format column is null, the format keeps whatever `FormatosMoneda` starts with.
        if (!importe.isNull())
            m.formatos.importe = vb::CStr(importe).trimmed();
        const vb::Variant tasa = rs->value(QStringLiteral("MonFormatoCotizacion"));
        if (!tasa.isNull())
            m.formatos.tasa = vb::CStr(tasa).trimmed();
        monedas.push_back(m);
    }
    // An empty table still leaves one blank entry, so `m_monedas[m_ultima]` in `buscar` stays in
    // range.
    if (monedas.empty())
        monedas.push_back(Moneda{});
    m_monedas = std::move(monedas);
    // The old index could point past the new vector, so the cache starts over at the first entry.
    m_ultima = 0;
}

const MonedasAsientos::Moneda &MonedasAsientos::buscar(int16_t moneda) const
{
    if (moneda == 0)
        moneda = m_monedaContable;
    // When no entry matches, `m_ultima` is left as it was, so an unknown id answers the currency
    // found last.
    if (m_monedas[m_ultima].id != moneda) {
        for (std::size_t i = 0; i < m_monedas.size(); ++i) {
            if (m_monedas[i].id == moneda) {
                m_ultima = i;
                break;
            }
        }
    }
    return m_monedas[m_ultima];
}

vb::Variant MonedasAsientos::DatoMoneda(int16_t moneda, int32_t dato) const
{
    const Moneda &m = buscar(moneda);
    switch (dato) {
    case kID:
        return vb::Variant(m.id);
    case kSimbolo:
        return vb::Variant(m.simbolo);
    case kCotizaEn:
        return vb::Variant(m.cotizaEn);
    case kFormatoImporte:
        return vb::Variant(m.formatos.importe);
    case kFormatoCotizacion:
        return vb::Variant(m.formatos.tasa);
    default:
        return {};
    }
}

FormatosMoneda MonedasAsientos::Formatos(int16_t moneda) const
{
    return buscar(moneda).formatos;
}

std::vector<QString> MonedasAsientos::Simbolos() const
{
    std::vector<QString> simbolos;
    // Blank symbols, such as the placeholder entry's, are left out.
    for (const Moneda &m : m_monedas)
        if (!m.simbolo.isEmpty())
            simbolos.push_back(m.simbolo);
    return simbolos;
}

} // namespace journaldoc
