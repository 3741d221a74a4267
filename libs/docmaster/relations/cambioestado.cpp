// Changing the state of a stored document: into force, out of the normal states, deletion, or a
// plain state write.

#include "clsfunciones.h"
#include "nonormal.h"

#include "docmaster/common/parametros.h"
#include "docmaster/common/rutinas.h"
#include "docmaster/save/numeracion.h"
#include "docmaster/save/stock.h"
#include "docmaster/validation/estado.h"

#include "db/connection.h"
#include "db/owntransaction.h"
#include "db/resultset.h"
#include "vb/conversion.h"
#include "vb/datetime.h"
#include "vb/error.h"

#include <memory>

namespace docmaster {

namespace {

// The numbering mode under which cambiarEstadoANormal draws a new series and number for a document
// coming back from state 9 or 3.
constexpr uint8_t kNumeracionAutomatica = 3;
// Stock group that is moved from its Traslados row between the transfer's origin and destination
// with MoverStockArticulos, rather than with MoverStockComprobante.
constexpr uint8_t kGrupoTraslado = 4;
// Separates an error's heading from the error's text in m_error.
const QString kSalto = QStringLiteral("\r\n");

// No other document in a normal state (or without one) uses the reference.
bool referenciaSola(db::Connection &con, int32_t id, const QString &referencia)
{
    // Looks for any other document that uses the same reference through an account line. The
    // document itself is left out by CCuIDComprobante <> id, and a null ComEstado counts as
    // normal. An empty result (eof) means no other user, so the function returns true.
    auto otros = con.openResultset(
        QStringLiteral("Select ComID from cceComprobanteCuenta, cceComprobantes  Where "
                       "CCuIDComprobante <> ")
        + QString::number(id) + QStringLiteral(" And CCuIDComprobante = ComID And ( ComEstado IN (")
        + EstadosNormalesSQL() + QStringLiteral(") OR ComEstado Is Null ) And CCuIDReferencia = ")
        + referencia);
    return otros->eof();
}

// Brings the document back into force (state 0) in a fixed order: a number if it needs one, its
// references restored, its payment links dropped, the header rewritten, then stock moved. It runs
// inside the caller's transaction and throws vb::Error on a failure, and the caller then resets
// that transaction.
void cambiarEstadoANormal(db::Connection &con, int32_t id, int32_t usuario, int16_t sucursal,
                          uint8_t moverStock, const EstadoGuardado &datos)
{
    const uint8_t estadoActual = datos.EstadoActual;
    const uint8_t modalidad = datos.Modalidad;
    const uint8_t grupoStock = datos.GrupoStock;
    const vb::Date hoy = vb::Now();
    const QString doc = QString::number(id);
    // Only a document coming from state 9 or 3 under automatic numbering gets a new number. Any
    // other document keeps ComNumero as it is stored.
    if ((estadoActual == 9 || estadoActual == 3) && modalidad == kNumeracionAutomatica) {
        auto fila = con.openResultset(
            QStringLiteral("Select * from  cceComprobantes Where ComID = ") + doc,
            db::CursorType::Dynamic, db::LockType::Values);
        QString serie;
        int32_t numero = 0;
        // A false return becomes error 8000, thrown before any row of the change has been written.
        if (!ObtenerNumeroAutomatico(con, vb::CLng(fila->value(QStringLiteral("ComTipo"))),
                                     sucursal, serie, numero))
            throw vb::Error(8000, QStringLiteral("Error - Autonumérico"),
                            QStringLiteral("CambiarEstadoANormal"));
        fila->edit();
        // Example: series "A" and number 125 give ComNumero "A-125".
        fila->setValue(QStringLiteral("ComNumero"),
                       vb::Variant(serie + QLatin1Char('-') + QString::number(numero)));
        fila->update();
    }
    {
        // One pass per account line with a reference ID above 0, so a reference that several of
        // the document's lines share is handled once for each of those lines.
        auto cuentas = con.openResultset(
            QStringLiteral("Select * from  cceComprobanteCuenta  Where CCuIDComprobante = ") + doc
            + QStringLiteral(" And CCuIDReferencia > 0"));
        for (; !cuentas->eof(); cuentas->moveNext()) {
            const QString ref
                = QString::number(vb::CLng(cuentas->value(QStringLiteral("CCuIDReferencia"))));
            // Decides below whether the reference is freed or only credited back with this line's
            // amount.
            const bool sola = referenciaSola(con, id, ref);
            auto fila = con.openResultset(
                QStringLiteral("Select * from  cceReferencias Where RefID = ") + ref,
                db::CursorType::Dynamic, db::LockType::Values);
            // A line that points to a missing reference row is skipped without error.
            if (fila->eof())
                continue;
            const vb::Variant &estado = fila->value(QStringLiteral("RefEstado"));
            // A state above 10 stops the whole change with error 8001. A null state passes.
            if (!estado.isNull() && vb::CInt(estado) > 10)
                throw vb::Error(8001, QStringLiteral("Referencia conciliada"),
                                QStringLiteral("CambiarEstadoANormal"));
            fila->edit();
            // If the document is the reference's sole user, the reference loses its state and is
            // stamped with today's date. If it is shared, RefImporte grows by this line's amount
            // (500 + 120 gives 620) and the state is left as it was.
            if (sola) {
                fila->setValue(QStringLiteral("RefEstado"), vb::Variant::null());
                fila->setValue(QStringLiteral("RefFechaEstado"), vb::Variant(hoy));
            } else {
                fila->setValue(
                    QStringLiteral("RefImporte"),
                    vb::Variant(vb::CDbl(fila->value(QStringLiteral("RefImporte")))
                                + vb::CDbl(cuentas->value(QStringLiteral("CCuImporteCuenta")))));
            }
            fila->update();
        }
    }
    // Payment links go both where the document is the paid one and where it is the receipt or
    // note, so none are left in either direction.
    con.execute(QStringLiteral("DELETE FROM cceComprobantePago Where (CPaComprobante = ") + doc
                + QStringLiteral(" Or CPaReciboNota = ") + doc + QLatin1Char(')'));
    {
        auto cabezal = con.openResultset(
            QStringLiteral("Select * From cceComprobantes Where ComID = ") + doc,
            db::CursorType::Dynamic, db::LockType::Values);
        cabezal->edit();
        // A provider ID whose genEntes row no longer exists is set to null rather than kept.
        const vb::Variant &ente = cabezal->value(QStringLiteral("ComProveedor"));
        if (!ente.isNull()) {
            auto entes = con.openResultset(QStringLiteral("Select * From genEntes Where EntID = ")
                                           + QString::number(vb::CLng(ente)));
            if (entes->eof())
                cabezal->setValue(QStringLiteral("ComProveedor"), vb::Variant::null());
        }
        // State 0, with today's date as both the state date and the modification date, and the
        // user who made the change.
        cabezal->setValue(QStringLiteral("ComEstado"), vb::Variant(uint8_t(0)));
        cabezal->setValue(QStringLiteral("ComFechaEstado"), vb::Variant(hoy));
        cabezal->setValue(QStringLiteral("ComFechaModificacion"), vb::Variant(hoy));
        cabezal->setValue(QStringLiteral("ComUsuarioModificacion"), vb::Variant(usuario));
        cabezal->update();
    }
    // A type without settings at the branch was saved without moving stock, so coming back into
    // force moves none either.
    if (!datos.TipoConAjustes)
        return;
    // For a transfer, the origin is always read, and the destination stays 0 when moverStock is 0.
    // MoverStockArticulos gets that pair, with the user ID narrowed to int16_t.
    if (grupoStock == kGrupoTraslado) {
        auto traslado
            = con.openResultset(QStringLiteral("SELECT * FROM Traslados Where TraCodigo = ") + doc);
        const int16_t origen = vb::CInt(traslado->value(QStringLiteral("TraLocalOrigen")));
        const int16_t destino = moverStock != 0
                                    ? vb::CInt(traslado->value(QStringLiteral("TraLocalDestino")))
                                    : int16_t(0);
        traslado->close();
        MoverStockArticulos(con, id, origen, destino, static_cast<int16_t>(usuario), false);
    } else {
        MoverStockComprobante(con, id, moverStock, usuario, false);
    }
}

// Any other allowed change: the state written, the document's references stamped with it. A
// reference another normal document still uses keeps its state.
void escribirEstado(db::Connection &con, int32_t id, int16_t estado)
{
    // One timestamp is taken up front, so every reference and the header get the same state date.
    const vb::Date ahora = vb::Now();
    const QString doc = QString::number(id);
    // References are reached through the document's account lines with a non-zero ID. The IN
    // subquery lists each reference once, even when several lines share it.
    auto refs = con.openResultset(
        QStringLiteral("SELECT * FROM cceReferencias  WHERE RefID IN (SELECT CCuIDReferencia FROM "
                       "cceComprobanteCuenta  WHERE CCuIDComprobante = ")
            + doc + QStringLiteral(" AND CCuIDReferencia <> 0)"),
        db::CursorType::Dynamic, db::LockType::Values);
    for (; !refs->eof(); refs->moveNext()) {
        // A reference that another document in a normal state still uses is neither stamped nor
        // changed.
        if (!referenciaSola(con, id,
                            QString::number(vb::CLng(refs->value(QStringLiteral("RefID"))))))
            continue;
        refs->edit();
        refs->setValue(QStringLiteral("RefEstado"), vb::Variant(estado));
        refs->setValue(QStringLiteral("RefFechaEstado"), vb::Variant(ahora));
        refs->update();
    }
    auto cabezal
        = con.openResultset(QStringLiteral("Select * from  cceComprobantes Where ComID = ") + doc,
                            db::CursorType::Dynamic, db::LockType::Values);
    cabezal->edit();
    // ComSaldoCero is cleared on every plain state write, whatever the new state is.
    cabezal->setValue(QStringLiteral("ComSaldoCero"), vb::Variant::null());
    cabezal->setValue(QStringLiteral("ComEstado"), vb::Variant(estado));
    cabezal->setValue(QStringLiteral("ComFechaEstado"), vb::Variant(ahora));
    cabezal->update();
}

} // namespace

// Validates the change, then applies it in its own transaction. It returns 1 on success. When
// ValidarEstadoComprobante returns anything other than 1, it returns that code, with m_error
// filled by that call. After a failure it returns 9 with the failure in m_error, or rethrows it
// when mapearErrores is not 1. When ReintentarSiOcupada accepts a failure, the whole call starts
// again from validation, recursively, with the caller's arguments.
uint8_t clsFunciones::CambiarEstadoADocumento(const QString &clave, int16_t idEmpresa,
                                              int16_t idSucursal, int32_t idComprobante,
                                              int16_t idEstado, int32_t idUsuario,
                                              uint8_t moverStock, uint8_t mapearErrores)
{
    // A retry asks for what the caller asked, not for the state as read below.
    const int16_t estadoPedido = idEstado;
    // Only the value 1 maps errors; 0 or any other value lets them propagate.
    const bool mapear = mapearErrores == 1;
    m_error.clear();
    std::unique_ptr<db::OwnTransaction> transaccion;
    EstadoGuardado datos;
    try {
        const uint8_t admitido = ValidarEstadoComprobante(
            conexion(), idEmpresa, idSucursal, idComprobante, idEstado, moverStock, datos, m_error);
        if (admitido != 1)
            return admitido;
        // The transaction begins only after validation passes, so a refused change opens none, and
        // the validation reads run outside it.
        transaccion = std::make_unique<db::OwnTransaction>(conexion());
    } catch (const vb::Error &e) {
        if (!mapear)
            throw;
        if (ReintentarSiOcupada(conexion(), e,
                                QStringLiteral("el cambio de estado del comprobante"), QString()))
            return CambiarEstadoADocumento(clave, idEmpresa, idSucursal, idComprobante,
                                           estadoPedido, idUsuario, moverStock, mapearErrores);
        // The "BT" prefix here and "IT" below show which of the two stages failed.
        m_error = QStringLiteral("Error BT - CambiarEstadoADocumento") + kSalto + TextoError(e);
        return 9;
    }
    // From here on, -9 and -4 are applied as 9 and 4. The signed value reached only validation,
    // and a retry sends it again through estadoPedido.
    if (idEstado == -9 || idEstado == -4)
        idEstado = static_cast<int16_t>(-idEstado);
    try {
        // Three paths: 0 brings the document into force; a document now in a normal state, or a
        // request for -1, goes through CambiarEstadoANoNormal; anything else is a plain state
        // write.
        if (idEstado == 0)
            cambiarEstadoANormal(conexion(), idComprobante, idUsuario, idSucursal, moverStock,
                                 datos);
        else if (EsEstadoNormal(datos.EstadoActual) || idEstado == -1)
            // Only what the save moved is reversed, as the ledger holds it: the type's settings
            // may have changed since.
            CambiarEstadoANoNormal(
                conexion(), idComprobante, idEstado, idUsuario, idSucursal, moverStock,
                StockSinDeshacer(conexion(), idComprobante) ? datos.GrupoStock : 0,
                datos.ReciboRelacionado);
        else
            escribirEstado(conexion(), idComprobante, idEstado);
        transaccion->commit();
        return 1;
    } catch (const vb::Error &e) {
        const QString texto = TextoError(e);
        // The error text is taken first. The transaction is reset before any rethrow or retry, so
        // a restarted call opens a fresh transaction.
        transaccion.reset();
        if (!mapear)
            throw;
        if (ReintentarSiOcupada(conexion(), e,
                                QStringLiteral("el cambio de estado del comprobante"), QString()))
            return CambiarEstadoADocumento(clave, idEmpresa, idSucursal, idComprobante,
                                           estadoPedido, idUsuario, moverStock, mapearErrores);
        m_error = QStringLiteral("Error IT - CambiarEstadoADocumento") + kSalto + texto;
        return 9;
    }
}

// Runs only the validation step of CambiarEstadoADocumento, with a scratch EstadoGuardado and no
// transaction. It returns the validation code, or 9 with m_error set, and it never retries or
// rethrows. The key argument is ignored.
uint8_t clsFunciones::ValidarCambioEstado(const QString &, int16_t idEmpresa, int32_t idSucursal,
                                          int32_t idComprobante, int16_t idEstado,
                                          uint8_t moverStock)
{
    m_error.clear();
    try {
        EstadoGuardado datos;
        return ValidarEstadoComprobante(conexion(), idEmpresa, idSucursal, idComprobante, idEstado,
                                        moverStock, datos, m_error);
    } catch (const vb::Error &e) {
        m_error = QStringLiteral("Error - ValidarCambioEstado") + kSalto + TextoError(e);
        return 9;
    }
}

} // namespace docmaster
