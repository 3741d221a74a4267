#pragma once

#include "db/connection.h"

#include <QString>

// The demo company without its documents, for tests that write documents of their own and look
// at everything the document tables hold (counts, keys, the next number): the demo's documents,
// their lines, references, credits, payments and relations go, and the document counter and the
// types' number counters start again. The demo's document types stay.
namespace common {

inline void QuitarDocumentosDemo(db::Connection &conexion)
{
    for (const char *tabla :
         {"cceComprobantePago", "Creditos", "RelacionDocs", "ComprobanteNumeroSerie",
          "ComprobanteArticuloMemo", "ComprobanteArticulo", "cceComprobanteCuenta",
          "cceReferencias", "Traslados", "Procesos", "cceComprobantes"})
        conexion.execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(tabla)));
    conexion.execute(QStringLiteral(
        "UPDATE genAutonumerico SET AutContador = 0 WHERE AutTabla = 'cceComprobantes'"));
    conexion.execute(QStringLiteral(
        "UPDATE TipoComprobanteValores SET TCVNumero = 0 WHERE TCVNumero IS NOT NULL"));
}

} // namespace common
