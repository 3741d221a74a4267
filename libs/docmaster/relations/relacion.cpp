/*
 * Writes the single RelacionDocs row of a document pair and, when a relation is removed, a history
 * row in sysLogs. escribirRelacion finds the pair in either order, adds or edits the row, and
 * calls escribirHistoria only for kind 0. InsertarRelacion decides whether its errors propagate or
 * become an answer of 0 with text.
 */
#include "relacion.h"

#include "docmaster/common/rutinas.h"

#include "db/connection.h"
#include "db/resultset.h"
#include "vb/conversion.h"
#include "vb/datetime.h"
#include "vb/error.h"

namespace docmaster {

namespace {

// RelEstado written for any kind but kRelacionEliminada; that kind gets kEstadoEliminada, and each
// history row gets SLoTipo kLogRelacionEliminada.
constexpr int16_t kEstadoActiva = 0;
constexpr int16_t kEstadoEliminada = 9;
constexpr int16_t kLogRelacionEliminada = 2;

// Company and branch come from doc1's row, or stay 0 when that row is missing; user and action are
// always written as 0.
void escribirHistoria(db::Connection &conexion, int32_t doc1, int32_t doc2)
{
    vb::Variant empresa(int32_t(0));
    vb::Variant local(int32_t(0));
    {
        auto doc = conexion.openResultset(
            QStringLiteral("Select * from cceComprobantes Where ComID = ") + QString::number(doc1));
        if (!doc->eof()) {
            empresa = doc->value(QStringLiteral("ComIDEmpresa"));
            local = doc->value(QStringLiteral("ComSucursal"));
        }
    }
    // Selects by SLoID = 0 only to get an updatable set to add the new row to.
    auto log = conexion.openResultset(QStringLiteral("Select * from sysLogs Where SLoID = 0"),
                                      db::CursorType::Dynamic, db::LockType::Values);
    log->addNew();
    log->setValue(QStringLiteral("SLoFecha"), vb::Variant(vb::Now()));
    log->setValue(QStringLiteral("SLoTipo"), vb::Variant(kLogRelacionEliminada));
    log->setValue(QStringLiteral("SLoEmpresa"), empresa);
    log->setValue(QStringLiteral("SLoLocal"), local);
    log->setValue(QStringLiteral("SLoUsuario"), vb::Variant(int32_t(0)));
    log->setValue(QStringLiteral("SLoIDAccion"), vb::Variant(int32_t(0)));
    log->setValue(QStringLiteral("SLoCodigo1"), vb::Variant(doc1));
    log->setValue(QStringLiteral("SLoCodigo2"), vb::Variant(doc2));
    log->update();
    log->close();
}

void escribirRelacion(db::Connection &conexion, int32_t doc1, int32_t doc2, uint8_t tipo)
{
    const QString a = QString::number(doc1);
    const QString b = QString::number(doc2);
    // Either stored order of the pair matches. Only the first row found is written, and its
    // documents are rewritten in the order given, so a pair stored as (b, a) becomes (a, b).
    auto fila = conexion.openResultset(
        QStringLiteral("Select * from RelacionDocs ") + QStringLiteral(" Where (RelDoc1 = ") + a
            + QStringLiteral(" And RelDoc2 = ") + b + QStringLiteral(")")
            + QStringLiteral(" OR (RelDoc1 = ") + b + QStringLiteral(" And RelDoc2 = ") + a
            + QStringLiteral(")"),
        db::CursorType::Dynamic, db::LockType::Values);
    if (fila->eof())
        fila->addNew();
    else
        fila->edit();
    fila->setValue(QStringLiteral("RelDoc1"), vb::Variant(doc1));
    fila->setValue(QStringLiteral("RelDoc2"), vb::Variant(doc2));
    // Kind 0 sets state 9; any other kind, 1 and 3 included, sets state 0.
    fila->setValue(QStringLiteral("RelEstado"),
                   vb::Variant(tipo != kRelacionEliminada ? kEstadoActiva : kEstadoEliminada));
    fila->setValue(QStringLiteral("RelTipo"), vb::Variant(tipo));
    fila->update();
    fila->close();
    if (tipo == kRelacionEliminada)
        escribirHistoria(conexion, doc1, doc2);
}

} // namespace

uint8_t InsertarRelacion(db::Connection &conexion, int32_t doc1, int32_t doc2, uint8_t tipo,
                         uint8_t mapearErrores, QString &error)
{
    // With mapping off nothing is caught, and `error` is left as it was.
    if (mapearErrores == 0) {
        escribirRelacion(conexion, doc1, doc2, tipo);
        return 1;
    }
    error.clear();
    try {
        escribirRelacion(conexion, doc1, doc2, tipo);
        return 1;
    } catch (const vb::Error &e) {
        error = QStringLiteral("Error - InsertarRelacion: ") + TextoError(e);
        return 0;
    }
}

} // namespace docmaster
