// Relations without quantity control: every pending quantity a pair of documents affects settled
// at once, or given back whole.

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
#include "vb/error.h"

#include <memory>

namespace docmaster {

namespace {

// One document of the pair as leerPar fills it: the stock group and sign of its classification,
// whether it is issued (1) or not (0), the share RepartirCantidades gives it, and which of its
// pending columns CArFalta1 and CArFalta2 the pair affects.
struct Documento {
    int32_t id = 0;
    uint8_t grupo = 0;
    int16_t signo = 0;
    uint8_t emitido = 0;
    vb::Currency parte{};
    bool falta1 = false;
    bool falta2 = false;
};

// Both documents, the company of the first one, and how many rows were found. Any count but 2
// means a document is missing or both IDs are equal, since IN with a repeated ID returns one row.
struct Par {
    Documento d1;
    Documento d2;
    int32_t empresa = 0;
    int filas = 0;
};

Par leerPar(db::Connection &conexion, int32_t doc1, int32_t doc2)
{
    Par par;
    par.d1.id = doc1;
    par.d2.id = doc2;
    // Both documents are read in one query in no set order, so each row is matched to its side by
    // ComID below. A document with no row keeps the zero defaults.
    auto filas = conexion.openResultset(
        QStringLiteral(
            "Select ComID, ComIDEmpresa, ComSucursal, ComFecha, CCoGrupoStock, CCoSignoStock, "
            "CCoEmitido "
            " FROM ((cceComprobantes  INNER JOIN cceTipoComprobante ON cceComprobantes.ComTipo = "
            "cceTipoComprobante.TCoCodigo) INNER JOIN sisClasificacionComprobante ON "
            "cceTipoComprobante.TCoClasificacion = sisClasificacionComprobante.CCoCodigo) Where "
            "ComID IN (")
        + QString::number(doc1) + QLatin1Char(',') + QString::number(doc2) + QLatin1Char(')'));
    for (; !filas->eof(); filas->moveNext()) {
        ++par.filas;
        const bool primero = vb::CLng(filas->value(QStringLiteral("ComID"))) == doc1;
        Documento &d = primero ? par.d1 : par.d2;
        d.grupo = vb::CByte(filas->value(QStringLiteral("CCoGrupoStock")));
        d.signo = vb::CInt(filas->value(QStringLiteral("CCoSignoStock")));
        d.emitido = vb::CInt(filas->value(QStringLiteral("CCoEmitido"))) == 1 ? 1 : 0;
        // The company comes only from the first document's row.
        if (primero)
            par.empresa = vb::CLng(filas->value(QStringLiteral("ComIDEmpresa")));
    }
    // With unit quantities, only whether each share is zero matters, because tratarLineas tests
    // parte for nothing else.
    const vb::Currency uno = vb::CCur(vb::Variant(int32_t(1)));
    RepartirCantidades(par.d1.grupo, par.d2.grupo, uno, uno, uno, par.d1.parte, par.d2.parte);
    // Each document's own group is the third argument, so the two calls differ only in which
    // side's pending columns they report.
    ColumnasFaltaAfectadas(par.d1.grupo, par.d2.grupo, par.d1.grupo, par.d1.falta1, par.d1.falta2);
    ColumnasFaltaAfectadas(par.d1.grupo, par.d2.grupo, par.d2.grupo, par.d2.falta1, par.d2.falta2);
    return par;
}

bool paresConStock(const Par &par)
{
    // Stock moves only for a pair of groups 1 and 2, in either order. Groups 1 and 1, or any pair
    // with group 4, change pending columns without touching stock.
    return (par.d1.grupo == 1 && par.d2.grupo == 2) || (par.d1.grupo == 2 && par.d2.grupo == 1);
}

// Settles (or, with `devolver`, gives back) the pending quantities of one document's lines;
// true when a line changed.
bool tratarLineas(db::Connection &conexion, const Par &par, const Documento &d, bool devolver)
{
    // The combo list is built once per document, before the line loop, and each line's article is
    // then looked up in it.
    const QString combos = CombosDelDocumento(conexion, d.id);
    bool cambio = false;
    auto lineas = conexion.openResultset(
        QStringLiteral("Select * From ComprobanteArticulo Where CArComprobante=")
            + QString::number(d.id),
        db::CursorType::Dynamic, db::LockType::Values);
    for (; !lineas->eof(); lineas->moveNext()) {
        const vb::Variant cantidad = lineas->value(QStringLiteral("CArCantidad"));
        const vb::Currency falta1 = vb::CCur(lineas->value(QStringLiteral("CArFalta1")));
        // This is what the relation moves from the line. Settling takes all that CArFalta1 still
        // holds, and giving back takes what had been settled. With quantity 10 and CArFalta1 4, a
        // settle takes 4 and a give-back takes 10 - 4 = 6. A document whose share is zero moves
        // nothing.
        const vb::Currency afectada = d.parte.scaled == 0 ? vb::Currency{0}
                                      : devolver
                                          ? vb::Currency{vb::CCur(cantidad).scaled - falta1.scaled}
                                          : falta1;
        const bool tocaFalta1 = afectada.scaled != 0 && d.falta1;
        // Lines the relation doesn't touch are skipped without an edit, so they are neither
        // rewritten nor counted as a change.
        if (!tocaFalta1 && !d.falta2)
            continue;
        // A change to CArFalta2 alone also counts, even when nothing of CArFalta1 moves.
        cambio = true;
        lineas->edit();
        if (tocaFalta1) {
            // The pending quantity becomes zero when settled, or the full line quantity when given
            // back.
            lineas->setValue(QStringLiteral("CArFalta1"),
                             devolver ? cantidad : vb::Variant(vb::Currency{0}));
            if (paresConStock(par)) {
                const int32_t articulo = vb::CLng(lineas->value(QStringLiteral("CArArticulo")));
                // Settling moves against the document's stock sign and giving back moves with it,
                // so a settle and its give-back cancel. MoverStockLinea then turns the sign again
                // for received documents.
                MoverStockLinea(conexion, par.empresa, d.emitido,
                                static_cast<int16_t>(devolver ? d.signo : -d.signo), articulo,
                                vb::CInt(lineas->value(QStringLiteral("CArVariedad"))),
                                vb::CDbl(vb::Variant(afectada)), EstaEnLista(combos, articulo));
            }
        }
        // CArFalta2 follows the same rule, but it moves no stock and depends on neither the share
        // nor the amount.
        if (d.falta2)
            lineas->setValue(QStringLiteral("CArFalta2"),
                             devolver ? cantidad : vb::Variant(vb::Currency{0}));
        lineas->update();
    }
    lineas->close();
    return cambio;
}

} // namespace

uint8_t clsFunciones::RelacionarDocumentosSinControl(int32_t doc1, int32_t doc2, bool paraValidar,
                                                     uint8_t mapearErrores)
{
    // Only the value 1 turns errors into a message and a return code; any other value lets
    // vb::Error through to the caller.
    const bool mapear = mapearErrores == 1;
    m_error.clear();
    std::unique_ptr<db::OwnTransaction> transaccion;
    Par par;
    try {
        par = leerPar(conexion(), doc1, doc2);
        // Message 146 when the count of rows isn't two; nothing is written and no transaction has
        // been opened.
        if (par.filas != 2) {
            m_error = MensajeValidacion(146);
            return 0;
        }
        // Validation only asks whether the pair affects any pending column: the first document's
        // flags, or the second's when the first has none. Nothing is written.
        if (paraValidar) {
            bool f1 = par.d1.falta1, f2 = par.d1.falta2;
            if (!f1 && !f2) {
                f1 = par.d2.falta1;
                f2 = par.d2.falta2;
            }
            return f1 || f2 ? 1 : 0;
        }
        // The transaction opens only after the reads, so the validation paths above return without
        // one.
        transaccion = std::make_unique<db::OwnTransaction>(conexion());
    } catch (const vb::Error &e) {
        if (!mapear)
            throw;
        // When ReintentarSiOcupada says to retry, the whole call runs again from the reads.
        // Otherwise the message gets this block's prefix and 9 is returned.
        if (ReintentarSiOcupada(conexion(), e, QStringLiteral("la relación de los comprobantes"),
                                QString()))
            return RelacionarDocumentosSinControl(doc1, doc2, paraValidar, mapearErrores);
        m_error = QStringLiteral("Error BT RelacionarDocumentosSinControl: ") + TextoError(e);
        return 9;
    }
    try {
        const bool cambio1 = tratarLineas(conexion(), par, par.d1, false);
        const bool cambio2 = tratarLineas(conexion(), par, par.d2, false);
        const bool cambio = cambio1 || cambio2;
        // The relation is recorded only when a line changed. With no change, the commit writes
        // nothing and 0 is returned with no message.
        if (cambio) {
            QString sinTexto;
            docmaster::InsertarRelacion(conexion(), doc1, doc2, kRelacionSinControl, 0, sinTexto);
        }
        transaccion->commit();
        return cambio ? 1 : 0;
    } catch (const vb::Error &e) {
        // The uncommitted transaction is dropped before a rethrow or retry, so a retry opens its
        // own instead of running inside this one.
        transaccion.reset();
        if (!mapear)
            throw;
        if (ReintentarSiOcupada(conexion(), e, QStringLiteral("la relación de los comprobantes"),
                                QString()))
            return RelacionarDocumentosSinControl(doc1, doc2, paraValidar, mapearErrores);
        m_error = QStringLiteral("Error IT RelacionarDocumentosSinControl: ") + TextoError(e);
        return 9;
    }
}

uint8_t clsFunciones::EliminarRelacionSinControl(int32_t doc1, int32_t doc2, uint8_t mapearErrores)
{
    const bool mapear = mapearErrores == 1;
    m_error.clear();
    std::unique_ptr<db::OwnTransaction> transaccion;
    Par par;
    try {
        const QString a = QString::number(doc1);
        const QString b = QString::number(doc2);
        // Refused with message 147 when any relation row of type 1 and state 0 names either
        // document on either side.
        auto formales = conexion().openResultset(
            QStringLiteral("Select * from RelacionDocs  Where RelTipo = 1  And RelEstado = 0  And "
                           "( (RelDoc1 = ")
            + a + QStringLiteral(" OR RelDoc2 = ") + a + QStringLiteral(") OR (RelDoc1 = ") + b
            + QStringLiteral(" OR RelDoc2 = ") + b + QStringLiteral(") )"));
        if (!formales->eof()) {
            m_error = MensajeValidacion(147);
            return 0;
        }
        formales->close();
        // As in RelacionarDocumentosSinControl, the pair is read before the transaction opens.
        par = leerPar(conexion(), doc1, doc2);
        transaccion = std::make_unique<db::OwnTransaction>(conexion());
    } catch (const vb::Error &e) {
        if (!mapear)
            throw;
        if (ReintentarSiOcupada(conexion(), e,
                                QStringLiteral("la eliminación de la relación de los comprobantes"),
                                QString()))
            return EliminarRelacionSinControl(doc1, doc2, mapearErrores);
        m_error = QStringLiteral("Error BT EliminarRelacionSinControl: ") + TextoError(e);
        return 9;
    }
    try {
        // Both documents give back their lines. The removal is recorded and 1 returned even when
        // no line changed.
        tratarLineas(conexion(), par, par.d1, true);
        tratarLineas(conexion(), par, par.d2, true);
        QString sinTexto;
        docmaster::InsertarRelacion(conexion(), doc1, doc2, kRelacionEliminada, 0, sinTexto);
        transaccion->commit();
        return 1;
    } catch (const vb::Error &e) {
        transaccion.reset();
        if (!mapear)
            throw;
        if (ReintentarSiOcupada(conexion(), e,
                                QStringLiteral("la eliminación de la relación de los comprobantes"),
                                QString()))
            return EliminarRelacionSinControl(doc1, doc2, mapearErrores);
        m_error = QStringLiteral("Error IT EliminarRelacionSinControl: ") + TextoError(e);
        return 9;
    }
}

} // namespace docmaster
