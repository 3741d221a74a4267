// Relating two documents line by line: the pending quantities of one pass to the other.

#include "clsfunciones.h"
#include "pendientes.h"
#include "relacion.h"
#include "stocklinea.h"

#include "docmaster/common/parametros.h"
#include "docmaster/common/rutinas.h"
#include "docmaster/records/clsdcredito.h"
#include "docmaster/validation/estado.h"
#include "docmaster/validation/mensajes.h"

#include "db/connection.h"
#include "db/owntransaction.h"
#include "db/resultset.h"
#include "vb/conversion.h"
#include "vb/datetime.h"
#include "vb/error.h"
#include "vb/format.h"

#include <QStringList>

#include <cmath>
#include <cstdlib>
#include <memory>

namespace docmaster {

namespace {

using vb::Currency;

// A refusal of the checks: nothing written.
struct Rechazo {
    // Message number handed to MensajeValidacion.
    int32_t codigo;
};
// The end of a validating run: the answer is whether anything would change.
struct FinValidacion {};

// Two amounts count as equal when their difference formats like zero under the currency's rounding
// pattern, so differences the pattern rounds away are ignored.
bool importesIguales(double a, double b, const QString &patron)
{
    return vb::Format(vb::Variant(a - b), patron) == vb::Format(vb::Variant(0.0), patron);
}

// Reads any numeric column of the current line as Currency; the code uses it for the pending
// columns and CArCantidad alike.
Currency falta(const db::Resultset &fila, const char *columna)
{
    return vb::CCur(fila.value(QString::fromLatin1(columna)));
}

// The down payment between two related documents of stock group 1.
void asignarPagosRelacion(db::Connection &con, int32_t d1, int32_t d2)
{
    // For each of the two documents still without ComSaldoCero, the query gives one row where it
    // is the receipt or note, with the sign reversed. The outer join makes that row appear even
    // without payments. It may also give a row where the document is the one paid, skipping
    // payments whose two columns name the same document.
    const QString a = QString::number(d1);
    const QString b = QString::number(d2);
    const QString joins = QStringLiteral(
        "INNER JOIN cceTipoComprobante On cceComprobantes.ComTipo = cceTipoComprobante.TCoCodigo) "
        "INNER JOIN sisClasificacionComprobante On cceTipoComprobante.TCoClasificacion = "
        "sisClasificacionComprobante.CCoCodigo) "
        "LEFT OUTER JOIN Creditos ON cceComprobantes.ComID = Creditos.CreFactura) ");
    auto filas = con.openResultset(
        QStringLiteral("SELECT ComID, ComTotal, SUM(CPaAsignado * CCoSignoCtaCte *-1 * CCoEmitido) "
                       "as Asignado, "
                       "IsNull(CreTipoPrecio, 0) as CreTipoPrecio, "
                       "Sign(IsNull(NullIf(Sign(ComTotal),0),1) * CCoSignoCtaCte * "
                       "CCoEmitido * -1) as SignoCPaAsignado, CCoVaAlDebe, CCoSignoCtaCte FROM "
                       "((((cceComprobantes "
                       "LEFT OUTER JOIN cceComprobantePago On cceComprobantes.ComID = "
                       "cceComprobantePago.CPaReciboNota) ")
        + joins + QStringLiteral("WHERE ComID IN (") + a + QLatin1Char(',') + b
        + QStringLiteral(
            ") AND ComSaldoCero Is NULL GROUP BY ComID, ComTotal, CCoSignoCtaCte, CCoEmitido, "
            "CreTipoPrecio, "
            "CCoVaAlDebe  UNION ALL SELECT ComID, ComTotal, SUM(CPaAsignado * CCoSignoCtaCte * "
            "CCoEmitido) as "
            "Asignado, IsNull(CreTipoPrecio, 0) as CreTipoPrecio, "
            "(IsNull(NullIf(Sign(ComTotal),0),1) * "
            "CCoSignoCtaCte * CCoEmitido * -1) as SignoCPaAsignado, CCoVaAlDebe, CCoSignoCtaCte "
            "FROM "
            "((((cceComprobantes INNER JOIN cceComprobantePago On cceComprobantes.ComID = "
            "cceComprobantePago.CPaComprobante) ")
        + joins + QStringLiteral("WHERE ComID IN (") + a + QLatin1Char(',') + b
        + QStringLiteral(") AND ComSaldoCero Is NULL AND CPaComprobante <> CPaReciboNota GROUP BY "
                         "ComID, ComTotal, "
                         "CCoSignoCtaCte, CCoEmitido, CreTipoPrecio, CCoVaAlDebe"));
    // `productoSignos` multiplies, over every row, the sign of the total by CCoSignoCtaCte. The
    // first document seen stores its price type and the second compares against it, so `mismoTipo`
    // stays false unless both documents appear.
    int productoSignos = 1;
    int32_t tipoPrecio = -1;
    bool mismoTipo = false;
    int signoPago = 0;
    int signoDebe = 0;
    double b1 = 0, b2 = 0;
    bool primera1 = true, primera2 = true;
    const auto tipoDePrecio = [&](int32_t valor) {
        if (tipoPrecio == -1)
            tipoPrecio = valor;
        else
            mismoTipo = valor == tipoPrecio;
    };
    for (; !filas->eof(); filas->moveNext()) {
        const double total = vb::CDbl(filas->value(QStringLiteral("ComTotal")));
        productoSignos
            *= (total >= 0 ? 1 : -1) * vb::CInt(filas->value(QStringLiteral("CCoSignoCtaCte")));
        const vb::Variant &asignado = filas->value(QStringLiteral("Asignado"));
        const int32_t precio = vb::CLng(filas->value(QStringLiteral("CreTipoPrecio")));
        // A document's balance starts at its total on its first row and loses each row's assigned
        // sum.
        if (vb::CLng(filas->value(QStringLiteral("ComID"))) == d1) {
            if (primera1) {
                tipoDePrecio(precio);
                b1 = total;
                primera1 = false;
            }
            if (!asignado.isNull())
                b1 -= vb::CDbl(asignado);
        } else {
            // The payment sign and the debit sign come from the last row read for d2.
            signoPago = vb::CInt(filas->value(QStringLiteral("SignoCPaAsignado")));
            const vb::Variant &alDebe = filas->value(QStringLiteral("CCoVaAlDebe"));
            signoDebe = !alDebe.isNull() && vb::CInt(alDebe) == 1 ? 1 : -1;
            if (primera2) {
                tipoDePrecio(precio);
                b2 = total;
                primera2 = false;
            }
            if (!asignado.isNull())
                b2 -= vb::CDbl(asignado);
        }
    }
    filas->close();
    signoPago *= productoSignos > 0 ? signoDebe : 1;
    // Goes on only when both price types match and either the type is 0 or less or both balances
    // are equal.
    if (!(mismoTipo && (tipoPrecio <= 0 || b1 == b2)))
        return;
    // The balance with the smaller magnitude is what one document pays the other. E.g. balances
    // 100 and -60 give m -60, written as 60 signed by signoPago. Only the document whose balance
    // is -60 is then marked ComSaldoCero; equal balances mark both.
    const double m = std::abs(b1) <= std::abs(b2) ? b1 : b2;
    const uint8_t orden = SiguienteOrdenPago(con, d1);
    // The down payment of the pair in either direction: relating again must not add a second.
    auto pago = con.openResultset(
        QStringLiteral("Select * From cceComprobantePago  Where ((CPaComprobante = ") + a
            + QStringLiteral(" And CPaReciboNota = ") + b
            + QStringLiteral(") OR (CPaComprobante = ") + b
            + QStringLiteral(" And CPaReciboNota = ") + a + QStringLiteral(")) And CPaCuota = 0"),
        db::CursorType::Dynamic, db::LockType::Values);
    if (pago->eof()) {
        // Records d1 as paid by d2 with instalment 0 and the order SiguienteOrdenPago gave for d1.
        pago->addNew();
        pago->setValue(QStringLiteral("CPaComprobante"), vb::Variant(d1));
        pago->setValue(QStringLiteral("CPaReciboNota"), vb::Variant(d2));
        pago->setValue(QStringLiteral("CPaAsignado"), vb::Variant(signoPago * std::abs(m)));
        pago->setValue(QStringLiteral("CPaCuota"), vb::Variant(int16_t(0)));
        pago->setValue(QStringLiteral("CPaOrden"), vb::Variant(orden));
        pago->update();
    }
    pago->close();
    auto docs = con.openResultset(QStringLiteral("Select * From cceComprobantes WHERE ComID IN (")
                                      + a + QLatin1Char(',') + b + QLatin1Char(')'),
                                  db::CursorType::Dynamic, db::LockType::Values);
    for (; !docs->eof(); docs->moveNext()) {
        const bool esPrimero = vb::CLng(docs->value(QStringLiteral("ComID"))) == d1;
        if ((esPrimero ? b1 : b2) != m)
            continue;
        docs->edit();
        docs->setValue(QStringLiteral("ComSaldoCero"), vb::Variant(uint8_t(1)));
        docs->setValue(QStringLiteral("ComFechaModificacion"), vb::Variant(vb::Now()));
        docs->update();
    }
}

} // namespace

// Answers 1 when lines changed (or, when validating, would change). It answers 0 on a refusal or
// when nothing changed, with the message in m_error, and 9 on a mapped database error. Validation
// stops at the first line that would change, through FinValidacion, without any transaction. Every
// refusal is thrown before the transaction opens.
uint8_t clsFunciones::RelacionarDocumentos(int32_t doc1, int32_t doc2, const QString &articulos,
                                           const QString &nivel, bool paraValidar,
                                           uint8_t mapearErrores)
{
    const bool mapear = mapearErrores == 1;
    m_error.clear();
    std::unique_ptr<db::OwnTransaction> transaccion;
    bool dentro = false;
    bool huboCambios = false;
    try {
        db::Connection &con = conexion();
        // The third character of `nivel` asks for equal amounts, which needs both documents in one
        // currency.
        bool pideImporte = nivel.size() > 2 && nivel[2] == QLatin1Char('1');
        uint8_t g1 = 0, g2 = 0, e1 = 0, e2 = 0;
        int16_t s1 = 0, s2 = 0;
        int32_t empresa = 0;
        QString patron = QStringLiteral("0,00");
        bool mismaMoneda = false;
        int filas = 0;
        {
            // Both documents must be in a normal state or have no state. The loop fills group,
            // stock sign and issued flag per side, and takes the company and rounding pattern from
            // doc1.
            auto docs = con.openResultset(
                QStringLiteral(
                    "Select ComID, ComIDEmpresa, ComSucursal, ComFecha, ComMoneda, CCoGrupoStock, "
                    "CCoSignoStock, "
                    "CCoEmitido, MonRedondeo  FROM (((cceComprobantes  INNER JOIN "
                    "cceTipoComprobante ON "
                    "cceComprobantes.ComTipo = cceTipoComprobante.TCoCodigo) INNER JOIN "
                    "sisClasificacionComprobante "
                    "ON cceTipoComprobante.TCoClasificacion = "
                    "sisClasificacionComprobante.CCoCodigo) INNER JOIN "
                    "genMonedas ON cceComprobantes.ComMoneda = genMonedas.MonID) Where ComID IN (")
                + QString::number(doc1) + QLatin1Char(',') + QString::number(doc2)
                + QStringLiteral(") And (ComEstado IN (") + EstadosNormalesSQL()
                + QStringLiteral(") OR ComEstado Is Null)"));
            vb::Variant primeraMoneda;
            for (; !docs->eof(); docs->moveNext(), ++filas) {
                const auto col = [&](const char *n) -> const vb::Variant & {
                    return docs->value(QString::fromLatin1(n));
                };
                // `mismaMoneda` is only set when a second row arrives, so it stays false with
                // fewer than two documents.
                if (filas == 0)
                    primeraMoneda = col("ComMoneda");
                else
                    mismaMoneda = vb::CLng(col("ComMoneda")) == vb::CLng(primeraMoneda);
                const uint8_t grupo = vb::CByte(col("CCoGrupoStock"));
                const int16_t signo = vb::CInt(col("CCoSignoStock"));
                const uint8_t emitido = vb::CInt(col("CCoEmitido")) == 1 ? 1 : 0;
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
        // A missing document, or one outside the normal states, leaves fewer than two rows.
        if (filas != 2)
            throw Rechazo{146};
        if (pideImporte && !mismaMoneda)
            throw Rechazo{151};
        // A group-1/group-2 pair is a delivery. It drops the third level character, moves stock
        // with CArFalta1, and limits the list to what the group-1 document has not yet carried to
        // its group-2 relatives.
        const bool deEntrega = (g1 == 1 && g2 == 2) || (g1 == 2 && g2 == 1);
        const QString nivelUsado = deEntrega && nivel.size() > 2 ? nivel.left(2) : nivel;
        // Without a given list, each article pending on both sides is related.
        QString lista = articulos.isEmpty() ? CantidadesPendientes(con, doc1, doc2, g1, g2, s1, s2)
                                            : articulos;
        if (lista.isEmpty())
            throw Rechazo{142};
        if (deEntrega) {
            const bool primeroEsGrupo1 = g1 == 1;
            lista
                = DocumentosRelacionadosStock(con, primeroEsGrupo1 ? doc1 : doc2, lista,
                                              primeroEsGrupo1 ? s1 : s2, primeroEsGrupo1 ? s2 : s1);
            if (lista.isEmpty())
                throw Rechazo{143};
        }
        if (DocumentoEnProceso(con,
                               QString::number(doc1) + QLatin1Char(',') + QString::number(doc2)))
            throw Rechazo{159};
        // An empty filter rejects a pair outside the supported ones, which a list given by the
        // caller would otherwise let through.
        const QString filtro = FiltroPendientes(doc1, doc2, g1, g2);
        if (filtro.isEmpty())
            throw Rechazo{142};
        // Combos are read and the transaction is opened only when writing; `dentro` picks the IT
        // or BT error prefix.
        const QString combos = paraValidar ? QString() : CombosDelDocumento(con, doc1);
        if (!paraValidar) {
            transaccion = std::make_unique<db::OwnTransaction>(con);
            dentro = true;
        }

        std::vector<std::pair<int32_t, Currency>> items;
        QStringList ids;
        // Each item must be "article:quantity". A piece without ':' raises a type mismatch,
        // handled like any database error.
        for (const QString &pieza : lista.split(QLatin1Char('|'))) {
            const QStringList partes = pieza.split(QLatin1Char(':'));
            if (partes.size() < 2)
                vb::raise(vb::err::TypeMismatch, QStringLiteral("RelacionarDocumentos"));
            // Whole numbers only reach the statement.
            const int32_t articulo = vb::CLng(vb::Variant(partes[0].trimmed()));
            items.emplace_back(articulo, vb::CCur(vb::Variant(partes[1])));
            ids << QString::number(articulo);
        }
        // Opens one document's lines that pass the pair filter and hold a listed article,
        // updatable and ordered by article, variety, state and net amount. CArImporte is the net
        // amount minus both discounts.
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
        // `f1` and `f2` start false and are set by ColumnasFaltaAfectadas before each line change.
        bool f1 = false, f2 = false;
        // Writes the change of one line of the pair; true when it changed.
        const auto cambiarLinea = [&](db::Resultset &linea, uint8_t lado, Currency r, Currency q,
                                      uint8_t emitido, int16_t signo) {
            ColumnasFaltaAfectadas(g1, g2, lado, f1, f2);
            // Nothing to write when CArFalta1 would not change (zero r, or the column is not
            // affected) and CArFalta2 is not affected.
            if (!((r.scaled != 0 && f1) || f2))
                return;
            huboCambios = true;
            // The first line that would change ends validation with answer 1.
            if (paraValidar)
                throw FinValidacion{};
            linea.edit();
            // CArFalta1 drops by r. In a delivery the same quantity moves the article's stock
            // through MoverStockLinea, with the document's stock sign reversed.
            if (r.scaled != 0 && f1) {
                linea.setValue(QStringLiteral("CArFalta1"),
                               vb::Variant(Currency{falta(linea, "CArFalta1").scaled - r.scaled}));
                if (deEntrega) {
                    const int32_t articulo = vb::CLng(linea.value(QStringLiteral("CArArticulo")));
                    MoverStockLinea(con, empresa, emitido, static_cast<int16_t>(-signo), articulo,
                                    vb::CInt(linea.value(QStringLiteral("CArVariedad"))),
                                    vb::CDbl(vb::Variant(r)), EstaEnLista(combos, articulo));
                }
            }
            // CArFalta2 moves toward zero by q: -5 with q 3 becomes -2, and 5 becomes 2.
            if (f2) {
                const Currency f = falta(linea, "CArFalta2");
                linea.setValue(
                    QStringLiteral("CArFalta2"),
                    vb::Variant(Currency{f.scaled - (f.scaled < 0 ? -q.scaled : q.scaled)}));
            }
            linea.update();
        };
        // Each requested quantity is spent over the passes, strictest first. Every first-document
        // line of the article is paired with every matching second-document line until nothing
        // remains.
        for (const auto &[articulo, cantidad] : items) {
            Currency restante = cantidad;
            for (const PasadaNivel &pasada : PasadasNivel(nivelUsado, g1, g2)) {
                if (restante.scaled == 0)
                    break;
                primeras->moveFirst();
                for (; !primeras->eof() && restante.scaled != 0; primeras->moveNext()) {
                    if (vb::CLng(primeras->value(QStringLiteral("CArArticulo"))) != articulo)
                        continue;
                    segundas->moveFirst();
                    for (; !segundas->eof() && restante.scaled != 0; segundas->moveNext()) {
                        const auto val
                            = [](db::Resultset &r, const char *n) -> const vb::Variant & {
                            return r.value(QString::fromLatin1(n));
                        };
                        if (vb::CLng(val(*segundas, "CArArticulo")) != articulo)
                            continue;
                        // Each criterion of the pass demands equal variety, state or amount; the
                        // sign check then keeps only pairs the groups allow.
                        if (pasada.variedad
                            && vb::CLng(val(*primeras, "CArVariedad"))
                                   != vb::CLng(val(*segundas, "CArVariedad")))
                            continue;
                        if (pasada.estado
                            && vb::CLng(val(*primeras, "CArEstado"))
                                   != vb::CLng(val(*segundas, "CArEstado")))
                            continue;
                        if (pasada.importe
                            && !importesIguales(vb::CDbl(val(*primeras, "CArImporte")),
                                                vb::CDbl(val(*segundas, "CArImporte")), patron))
                            continue;
                        if (!SignosCompatibles(g1, g2, s1, s2, falta(*primeras, "CArCantidad"),
                                               falta(*segundas, "CArCantidad")))
                            continue;
                        // p1 and p2 are what each line can still relate, read from the column its
                        // side uses.
                        const int64_t p1 = std::llabs(
                            CantidadARelacionar(g1, g2, g1, falta(*primeras, "CArFalta1"),
                                                falta(*primeras, "CArFalta2"))
                                .scaled);
                        const int64_t p2 = std::llabs(
                            CantidadARelacionar(g1, g2, g2, falta(*segundas, "CArFalta1"),
                                                falta(*segundas, "CArFalta2"))
                                .scaled);
                        // The quantity follows the leading side: in a 1/3 pair the non-group-3
                        // line, in a delivery the group-2 line, otherwise the smaller of the two.
                        // It is then capped by what remains. E.g. same group, p1 4, p2 7, 3
                        // remaining gives 3.
                        int64_t q = g1 == 3 || g2 == 3 ? (g1 == 3 ? p2 : p1)
                                    : deEntrega        ? (g1 == 2 ? p1 : p2)
                                                       : std::min(p1, p2);
                        if (q > restante.scaled)
                            q = restante.scaled;
                        Currency r1, r2;
                        RepartirCantidades(g1, g2, falta(*primeras, "CArFalta1"),
                                           falta(*segundas, "CArFalta1"), Currency{q}, r1, r2);
                        // In a delivery where neither line still has CArFalta1, message 156 is
                        // set. Validation stops there, answering 1 only if an earlier line would
                        // change; a writing run keeps the message and goes on.
                        if (deEntrega && falta(*primeras, "CArFalta1").scaled == 0
                            && falta(*segundas, "CArFalta1").scaled == 0) {
                            m_error = MensajeValidacion(156);
                            if (paraValidar)
                                throw FinValidacion{};
                        }
                        cambiarLinea(*primeras, g1, r1, Currency{q}, e1, s1);
                        cambiarLinea(*segundas, g2, r2, Currency{q}, e2, s2);
                        restante.scaled -= q;
                        if (restante.scaled == 0)
                            break;
                        // Once the first line has nothing left to relate, the next first-document
                        // line is tried.
                        if (CantidadARelacionar(g1, g2, g1, falta(*primeras, "CArFalta1"),
                                                falta(*primeras, "CArFalta2"))
                                .scaled
                            == 0)
                            break;
                    }
                }
            }
        }
        // The formal relation is written with its errors reaching the catch below; two group-1
        // documents in one currency also get their down payment.
        if (!paraValidar && huboCambios) {
            QString sinTexto;
            docmaster::InsertarRelacion(con, doc1, doc2, kRelacionFormal, 0, sinTexto);
            if (g1 == 1 && g2 == 1 && mismaMoneda)
                asignarPagosRelacion(con, doc1, doc2);
        }
        if (transaccion)
            transaccion->commit();
    } catch (const Rechazo &rechazo) {
        m_error = MensajeValidacion(rechazo.codigo);
        return 0;
    } catch (const FinValidacion &) {
        return huboCambios ? 1 : 0;
    } catch (const vb::Error &e) {
        const QString texto = TextoError(e);
        transaccion.reset();
        if (!mapear)
            throw;
        // When ReintentarSiOcupada accepts the error, the whole call restarts after the
        // transaction object is released.
        if (ReintentarSiOcupada(conexion(), e, QStringLiteral("la relación de los comprobantes"),
                                QString()))
            return RelacionarDocumentos(doc1, doc2, articulos, nivel, paraValidar, mapearErrores);
        m_error = (dentro ? QStringLiteral("Error IT - RelacionarDocumentos\r\n")
                          : QStringLiteral("Error BT - RelacionarDocumentos\r\n"))
                  + texto;
        return 9;
    }
    // With no line changed the answer is 0 with message 151, also after a writing run whose
    // transaction committed without changes.
    if (huboCambios)
        return 1;
    m_error = MensajeValidacion(151);
    return 0;
}

} // namespace docmaster
