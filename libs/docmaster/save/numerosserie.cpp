/*
 * Replaces a document's serial-number rows: it deletes every row of the document, then inserts one
 * row per piece of each line's text.
 */
#include "numerosserie.h"

#include "docmaster/records/lineas.h"

#include "db/connection.h"

#include <array>

namespace docmaster {

void GrabarSeriesComprobante(db::Connection &conexion, int32_t comprobante,
                             const std::vector<SeriesLinea> &numeros)
{
    // Deleting first means lines that were removed or emptied keep no old rows.
    conexion.execute(QStringLiteral("DELETE ComprobanteNumeroSerie WHERE CNSComprobante = ")
                     + QString::number(comprobante));
    for (const SeriesLinea &linea : numeros) {
        // A line with empty text inserts nothing, while empty pieces inside non-empty text are
        // still inserted.
        if (linea.second.isEmpty())
            continue;
        for (const QString &pieza : linea.second.split(clsDKeySeries::kSeparador)) {
            // Bound: a serial number may hold quotes.
            const std::array<vb::Variant, 3> valores{
                vb::Variant(comprobante), vb::Variant(linea.first), vb::Variant(pieza.trimmed())};
            conexion.execute(
                QStringLiteral("INSERT INTO ComprobanteNumeroSerie (CNSComprobante, CNSId, "
                               "CNSNumeroSerie) VALUES (?, ?, ?)"),
                valores);
        }
    }
}

} // namespace docmaster
