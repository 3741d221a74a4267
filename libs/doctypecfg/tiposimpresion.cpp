/*
 * Lists a branch's document types that have a configuration row there and whose classification
 * moves stock in some group or is 8. It reads them with a forward-only, read-only query.
 */
#include "tiposimpresion.h"

#include "columnas.h"

#include "db/connection.h"
#include "db/resultset.h"

namespace doctypecfg {

std::vector<TipoImpresion> TiposConImpresora(db::Connection &conexion, int32_t sucursal,
                                             bool soloEmitidos)
{
    QString sql = QStringLiteral(
        "Select TCoNombre, TCoCodigo From ((cceTipoComprobante "
        "INNER JOIN TipoComprobanteValores On cceTipoComprobante.TCoCodigo = "
        "TipoComprobanteValores.TCVTipoComprobante) "
        "INNER JOIN sisClasificacionComprobante On cceTipoComprobante.TCoClasificacion = "
        "sisClasificacionComprobante.CCoCodigo) "
        " Where TCVSucursal = ? And (CCoGrupoStock <> 0 OR TCoClasificacion = 8)");
    // Appended to the Where clause, so only classifications with CCoEmitido 1 remain.
    if (soloEmitidos)
        sql += QStringLiteral(" And CCoEmitido = 1");
    // The branch fills the statement's single ? placeholder.
    const vb::Variant parametro(sucursal);
    auto rs = conexion.openResultset(sql, db::CursorType::ForwardOnly, db::LockType::ReadOnly,
                                     {&parametro, 1});
    std::vector<TipoImpresion> tipos;
    for (; !rs->eof(); rs->moveNext())
        tipos.push_back({enteroColumna(*rs, QStringLiteral("TCoCodigo")),
                         textoColumna(*rs, QStringLiteral("TCoNombre"))});
    return tipos;
}

} // namespace doctypecfg
