/*
 * Posts the stock movements a relation causes for one document line, and finds which lines are
 * combos. MoverStockLinea sets up one movement object at branch -1 without logs. It then calls
 * Mover once for a plain article, or once per stock-moving component of a combo, reusing the
 * object each time. The two list helpers work together: the list is built once per document, and
 * each line's article is tested against it to choose the combo path.
 */
#include "stocklinea.h"

#include "docmaster/common/recursos.h"

#include "db/connection.h"
#include "db/resultset.h"
#include "vb/conversion.h"

#include <QStringList>

namespace docmaster {

void MoverStockLinea(db::Connection &conexion, int32_t empresa, uint8_t emitido, int16_t signo,
                     int32_t articulo, int16_t variedad, double cantidad, bool combo)
{
    const int16_t estado = emitido == 1 ? 1 : 2;
    // Received documents turn the sign, and only the sign decides the direction. A received
    // document passed -1 gives sentido 1 and direction 1; a sign of 0 gives direction 0.
    const int16_t sentido = emitido == 1 ? signo : static_cast<int16_t>(-signo);
    auto movimiento = nuevoMovimientoStock();
    movimiento->Conexion = &conexion;
    movimiento->Empresa = static_cast<int16_t>(empresa);
    movimiento->Local = -1;
    movimiento->HacerLogs = 0;
    movimiento->Estado = estado;
    const uint8_t direccion = sentido > 0 ? 1 : 0;
    if (!combo) {
        movimiento->Articulo = articulo;
        movimiento->Variedad = variedad;
        movimiento->Cantidad = cantidad;
        movimiento->Mover(direccion, 0);
        return;
    }
    // Only components whose article type moves stock are read. The combo article itself is never
    // moved, and a combo with no such components moves nothing.
    auto componentes = conexion.openResultset(
        QStringLiteral(
            "SELECT ACoArticulo, ACoVariedad, ACoCantidad  FROM ((ArticuloCombo"
            " INNER JOIN Articulo ON ArticuloCombo.ACoArticulo = Articulo.ArtID)"
            " INNER JOIN TipoArticulo ON Articulo.ArtTipo = TipoArticulo.TArID) WHERE ACoCombo = ")
        + QString::number(articulo) + QStringLiteral(" AND TArMueveStock = 1"));
    for (; !componentes->eof(); componentes->moveNext()) {
        movimiento->Articulo = vb::CLng(componentes->value(0));
        movimiento->Variedad = vb::CLng(componentes->value(1));
        // Each component moves its per-combo quantity times the line's, so 2 per combo for 3
        // combos moves 6.
        movimiento->Cantidad = vb::CDbl(componentes->value(2)) * cantidad;
        movimiento->Mover(direccion, 0);
    }
}

QString CombosDelDocumento(db::Connection &conexion, int32_t doc)
{
    auto filas = conexion.openResultset(
        QStringLiteral("SELECT DISTINCT(ACoCombo) FROM ArticuloCombo WHERE ACoCombo IN "
                       "(Select CArArticulo FROM ComprobanteArticulo WHERE CArComprobante = ")
        + QString::number(doc) + QLatin1Char(')'));
    QStringList combos;
    for (; !filas->eof(); filas->moveNext())
        combos << QString::number(vb::CLng(filas->value(0)));
    return combos.join(QLatin1Char(','));
}

bool EstaEnLista(const QString &lista, int32_t valor)
{
    // Wrapping both sides in commas matches whole elements only. In the list 5,112 the value 12 is
    // not found, because ",5,112," lacks ",12,". An empty list finds nothing.
    return (QLatin1Char(',') + lista + QLatin1Char(','))
        .contains(QLatin1Char(',') + QString::number(valor) + QLatin1Char(','));
}

} // namespace docmaster
