// Removing a relation: the quantities it carried go back to the lines of both documents.

#include "clsfunciones.h"
#include "pendientes.h"
#include "relacion.h"
#include "stocklinea.h"

#include "docmaster/common/rutinas.h"
#include "docmaster/validation/mensajes.h"

#include "db/connection.h"
#include "db/owntransaction.h"
#include "db/resultset.h"
#include "vb/conversion.h"
#include "vb/datetime.h"
#include "vb/error.h"
#include "vb/format.h"

#include <QStringList>

#include <cstdlib>
#include <memory>

namespace docmaster {

namespace {

using vb::Currency;

struct Rechazo {
    int32_t codigo;
};

Currency columna(const db::Resultset &fila, const char *nombre)
{
    return vb::CCur(fila.value(QString::fromLatin1(nombre)));
}

Currency llevado(const db::Resultset &fila, const char *falta)
{
    return Currency{columna(fila, "CArCantidad").scaled - columna(fila, falta).scaled};
}

void eliminarPagosRelacion(db::Connection &con, int32_t d1, int32_t d2)
{
    const QString a = QString::number(d1);
    const QString b = QString::number(d2);
    auto pagos = con.openResultset(
        QStringLiteral("Select * From cceComprobantePago  Where ( (CPaComprobante = ") + a
            + QStringLiteral(" AND CPaReciboNota = ") + b
            + QStringLiteral(") OR (CPaComprobante = ") + b
            + QStringLiteral(" AND CPaReciboNota = ") + a + QStringLiteral(")) And CPaCuota = 0"),
        db::CursorType::Dynamic, db::LockType::Values);
    const bool habia = !pagos->eof();
    for (; !pagos->eof(); pagos->moveNext())
        pagos->deleteRow();
    pagos->close();
    if (!habia)
        return;
    auto docs = con.openResultset(QStringLiteral("Select * From cceComprobantes WHERE ComID IN (")
                                      + a + QLatin1Char(',') + b + QLatin1Char(')'),
                                  db::CursorType::Dynamic, db::LockType::Values);
    for (; !docs->eof(); docs->moveNext()) {
        docs->edit();
        docs->setValue(QStringLiteral("ComSaldoCero"), vb::Variant::null());
        docs->setValue(QStringLiteral("ComFechaModificacion"), vb::Variant(vb::Now()));
        docs->update();
    }
}

} // namespace

// Rechazo is thrown only before the transaction opens, so a refusal writes nothing; the handler
// turns its code into the message text in Error and answers 0.
uint8_t clsFunciones::EliminarRelacion(int32_t doc1, int32_t doc2, const QString &articulos,
                                       const QString &nivel, uint8_t mapearErrores)
{
    const bool mapear = mapearErrores == 1;
    m_error.clear();
    std::unique_ptr<db::OwnTransaction> transaccion;
    bool dentro = false;
    try {
        db::Connection &con = conexion();
        uint8_t g1 = 0, g2 = 0, e1 = 0, e2 = 0;
        int16_t s1 = 0, s2 = 0;
        int32_t empresa = 0;
        // Format pattern used to compare line amounts; it stays at this default when doc1's
        // currency has no MonRedondeo.
        QString patron = QStringLiteral("0,00");
        bool mismaMoneda = false;
        {
            // One row per document with its count of article lines; the LEFT OUTER JOIN keeps a
            // document with no lines, whose count is 0.
            auto docs = con.openResultset(
                QStringLiteral(
                    "Select ComID, ComIDEmpresa, ComSucursal, ComFecha, ComMoneda, CCoGrupoStock, "
                    "CCoSignoStock, "
                    "CCoEmitido, COUNT(CArComprobante) as QArticulos, MonRedondeo  FROM "
                    "((((cceComprobantes  INNER "
                    "JOIN cceTipoComprobante ON cceComprobantes.ComTipo = "
                    "cceTipoComprobante.TCoCodigo) INNER JOIN "
                    "sisClasificacionComprobante ON cceTipoComprobante.TCoClasificacion = "
                    "sisClasificacionComprobante.CCoCodigo) INNER JOIN genMonedas ON "
                    "cceComprobantes.ComMoneda = "
                    "genMonedas.MonID) LEFT OUTER JOIN ComprobanteArticulo ON "
                    "cceComprobantes.ComID = "
                    "ComprobanteArticulo.CArComprobante) Where ComID IN (")
                + QString::number(doc1) + QLatin1Char(',') + QString::number(doc2)
                + QStringLiteral(") Group by ComID, ComIDEmpresa, ComSucursal, ComFecha, "
                                 "ComMoneda, CCoGrupoStock, "
                                 "CCoSignoStock, CCoEmitido, MonRedondeo"));
            vb::Variant primeraMoneda;
            // The first row's currency is kept, and mismaMoneda is set only on the second row, so
            // it stays false when the query returns fewer than two rows (for example when doc1
            // equals doc2).
            for (int fila = 0; !docs->eof(); docs->moveNext(), ++fila) {
                const auto col = [&](const char *n) -> const vb::Variant & {
                    return docs->value(QString::fromLatin1(n));
                };
                // A document without article lines has nothing to give back, so the call is
                // refused with 148.
                if (vb::CLng(col("QArticulos")) == 0)
                    throw Rechazo{148};
                if (fila == 0)
                    primeraMoneda = col("ComMoneda");
                else
                    mismaMoneda = vb::CLng(col("ComMoneda")) == vb::CLng(primeraMoneda);
                const uint8_t grupo = vb::CByte(col("CCoGrupoStock"));
                const int16_t signo = vb::CInt(col("CCoSignoStock"));
                // Only a CCoEmitido of exactly 1 counts as issued; every other value becomes 0.
                const uint8_t emitido = vb::CInt(col("CCoEmitido")) == 1 ? 1 : 0;
                // The company and the rounding pattern come from doc1 only; any row that is not
                // doc1 fills the second side.
                if (vb::CLng(col("ComID")) == doc1) {
                    g1 = grupo;
                    s1 = signo;
                    e1 = emitido;
                    empresa = vb::CLng(col("ComIDEmpresa"));
                    if (!col("MonRedondeo").isNull())
                        patron = vb::CStr(col("MonRedondeo"));
                } else {
                    g2 = grupo;
                    s2 = signo;
                    e2 = emitido;
                }
            }
        }
        bool f1 = false, f2 = false;
        // Asks which pending columns the pair affects, first from doc1's side and then from
        // doc2's; if neither side touches CArFalta1 or CArFalta2 there is no relation to undo
        // (148).
        ColumnasFaltaAfectadas(g1, g2, g1, f1, f2);
        if (!f1 && !f2)
            ColumnasFaltaAfectadas(g1, g2, g2, f1, f2);
        if (!f1 && !f2)
            throw Rechazo{148};
        // With no article list, CantidadesRelacionadas builds one from what the pair carried (last
        // argument true); if that is empty too, the call answers 0 without writing anything or
        // setting Error.
        const QString lista = articulos.isEmpty()
                                  ? CantidadesRelacionadas(con, doc1, doc2, g1, g2, s1, s2, true)
                                  : articulos;
        if (lista.isEmpty())
            return 0;
        // Articles listed here are flagged to MoverStockLinea through EstaEnLista when stock moves
        // back.
        const QString combos = CombosDelDocumento(con, doc1);
        // Only a group-1/group-2 pair, in either order, moves stock, and for it the level string
        // keeps just its first two characters.
        const bool deEntrega = (g1 == 1 && g2 == 2) || (g1 == 2 && g2 == 1);
        const QString nivelUsado = deEntrega && nivel.size() > 2 ? nivel.left(2) : nivel;
        // The transaction opens only after every check has passed; dentro marks from here on that
        // writing may have begun, which picks the IT or BT prefix of the error text.
        transaccion = std::make_unique<db::OwnTransaction>(con);
        dentro = true;

        std::vector<std::pair<int32_t, Currency>> items;
        QStringList ids;
        // The list has the form "articulo:cantidad|articulo:cantidad", e.g. "15:2|20:3" gives
        // items (15, 2) and (20, 3) and ids "15,20"; a piece without a colon raises TypeMismatch,
        // which reaches the vb::Error handler.
        for (const QString &pieza : lista.split(QLatin1Char('|'))) {
            const QStringList partes = pieza.split(QLatin1Char(':'));
            if (partes.size() < 2)
                vb::raise(vb::err::TypeMismatch, QStringLiteral("EliminarRelacion"));
            const int32_t articulo = vb::CLng(vb::Variant(partes[0].trimmed()));
            items.emplace_back(articulo, vb::CCur(vb::Variant(partes[1])));
            ids << QString::number(articulo);
        }
        // Both cursors share the filter and the order by article, variety, state and net amount,
        // so lines of the two documents are paired in that order.
        const QString filtro = FiltroRelacionados(doc1, doc2, g1, g2);
        const auto abrir = [&](int32_t doc) {
            return con.openResultset(
                QStringLiteral("Select CArComprobante, CArID, CArArticulo, CArVariedad, CArEstado, "
                               "(CArImporteNeto - "
                               "CArDescuento - ISNULL(CArDescuentoContable, 0)) as CArImporte, "
                               "CArFalta1, CArFalta2, "
                               "CArCantidad From ComprobanteArticulo  Where ")
                    + filtro + QStringLiteral(" And CArComprobante=") + QString::number(doc)
                    + QStringLiteral(" And CArArticulo IN (") + ids.join(QLatin1Char(','))
                    + QStringLiteral(
                        ") Order by CArArticulo, CArVariedad, CArEstado, CArImporteNeto"),
                db::CursorType::Dynamic, db::LockType::Values);
        };
        auto primeras = abrir(doc1);
        auto segundas = abrir(doc2);
        // Gives one line back its share: r goes into CArFalta1 (and, for a delivery pair, moves
        // stock by r) when r is not zero and the side affects that column; q goes into CArFalta2
        // with the sign of the line's quantity. The side is named by its group. A line with
        // neither change is left unedited.
        const auto devolver = [&](db::Resultset &linea, uint8_t lado, Currency r, int64_t q,
                                  uint8_t emitido, int16_t signo) {
            bool c1 = false, c2 = false;
            ColumnasFaltaAfectadas(g1, g2, lado, c1, c2);
            if (!((r.scaled != 0 && c1) || c2))
                return;
            linea.edit();
            if (r.scaled != 0 && c1) {
                linea.setValue(
                    QStringLiteral("CArFalta1"),
                    vb::Variant(Currency{columna(linea, "CArFalta1").scaled + r.scaled}));
                if (deEntrega) {
                    const int32_t articulo = vb::CLng(linea.value(QStringLiteral("CArArticulo")));
                    MoverStockLinea(con, empresa, emitido, signo, articulo,
                                    vb::CInt(linea.value(QStringLiteral("CArVariedad"))),
                                    vb::CDbl(vb::Variant(r)), EstaEnLista(combos, articulo));
                }
            }
            if (c2) {
                // E.g. a line of quantity -5 and q of 2 lowers CArFalta2 by 2, keeping the pending
                // amount on the line's own sign.
                const int64_t sg = columna(linea, "CArCantidad").scaled < 0 ? -1 : 1;
                linea.setValue(QStringLiteral("CArFalta2"),
                               vb::Variant(Currency{columna(linea, "CArFalta2").scaled + sg * q}));
            }
            linea.update();
        };
        const auto val = [](db::Resultset &r, const char *n) -> const vb::Variant & {
            return r.value(QString::fromLatin1(n));
        };
        for (const auto &[articulo, cantidad] : items) {
            // resto counts in Currency's scaled units, like every quantity compared below.
            int64_t resto = cantidad.scaled;
            // Each level pass rewinds both cursors and may require equal variety, state or amount;
            // later passes only see what earlier ones left in resto.
            for (const PasadaNivel &pasada : PasadasNivel(nivelUsado, g1, g2)) {
                if (resto == 0)
                    break;
                primeras->moveFirst();
                for (; !primeras->eof() && resto != 0; primeras->moveNext()) {
                    if (vb::CLng(val(*primeras, "CArArticulo")) != articulo)
                        continue;
                    segundas->moveFirst();
                    for (; !segundas->eof() && resto != 0; segundas->moveNext()) {
                        if (vb::CLng(val(*segundas, "CArArticulo")) != articulo)
                            continue;
                        if (pasada.variedad
                            && vb::CLng(val(*primeras, "CArVariedad"))
                                   != vb::CLng(val(*segundas, "CArVariedad")))
                            continue;
                        if (pasada.estado
                            && vb::CLng(val(*primeras, "CArEstado"))
                                   != vb::CLng(val(*segundas, "CArEstado")))
                            continue;
                        // Amounts compare only between documents of one currency.
                        if (pasada.importe
                            && (!mismaMoneda
                                || vb::Format(vb::Variant(vb::CDbl(val(*primeras, "CArImporte"))
                                                          - vb::CDbl(val(*segundas, "CArImporte"))),
                                              patron)
                                       != vb::Format(vb::Variant(0.0), patron)))
                            continue;
                        // Lines whose quantity signs do not fit the pair's stock signs are never
                        // matched.
                        if (!SignosCompatibles(g1, g2, s1, s2, columna(*primeras, "CArCantidad"),
                                               columna(*segundas, "CArCantidad")))
                            continue;
                        // a1 and a2 are how much each line can still give back, taken from its
                        // carried amounts (quantity minus pending) through CantidadARelacionar.
                        const int64_t a1 = std::llabs(
                            CantidadARelacionar(g1, g2, g1, llevado(*primeras, "CArFalta1"),
                                                llevado(*primeras, "CArFalta2"))
                                .scaled);
                        const int64_t a2 = std::llabs(
                            CantidadARelacionar(g1, g2, g2, llevado(*segundas, "CArFalta1"),
                                                llevado(*segundas, "CArFalta2"))
                                .scaled);
                        // A group-3 side dictates the quantity; in a delivery pair the group-2
                        // document does; otherwise the smaller line wins. E.g. groups 1 and 1 with
                        // a1 = 5 and a2 = 3 give q = 3, cut to 2 when resto is 2.
                        int64_t q = g1 == 3 || g2 == 3 ? (g1 == 3 ? a1 : a2)
                                    : deEntrega        ? (g1 == 2 ? a1 : a2)
                                                       : std::min(a1, a2);
                        if (q > resto)
                            q = resto;
                        Currency r1, r2;
                        // RepartirCantidades splits q into the CArFalta1 shares of each side, r1
                        // and r2, from what each line carried in that column.
                        RepartirCantidades(g1, g2, llevado(*primeras, "CArFalta1"),
                                           llevado(*segundas, "CArFalta1"), Currency{q}, r1, r2);
                        devolver(*primeras, g1, r1, q, e1, s1);
                        devolver(*segundas, g2, r2, q, e2, s2);
                        resto -= q;
                        if (resto == 0)
                            break;
                        // When the first document's line has nothing left to give back, the inner
                        // loop stops so the outer one moves to the next line of the first
                        // document.
                        if (CantidadARelacionar(g1, g2, g1, llevado(*primeras, "CArFalta1"),
                                                llevado(*primeras, "CArFalta2"))
                                .scaled
                            == 0)
                            break;
                    }
                }
            }
        }
        primeras->close();
        segundas->close();
        // A list that gave back only part of what the pair carried leaves the relation in force.
        const bool quedaLlevado
            = !articulos.isEmpty()
              && !CantidadesRelacionadas(con, doc1, doc2, g1, g2, s1, s2, false).isEmpty();
        // The down payment between the two documents goes with the relation, not before it.
        if (!quedaLlevado) {
            QString sinTexto;
            // Recording kind kRelacionEliminada ends the relation; the error text it writes into
            // sinTexto is not read.
            docmaster::InsertarRelacion(con, doc1, doc2, kRelacionEliminada, 0, sinTexto);
            // Only two group-1 documents in one currency have their down payment deleted.
            if (g1 == 1 && g2 == 1 && mismaMoneda)
                eliminarPagosRelacion(con, doc1, doc2);
        }
        transaccion->commit();
        return 1;
    } catch (const Rechazo &rechazo) {
        m_error = MensajeValidacion(rechazo.codigo);
        return 0;
    } catch (const vb::Error &e) {
        // The text is taken first, then the transaction object is dropped before the error is
        // rethrown (when not mapping) or the call retried.
        const QString texto = TextoError(e);
        transaccion.reset();
        if (!mapear)
            throw;
        // When ReintentarSiOcupada asks for it, the whole call runs again from the start with the
        // same arguments.
        if (ReintentarSiOcupada(conexion(), e,
                                QStringLiteral("la eliminación de la relación de los comprobantes"),
                                QString()))
            return EliminarRelacion(doc1, doc2, articulos, nivel, mapearErrores);
        m_error = (dentro ? QStringLiteral("Error IT - EliminarRelacion\r\n")
                          : QStringLiteral("Error BT - EliminarRelacion\r\n"))
                  + texto;
        return 9;
    }
}

} // namespace docmaster
