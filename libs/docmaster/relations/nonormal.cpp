/*
 * Takes a stored document out of its normal state, or deletes it when the state is -1. Account
 * lines come first: each reference they use is deleted, given the new state, or reduced by the
 * line's amount, depending on whether other documents in a normal state share it. Then the header
 * gets its new state, the payments and relations touching the document are undone (through
 * DeshacerPagosRecibo for a related receipt), and every counterpart loses its zero-balance mark. A
 * deletion then removes all rows of the document with the header last; any other state moves stock
 * back by the document's stock group.
 */
#include "nonormal.h"

#include "relacion.h"

#include "docmaster/common/parametros.h"
#include "docmaster/records/clsdcredito.h"
#include "docmaster/save/stock.h"

#include "db/connection.h"
#include "db/resultset.h"
#include "vb/conversion.h"
#include "vb/datetime.h"

#include <QStringList>

namespace docmaster {

namespace {

// State value that means deleting the document instead of changing its state.
constexpr int16_t kEliminar = -1;
constexpr uint8_t kGrupoTraslado = 4;

// Deletes every row the query returns through an editable cursor, so the query must read a single
// table.
void borrarFilas(db::Connection &conexion, const QString &sql)
{
    auto filas = conexion.openResultset(sql, db::CursorType::Dynamic, db::LockType::Values);
    for (; !filas->eof(); filas->moveNext())
        filas->deleteRow();
    filas->close();
}

} // namespace

void CambiarEstadoANoNormal(db::Connection &conexion, int32_t idComprobante, int16_t idEstado,
                            int32_t idUsuario, int16_t idSucursal, uint8_t moverStock,
                            uint8_t grupoStock, bool reciboRelacionado)
{
    (void)idSucursal;
    // One timestamp serves every state date written by this call.
    const vb::Date hoy = vb::Now();
    const QString id = QString::number(idComprobante);
    const bool eliminar = idEstado == kEliminar;
    {
        auto cuentas = conexion.openResultset(
            QStringLiteral("Select * from  cceComprobanteCuenta Where CCuIDComprobante = ") + id,
            db::CursorType::Dynamic, db::LockType::Values);
        for (; !cuentas->eof(); cuentas->moveNext()) {
            const vb::Variant &referencia = cuentas->value(QStringLiteral("CCuIDReferencia"));
            if (!referencia.isNull() && vb::CLng(referencia) != 0) {
                const QString ref = QString::number(vb::CLng(referencia));
                bool sola = true;
                {
                    // sola stays true only when no other document in a normal or null state uses
                    // the same reference.
                    auto otros = conexion.openResultset(
                        QStringLiteral("Select * from  cceComprobanteCuenta, cceComprobantes  "
                                       "Where CCuIDComprobante <> ")
                        + id + QStringLiteral(" And CCuIDComprobante = ComID And ( ComEstado IN (")
                        + EstadosNormalesSQL()
                        + QStringLiteral(") OR ComEstado Is Null ) And CCuIDReferencia = ") + ref);
                    sola = otros->eof();
                }
                auto fila = conexion.openResultset(
                    QStringLiteral("Select * from  cceReferencias Where RefID = ") + ref,
                    db::CursorType::Dynamic, db::LockType::Values);
                if (!fila->eof()) {
                    // A reference used only by this document is deleted with it or takes its new
                    // state; a shared one only loses this line's amount, e.g. RefImporte 1000 less
                    // a line of 300 leaves 700.
                    if (sola && eliminar) {
                        fila->deleteRow();
                    } else {
                        fila->edit();
                        if (sola) {
                            fila->setValue(QStringLiteral("RefEstado"), vb::Variant(idEstado));
                            fila->setValue(QStringLiteral("RefFechaEstado"), vb::Variant(hoy));
                        } else {
                            fila->setValue(
                                QStringLiteral("RefImporte"),
                                vb::Variant(vb::CDbl(fila->value(QStringLiteral("RefImporte")))
                                            - vb::CDbl(cuentas->value(
                                                QStringLiteral("CCuImporteCuenta")))));
                        }
                        fila->update();
                    }
                }
            }
            // Each account line is deleted only on deletion, after its reference has been handled.
            if (eliminar)
                cuentas->deleteRow();
        }
    }
    {
        auto cabezal = conexion.openResultset(
            QStringLiteral("Select * from  cceComprobantes Where ComID = ") + id,
            db::CursorType::Dynamic, db::LockType::Values);
        // A deleted document's header goes last, after the rows that refer to it.
        if (!cabezal->eof() && !eliminar) {
            cabezal->edit();
            cabezal->setValue(QStringLiteral("ComSaldoCero"), vb::Variant::null());
            cabezal->setValue(QStringLiteral("ComEstado"), vb::Variant(idEstado));
            cabezal->setValue(QStringLiteral("ComFechaEstado"), vb::Variant(hoy));
            cabezal->update();
        }
    }
    // A related receipt's payments are undone by DeshacerPagosRecibo; otherwise every payment row
    // where the document is either side is deleted here.
    if (reciboRelacionado) {
        DeshacerPagosRecibo(conexion, idComprobante, 0);
    } else {
        QStringList contrapartes;
        {
            auto pagos = conexion.openResultset(
                QStringLiteral("Select * from cceComprobantePago  Where CPaComprobante = ") + id
                    + QStringLiteral(" OR CPaReciboNota = ") + id,
                db::CursorType::Dynamic, db::LockType::Values);
            for (; !pagos->eof(); pagos->moveNext()) {
                const int32_t credito = vb::CLng(pagos->value(QStringLiteral("CPaComprobante")));
                // The counterpart is the other id of the row: CPaReciboNota when CPaComprobante is
                // this document.
                contrapartes << QString::number(
                    credito != idComprobante
                        ? credito
                        : vb::CLng(pagos->value(QStringLiteral("CPaReciboNota"))));
                pagos->deleteRow();
            }
        }
        // Each counterpart loses its zero-balance mark, since a payment it counted on is gone.
        if (!contrapartes.isEmpty()) {
            auto docs = conexion.openResultset(
                QStringLiteral("Select * from cceComprobantes Where ComID IN (")
                    + contrapartes.join(QLatin1Char(',')) + QLatin1Char(')'),
                db::CursorType::Dynamic, db::LockType::Values);
            for (; !docs->eof(); docs->moveNext()) {
                docs->edit();
                docs->setValue(QStringLiteral("ComSaldoCero"), vb::Variant::null());
                docs->update();
            }
        }
        // The relations are read and the cursor closed before InsertarRelacion writes to
        // RelacionDocs.
        std::vector<std::pair<int32_t, int32_t>> pares;
        {
            auto relaciones = conexion.openResultset(
                QStringLiteral("Select * from RelacionDocs  Where (RelDoc1 = ") + id
                + QStringLiteral(" OR RelDoc2 = ") + id + QLatin1Char(')'));
            for (; !relaciones->eof(); relaciones->moveNext())
                pares.emplace_back(vb::CLng(relaciones->value(QStringLiteral("RelDoc1"))),
                                   vb::CLng(relaciones->value(QStringLiteral("RelDoc2"))));
        }
        for (const auto &[doc1, doc2] : pares) {
            QString sinTexto;
            InsertarRelacion(conexion, doc1, doc2, kRelacionEliminada, 0, sinTexto);
        }
    }
    // Deletion removes lines, memos, relations, serial numbers, comments, credits and transfers
    // before the header, and returns without moving stock.
    if (eliminar) {
        borrarFilas(conexion,
                    QStringLiteral("Select * from ComprobanteArticulo Where CArComprobante = ")
                        + id);
        borrarFilas(conexion,
                    QStringLiteral("Select * from ComprobanteArticuloMemo Where CAMComprobante = ")
                        + id);
        borrarFilas(conexion, QStringLiteral("SELECT * from RelacionDocs  WHERE (RelDoc1 = ") + id
                                  + QStringLiteral(" OR RelDoc2 = ") + id + QLatin1Char(')'));
        borrarFilas(conexion,
                    QStringLiteral("SELECT * FROM ComprobanteNumeroSerie WHERE CNSComprobante = ")
                        + id);
        borrarFilas(conexion,
                    QStringLiteral("SELECT * FROM Comentarios WHERE ComTipo = 3 And ComIDTipo = ")
                        + id);
        borrarFilas(conexion, QStringLiteral("SELECT * FROM Creditos WHERE CreFactura = ") + id);
        borrarFilas(conexion, QStringLiteral("SELECT * FROM Traslados WHERE TraCodigo = ") + id);
        borrarFilas(conexion, QStringLiteral("Select * from  cceComprobantes Where ComID = ") + id);
        return;
    }
    // Group 0 moves no stock.
    if (grupoStock == 0)
        return;
    // A transfer moves stock from its origin to its destination, with the destination given as 0
    // when moverStock is 0; every other group goes through MoverStockComprobante.
    if (grupoStock == kGrupoTraslado) {
        auto traslado = conexion.openResultset(
            QStringLiteral("SELECT * FROM Traslados Where TraCodigo = ") + id);
        const int16_t origen = vb::CInt(traslado->value(QStringLiteral("TraLocalOrigen")));
        const int16_t destino = moverStock != 0
                                    ? vb::CInt(traslado->value(QStringLiteral("TraLocalDestino")))
                                    : int16_t(0);
        traslado->close();
        MoverStockArticulos(conexion, idComprobante, origen, destino,
                            static_cast<int16_t>(idUsuario), true);
        return;
    }
    MoverStockComprobante(conexion, idComprobante, moverStock, idUsuario, true);
}

} // namespace docmaster
