/*
 * Decides whether a type's configuration row in a branch may be removed, and removes it after
 * asking the user. PuedeEliminarCFG refuses while documents of the type exist in the branch.
 * Unless the catalogue calls, it also refuses when the branch holds fewer than two rows of that
 * kind. EliminarCFGSucursal asks first. It then either deletes the TipoComprobanteValores row or,
 * for a note that a receipt type of the branch points to, rewrites the row keeping only its
 * numbering mode. Both functions catch vb::Error and answer false, and both show the hourglass
 * cursor while they query.
 */
#include "eliminarcfg.h"

#include "recursos.h"
#include "valorescfg.h"

#include "common/dialogservice.h"
#include "db/connection.h"
#include "db/resultset.h"
#include "ui/hourglass.h"
#include "vb/conversion.h"
#include "vb/error.h"

#include <array>

namespace doctypecfg {

namespace {

// The MsgInfo answer that means No; any other answer goes on with the delete.
constexpr int kRespuestaNo = 7;
// The MsgInfo style used for the yes/no question.
constexpr int kSiNoPregunta = 292;

// Whether a receipt type of the branch charges arrears or gives discounts with `tipo`.
bool nombradoPorUnRecibo(db::Connection &conexion, int16_t tipo, int32_t sucursal)
{
    const std::array<vb::Variant, 1> params{vb::Variant(sucursal)};
    auto rs = conexion.openResultset(
        QStringLiteral(
            "Select TCVValoresCFG From (TipoComprobanteValores "
            "Inner Join cceTipoComprobante On TipoComprobanteValores.TCVTipoComprobante = "
            "cceTipoComprobante.TCoCodigo) Where TCoClasificacion = 8 And TCVSucursal = ?"),
        db::CursorType::ForwardOnly, db::LockType::ReadOnly, params);
    for (; !rs->eof(); rs->moveNext()) {
        const vb::Variant &valor = rs->value(0);
        // A null configuration is read as an empty string.
        const QString valores = valor.isNull() ? QString() : vb::CStr(valor);
        for (const auto campoNota :
             {VALORCFGREC_ENUM::NDE_TipoDocumento, VALORCFGREC_ENUM::NCR_TipoDocumento}) {
            // The debit-note and credit-note type fields are both read with ValorCFG2 and compared
            // as numbers with `tipo`; the first match ends the search.
            if (vb::Val(ValorCFG2(valores, campo(campoNota))) == tipo)
                return true;
        }
    }
    return false;
}

int16_t clasificacionDe(db::Connection &conexion, int16_t tipo)
{
    const std::array<vb::Variant, 1> params{vb::Variant(tipo)};
    auto rs = conexion.openResultset(
        QStringLiteral("Select TCoClasificacion From cceTipoComprobante Where TCoCodigo = ?"),
        db::CursorType::ForwardOnly, db::LockType::ReadOnly, params);
    // 0 when the type has no row or has a null classification, which sends the caller down the
    // plain delete path.
    return rs->eof() || rs->value(0).isNull() ? 0 : vb::CInt(rs->value(0));
}

} // namespace

bool PuedeEliminarCFG(int16_t tipo, int32_t sucursal, uint8_t clase, uint8_t tipoLlamado,
                      db::Connection &conexion)
{
    ui::HourglassCursor espera;
    try {
        if (tipoLlamado != 1) {
            const std::array<vb::Variant, 1> params{vb::Variant(sucursal)};
            // For document types the rows counted are the non-receipt ones (classification not 8);
            // for receipts they are the classification-8 ones. Count(*) > 1 requires at least two
            // such rows in the branch.
            const QString comparacion
                = clase == kClaseTipos ? QStringLiteral(" <> ") : QStringLiteral(" = ");
            auto otros = conexion.openResultset(
                QStringLiteral(
                    "Select TCVSucursal From (TipoComprobanteValores "
                    "Inner Join cceTipoComprobante On TipoComprobanteValores.TCVTipoComprobante "
                    "= cceTipoComprobante.TCoCodigo) Where TCVSucursal = ? And TCoClasificacion")
                    + comparacion + QStringLiteral("8 Group By TCVSucursal Having Count(*) > 1"),
                db::CursorType::ForwardOnly, db::LockType::ReadOnly, params);
            if (otros->eof())
                return false;
        }
        // The kind is matched against ComPasadoEn together with the branch and the type; a single
        // such document is enough to refuse.
        const std::array<vb::Variant, 3> params{vb::Variant(int16_t(clase)), vb::Variant(sucursal),
                                                vb::Variant(tipo)};
        auto documentos = conexion.openResultset(
            QStringLiteral(
                "Select Top 1 ComID From (cceComprobantes "
                "Inner Join cceTipoComprobante On cceComprobantes.ComTipo = "
                "cceTipoComprobante.TCoCodigo) Where ComPasadoEn = ? And ComSucursal = ? "
                "And TCoCodigo = ?"),
            db::CursorType::ForwardOnly, db::LockType::ReadOnly, params);
        return documentos->eof();
    } catch (const vb::Error &) {
        return false;
    }
}

bool EliminarCFGSucursal(int16_t tipo, const QString &nombre, int32_t sucursal,
                         db::Connection &conexion, const QString &titulo, int16_t clasificacion)
{
    // The type's name replaces "[p]" in text 901.
    const QString pregunta = TextoRecurso(901).replace(QStringLiteral("[p]"), nombre);
    if (dialogo().MsgInfo(pregunta, kSiNoPregunta, titulo) == kRespuestaNo)
        return false;
    ui::HourglassCursor espera;
    try {
        if (clasificacion < 1)
            clasificacion = clasificacionDe(conexion, tipo);
        const std::array<vb::Variant, 2> clave{vb::Variant(tipo), vb::Variant(sucursal)};
        if ((clasificacion == 7 || clasificacion == 9)
            && nombradoPorUnRecibo(conexion, tipo, sucursal)) {
            auto rs = conexion.openResultset(
                QStringLiteral("Select * From TipoComprobanteValores Where TCVTipoComprobante = ? "
                               "And TCVSucursal = ?"),
                db::CursorType::Dynamic, db::LockType::Values, clave);
            if (rs->eof())
                return false;
            const vb::Variant &anterior = rs->value(QStringLiteral("TCVValoresCFG"));
            // The numbering mode is taken from the old string before the edit; a null value reads
            // as empty.
            const QString modo = ValorCFG2(anterior.isNull() ? QString() : vb::CStr(anterior),
                                           COM_ModalidadNumeracion);
            rs->edit();
            // The new string is built from an empty one, so every other value of the configuration
            // is dropped.
            rs->setValue(QStringLiteral("TCVValoresCFG"),
                         ValorCFG2SET(QString(), COM_ModalidadNumeracion, modo));
            // The row's Modificado column gets the server's date.
            rs->setValue(QStringLiteral("Modificado"), nuevasUtilidades()->FechaServidor(conexion));
            rs->update();
            return true;
        }
        // True only when the DELETE removed at least one row; when no row is found the result is
        // false.
        return conexion.execute(QStringLiteral("DELETE FROM TipoComprobanteValores "
                                               "WHERE TCVTipoComprobante = ? And TCVSucursal = ?"),
                                clave)
               > 0;
    } catch (const vb::Error &) {
        return false;
    }
}

} // namespace doctypecfg
