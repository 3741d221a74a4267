/*
 * Applies or undoes the stock effect of a stored document in two ways. MoverStockComprobante
 * passes the whole document to a database procedure. MoverStockArticulos moves each line through a
 * stock movement object, then rewrites the lines' pending quantities. StockSinDeshacer reads the
 * stock ledger to tell whether this document still has moved stock that has not been undone. All
 * three use the caller's connection.
 */
#include "stock.h"

#include "docmaster/common/parametros.h"
#include "docmaster/common/recursos.h"

#include "db/connection.h"
#include "db/procedures/moverstock.h"
#include "db/resultset.h"
#include "vb/conversion.h"

#include <QStringList>

#include <array>

namespace docmaster {

void MoverStockComprobante(db::Connection &conexion, int32_t idComprobante, uint8_t moverStock,
                           int32_t usuario, bool deshacer)
{
    // The procedure is registered once per process, on the first call, before any EXEC. The
    // static's initialisation is thread-safe by the language rules.
    static const bool registrado = [] {
        dbprocedures::registrarMoverStockComprobantes();
        return true;
    }();
    (void)registrado;
    const QString separador = QStringLiteral(", ");
    // Arguments go in this order as text: document, user, stock mode, the HacerLogs parameter as
    // stored, and 1 or 0 for undo.
    conexion.execute(QStringLiteral("EXEC qv_MoverStockComprobantes ")
                     + QString::number(idComprobante) + separador + QString::number(usuario)
                     + separador + QString::number(moverStock) + separador
                     + vb::CStr(ParametroGeneral(QStringLiteral("HacerLogs"))) + separador
                     + (deshacer ? QStringLiteral("1") : QStringLiteral("0")));
}

bool StockSinDeshacer(db::Connection &conexion, int32_t idComprobante)
{
    // Grouped per article, variety, state and branch: a document that moved 2 in and 2 out of the
    // same group sums to zero and counts as undone.
    const std::array<vb::Variant, 1> id{vb::Variant(idComprobante)};
    // The ledger keeps quantities as floating point: a balance of rounding dust is none.
    auto saldos = conexion.openResultset(
        QStringLiteral("SELECT MStArticulo FROM MovimientosStock WHERE MStComprobante = ? "
                       "GROUP BY MStArticulo, MStVariedad, MStEstado, MStLocal "
                       "HAVING ABS(SUM(MStCantidad)) > 0.00001"),
        db::CursorType::ForwardOnly, db::LockType::ReadOnly, id);
    return !saldos->eof();
}

void MoverStockArticulos(db::Connection &conexion, int32_t idComprobante, int16_t localOrigen,
                         int16_t localDestino, int16_t usuario, bool deshacer)
{
    const QString id = QString::number(idComprobante);
    // Plain articles whose type moves stock, united with the components of combo lines. Each
    // component's quantity is the line quantity times its quantity in the combo, and the
    // component's own type decides whether it moves stock.
    auto filas = conexion.openResultset(
        QStringLiteral("SELECT ComIDEmpresa, CArArticulo, CArVariedad, CArEstado, CArCantidad, "
                       "CArFalta2, CArID")
        + QStringLiteral(" FROM ((cceComprobantes ")
        + QStringLiteral(" INNER JOIN ComprobanteArticulo ON cceComprobantes.ComID = "
                         "ComprobanteArticulo.CArComprobante)")
        + QStringLiteral(
            " INNER JOIN Articulo ON ComprobanteArticulo.CArArticulo = Articulo.ArtID) ")
        + QStringLiteral(" INNER JOIN TipoArticulo ON Articulo.ArtTipo = TipoArticulo.TArID ")
        + QStringLiteral(" WHERE ComID = ") + id
        + QStringLiteral(" AND TArMueveStock = 1 AND ArtEsCombo = 0") + QStringLiteral(" UNION ALL")
        + QStringLiteral(
            " SELECT ComIDEmpresa, ACoArticulo as CArArticulo, ACoVariedad as CArVariedad, "
            "CArEstado, "
            "CArCantidad*ACoCantidad as CArCantidad, CArFalta2*ACoCantidad as CArFalta1, CArID")
        + QStringLiteral(" FROM ((((cceComprobantes")
        + QStringLiteral(" INNER JOIN ComprobanteArticulo ON cceComprobantes.ComID = "
                         "ComprobanteArticulo.CArComprobante)")
        + QStringLiteral(" INNER JOIN ArticuloCombo ON ComprobanteArticulo.CArArticulo = "
                         "ArticuloCombo.ACoCombo)")
        + QStringLiteral(" INNER JOIN Articulo ON ArticuloCombo.ACoArticulo = Articulo.ArtID)")
        + QStringLiteral(" INNER JOIN TipoArticulo ON Articulo.ArtTipo = TipoArticulo.TArID)")
        + QStringLiteral(" WHERE ComID = ") + id + QStringLiteral(" AND TArMueveStock = 1"));
    // Nothing to move, and returning here also avoids building an empty IN () list further down.
    if (filas->eof())
        return;
    QStringList claves;
    {
        // One movement object is reused for every row, with its fields overwritten per row. The
        // company comes from the first row, since every row belongs to the same document.
        auto movimiento = nuevoMovimientoStock();
        movimiento->Conexion = &conexion;
        movimiento->Empresa = vb::CInt(filas->value(QStringLiteral("ComIDEmpresa")));
        movimiento->IDComprobante = idComprobante;
        movimiento->Usuario = usuario;
        const uint8_t hacerLogs
            = vb::CLng(ParametroGeneral(QStringLiteral("HacerLogs"))) == 1 ? 1 : 0;
        for (; !filas->eof(); filas->moveNext()) {
            const double cantidad = vb::CDbl(filas->value(QStringLiteral("CArCantidad")));
            movimiento->Articulo = vb::CLng(filas->value(QStringLiteral("CArArticulo")));
            movimiento->Variedad = vb::CLng(filas->value(QStringLiteral("CArVariedad")));
            movimiento->Estado = vb::CInt(filas->value(QStringLiteral("CArEstado")));
            movimiento->HacerLogs = hacerLogs;
            movimiento->Local = localOrigen;
            movimiento->Cantidad = cantidad;
            // The first argument is 0 at the origin and 1 at the destination when applying, the
            // opposite when undoing, so the two sides always take opposite directions.
            movimiento->Mover(deshacer ? 1 : 0, 0);
            // Undoing takes the goods back out of the destination itself, not out of branch 0.
            movimiento->Local = localDestino;
            // When undoing, the full quantity is set again before the destination move. When
            // applying, that move uses whatever Cantidad holds after the first one, and it is
            // skipped at zero.
            if (deshacer)
                movimiento->Cantidad = cantidad;
            if (movimiento->Cantidad != 0)
                movimiento->Mover(deshacer ? 0 : 1, 0);
            // The line key of each row moved. Combo components repeat their line's key, which only
            // repeats an entry in the IN list.
            claves << QString::number(vb::CLng(filas->value(QStringLiteral("CArID"))));
        }
    }
    filas->close();

    // Reopens only the lines moved above, this time for editing, to bring their pending quantities
    // in line.
    auto lineas = conexion.openResultset(QStringLiteral("Select * From ComprobanteArticulo ")
                                             + QStringLiteral(" WHERE CArComprobante = ") + id
                                             + QStringLiteral(" AND CArID IN (")
                                             + claves.join(QLatin1Char(',')) + QLatin1Char(')'),
                                         db::CursorType::Dynamic, db::LockType::Values);
    for (; !lineas->eof(); lineas->moveNext()) {
        const vb::Variant cantidad = lineas->value(QStringLiteral("CArCantidad"));
        // A side whose branch is 0 never changes. When undoing, a side changes unless its pending
        // quantity equals the line quantity; when applying, unless it is already 0. Scaled
        // currency values are compared exactly.
        const auto cambia = [&](int16_t local, const char *columna) {
            if (local == 0)
                return false;
            const vb::Currency falta = vb::CCur(lineas->value(QString::fromLatin1(columna)));
            return deshacer ? falta.scaled != vb::CCur(cantidad).scaled : falta.scaled != 0;
        };
        // Lines already at the target on every moving side are skipped without an edit.
        if (!cambia(localOrigen, "CArFalta1") && !cambia(localDestino, "CArFalta2"))
            continue;
        lineas->edit();
        // Undoing makes the whole quantity pending again (for example 2 for a line of 2); applying
        // leaves nothing pending.
        const vb::Variant nuevo = deshacer ? cantidad : vb::Variant(vb::Currency{0});
        if (localOrigen != 0)
            lineas->setValue(QStringLiteral("CArFalta1"), nuevo);
        if (localDestino != 0)
            lineas->setValue(QStringLiteral("CArFalta2"), nuevo);
        lineas->update();
    }
    lineas->close();
}

} // namespace docmaster
