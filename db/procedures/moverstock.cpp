/*
 * Registers, for the embedded engine, a procedure that writes one document's stock movements.
 * kLineas gathers the document's stock-moving lines. kMovimientos turns each line into a delivered
 * row and a pending row and keeps only nonzero quantities. Both run as one statement with the
 * document id, the user and a direction sign bound as ?1 to ?3. The result is the number of
 * movement rows inserted.
 */
#include "moverstock.h"

#include "db/sqlite/procedures.h"
#include "vb/conversion.h"

#include <array>

namespace dbprocedures {

namespace {

// The same movements as the T-SQL body: the delivered part of each stock-moving line (combos as
// their components) at the document's branch, the pending part at branch -1, signed by the
// class's stock sign, negated to undo.
const char *const kMovimientos = R"SQL(
INSERT INTO MovimientosStock (MStFecha, MStComprobante, MStUsuario, MStArticulo, MStVariedad, MStEstado, MStLocal, MStCantidad)
SELECT strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime'), ?1, ?2, Articulo, IFNULL(Variedad, 0), IFNULL(Estado, 0), Local, Cantidad
FROM (
    SELECT ComSucursal AS Local, Articulo, Variedad, Estado, ?3 * Signo * (Cantidad - IFNULL(Falta, 0)) AS Cantidad FROM Lineas
    UNION ALL
    SELECT -1, Articulo, Variedad, CASE WHEN Emitido = 1 THEN 1 ELSE 2 END, ?3 * Signo * Emitido * IFNULL(Falta, 0) FROM Lineas
) WHERE Cantidad <> 0
)SQL";

// Selects the lines of document ?1 whose classification is in stock group 1 or 2 and whose article
// type moves stock. Articles that are not combos come in directly. A combo line comes in once for
// each of its components, with its quantity and its missing part multiplied by the component's
// quantity: 3 combos of 2 units each give 6.
const char *const kLineas = R"SQL(
WITH Lineas AS (
    SELECT c.ComSucursal, a.CArArticulo AS Articulo, a.CArVariedad AS Variedad, a.CArEstado AS Estado,
           a.CArCantidad AS Cantidad, a.CArFalta1 AS Falta, k.CCoSignoStock AS Signo, k.CCoEmitido AS Emitido
    FROM cceComprobantes c
    INNER JOIN cceTipoComprobante t ON c.ComTipo = t.TCoCodigo
    INNER JOIN sisClasificacionComprobante k ON t.TCoClasificacion = k.CCoCodigo
    INNER JOIN ComprobanteArticulo a ON a.CArComprobante = c.ComID
    INNER JOIN Articulo r ON a.CArArticulo = r.ArtID
    INNER JOIN TipoArticulo p ON r.ArtTipo = p.TArID
    WHERE c.ComID = ?1 AND k.CCoGrupoStock IN (1, 2) AND p.TArMueveStock = 1 AND r.ArtEsCombo = 0
    UNION ALL
    SELECT c.ComSucursal, o.ACoArticulo, o.ACoVariedad, a.CArEstado, a.CArCantidad * o.ACoCantidad,
           a.CArFalta1 * o.ACoCantidad, k.CCoSignoStock, k.CCoEmitido
    FROM cceComprobantes c
    INNER JOIN cceTipoComprobante t ON c.ComTipo = t.TCoCodigo
    INNER JOIN sisClasificacionComprobante k ON t.TCoClasificacion = k.CCoCodigo
    INNER JOIN ComprobanteArticulo a ON a.CArComprobante = c.ComID
    INNER JOIN ArticuloCombo o ON a.CArArticulo = o.ACoCombo
    INNER JOIN Articulo r ON o.ACoArticulo = r.ArtID
    INNER JOIN TipoArticulo p ON r.ArtTipo = p.TArID
    WHERE c.ComID = ?1 AND k.CCoGrupoStock IN (1, 2) AND p.TArMueveStock = 1
)
)SQL";

} // namespace

void registrarMoverStockComprobantes()
{
    db::sqlite::registerProcedure(
        QStringLiteral("qv_MoverStockComprobantes"),
        [](db::Backend &backend, const std::vector<vb::Variant> &args) {
            // @ComID, @Usuario, @MoverStock, @HacerLogs, @Deshacer: a missing one is an error,
            // as on the server.
            const int32_t comprobante = vb::CLng(args.at(0));
            const int32_t usuario = vb::CLng(args.at(1));
            vb::CByte(args.at(2));
            vb::CByte(args.at(3));
            // An @Deshacer of 1 gives -1, which reaches every quantity through ?3 and negates it.
            // Any other value keeps the class's stock sign as it is.
            const int32_t sentido = vb::CByte(args.at(4)) == 1 ? -1 : 1;
            const std::array<vb::Variant, 3> params{vb::Variant(comprobante), vb::Variant(usuario),
                                                    vb::Variant(sentido)};
            // kLineas must come first, because its WITH clause defines the Lineas that
            // kMovimientos reads. rowsAffected counts the movement rows that the INSERT wrote.
            return backend
                .run(QString::fromLatin1(kLineas) + QString::fromLatin1(kMovimientos), params)
                ->rowsAffected();
        });
}

} // namespace dbprocedures
