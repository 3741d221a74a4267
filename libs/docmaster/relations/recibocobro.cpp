// Detaching a receipt from the credits it collected.

#include "clsfunciones.h"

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

#include <memory>

namespace docmaster {

// Answers 1 when the receipt was detached (or, with `paraValidar`, would be allowed). It answers 0
// on a refusal, with the message in m_error, and 9 on a mapped error. All checks run before the
// transaction opens, so a validating call writes nothing. Unless `mapearErrores` is 1, database
// errors reach the caller.
uint8_t clsFunciones::EliminarRelacionReciboCobro(int32_t idRecibo, int32_t idCredito,
                                                  int32_t idUsuario, bool paraValidar,
                                                  uint8_t mapearErrores)
{
    const bool mapear = mapearErrores == 1;
    m_error.clear();
    const QString recibo = QString::number(idRecibo);
    std::unique_ptr<db::OwnTransaction> transaccion;
    try {
        // Company 0 when the receipt row is not found; the permission is then asked for that
        // company.
        int16_t empresa = 0;
        {
            auto fila = conexion().openResultset(
                QStringLiteral("Select ComIDEmpresa from  cceComprobantes Where ComID = ")
                + recibo);
            if (!fila->eof())
                empresa = vb::CInt(fila->value(0));
        }
        // The permission text must contain 'E' for the detaching to go on; otherwise message 157.
        if (!ObtenerPermiso(conexion(), QStringLiteral("CobranzaCreditos"), QStringLiteral("VYM04"),
                            empresa)
                 .contains(QLatin1Char('E'))) {
            m_error = MensajeValidacion(157);
            return 0;
        }
        // Refused with message 150 when ExistenCobranzasPosteriores finds any for this receipt and
        // credit.
        if (ExistenCobranzasPosteriores(conexion(), idRecibo, idCredito)) {
            m_error = MensajeValidacion(150);
            return 0;
        }
        if (paraValidar)
            return 1;
        transaccion = std::make_unique<db::OwnTransaction>(conexion());
    } catch (const vb::Error &e) {
        if (!mapear)
            throw;
        // When ReintentarSiOcupada accepts the error, the whole call restarts, checks included;
        // otherwise the error text is kept with the BT prefix and 9 is answered.
        if (ReintentarSiOcupada(conexion(), e,
                                QStringLiteral("la eliminación de la cobranza del crédito"),
                                QString()))
            return EliminarRelacionReciboCobro(idRecibo, idCredito, idUsuario, paraValidar,
                                               mapearErrores);
        m_error = QStringLiteral("Error BT EliminarRelacionReciboCobro: ") + TextoError(e);
        return 9;
    }
    // Undoes the receipt's payments on the credit, then clears ComSaldoCero on the receipt and
    // stamps the modification date and user, all under one commit.
    try {
        DeshacerPagosRecibo(conexion(), idRecibo, idCredito);
        auto fila = conexion().openResultset(
            QStringLiteral("Select * from  cceComprobantes Where ComID = ") + recibo,
            db::CursorType::Dynamic, db::LockType::Values);
        fila->edit();
        fila->setValue(QStringLiteral("ComSaldoCero"), vb::Variant::null());
        fila->setValue(QStringLiteral("ComFechaModificacion"), vb::Variant(vb::Now()));
        fila->setValue(QStringLiteral("ComUsuarioModificacion"), vb::Variant(idUsuario));
        fila->update();
        fila->close();
        transaccion->commit();
        return 1;
    } catch (const vb::Error &e) {
        // The text is taken before the transaction object is released. A retry again starts from
        // the checks and opens a new transaction.
        const QString texto = TextoError(e);
        transaccion.reset();
        if (!mapear)
            throw;
        if (ReintentarSiOcupada(conexion(), e,
                                QStringLiteral("la eliminación de la cobranza del crédito"),
                                QString()))
            return EliminarRelacionReciboCobro(idRecibo, idCredito, idUsuario, paraValidar,
                                               mapearErrores);
        m_error = QStringLiteral("Error IT EliminarRelacionReciboCobro: ") + texto;
        return 9;
    }
}

} // namespace docmaster
