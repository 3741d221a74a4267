/*
 * Keeps instalment credits tied to documents: each document's Creditos row, the payments recorded
 * against its instalments in cceComprobantePago, and the next due date. Free functions compute due
 * dates, order numbers and assigned amounts, and undo a receipt's payments. clsDCredito exposes
 * them to automation callers, each operation opening its own transaction on the connection set
 * through ConexionRDO and committing at its end. A credit records its last fully paid instalment
 * in CreVaCuota (Null for none), whether the next one is partly paid, and the next due date, which
 * is Null once the last instalment is paid.
 */
#include "clsdcredito.h"

#include "propiedades.h"

#include "docmaster/relations/relacion.h"

#include "automation/registry.h"
#include "db/connection.h"
#include "db/owntransaction.h"
#include "db/rdobinding.h"
#include "db/resultset.h"
#include "vb/conversion.h"
#include "vb/datetime.h"
#include "vb/error.h"

#include <cmath>

namespace docmaster {

namespace {

// Price type whose plan starts with a down payment numbered instalment 0; for other types the
// first instalment is 1.
constexpr int16_t kPrecioConEntrega = 3;

// Zero counts as positive.
int signo(double valor)
{
    return valor >= 0 ? 1 : -1;
}

// Each join closes one of the parentheses the caller opens before cceComprobantes: first to the
// document type, then to its classification.
QString joinsClase()
{
    return QStringLiteral(" INNER JOIN cceTipoComprobante ON cceComprobantes.ComTipo = "
                          "cceTipoComprobante.TCoCodigo)")
           + QStringLiteral(
               " INNER JOIN sisClasificacionComprobante ON cceTipoComprobante.TCoClasificacion = "
               "sisClasificacionComprobante.CCoCodigo)");
}

} // namespace

// Due date of instalment `cuota`. A document without a credit row gives the default Date.
vb::Date CalcularVencimientoCuota(db::Connection &conexion, int32_t idComprobante, int16_t cuota)
{
    auto fila = conexion.openResultset(
        QStringLiteral("Select ComFecha, TPrID, TPrCuotas, TPrQDiasVtoEntrega, TPRQDiasVtoCuota1, "
                       "TPrDistanciaCuotas")
        + QStringLiteral(" From ((cceComprobantes ")
        + QStringLiteral(" INNER JOIN Creditos ON Creditos.CreFactura = cceComprobantes.ComID)")
        + QStringLiteral(" INNER JOIN TipoDePrecio ON TipoDePrecio.TPrID = Creditos.CreTipoPrecio)")
        + QStringLiteral(" Where ComID = ") + QString::number(idComprobante));
    if (fila->eof())
        return vb::Date{};
    // Rounding the serial to whole days drops any time of day from the document date.
    const double dia = std::round(vb::CDate(fila->value(QStringLiteral("ComFecha"))).serial);
    // Instalment 0 uses the down-payment days; instalment n uses the first-instalment days plus n
    // - 1 spacings. Example: date serial 45000, first-instalment days 30, spacing 30, cuota 3
    // gives 45000 + 30 + 2 * 30 = 45090.
    const int32_t dias
        = cuota == 0
              ? vb::CLng(fila->value(QStringLiteral("TPrQDiasVtoEntrega")))
              : vb::CLng(fila->value(QStringLiteral("TPRQDiasVtoCuota1")))
                    + (cuota - 1) * vb::CLng(fila->value(QStringLiteral("TPrDistanciaCuotas")));
    return vb::Date{dia + dias};
}

// Amount assigned to one instalment of a document; cuota -1 drops the instalment filter and covers
// all of them. The first SELECT adds payments where the document is itself the receipt or note,
// with the sign flipped. The second adds payments made against the document by other receipts,
// leaving out rows where the document pays itself so they are not counted twice.
double ImporteAsignadoCuota(db::Connection &conexion, int32_t idComprobante, int16_t cuota)
{
    const QString id = QString::number(idComprobante);
    const QString deCuota
        = cuota == -1 ? QString() : QStringLiteral(" And CPaCuota = ") + QString::number(cuota);
    auto filas = conexion.openResultset(
        QStringLiteral("SELECT SUM(CPaAsignado * CCoSignoCtaCte * CCoEmitido * -1) as Asignado ")
        + QStringLiteral("FROM (((cceComprobantes ")
        + QStringLiteral("LEFT OUTER JOIN cceComprobantePago On cceComprobantes.ComID = "
                         "cceComprobantePago.CPaReciboNota) ")
        + QStringLiteral("INNER JOIN cceTipoComprobante On cceComprobantes.ComTipo = "
                         "cceTipoComprobante.TCoCodigo) ")
        + QStringLiteral(
            "INNER JOIN sisClasificacionComprobante On cceTipoComprobante.TCoClasificacion = "
            "sisClasificacionComprobante.CCoCodigo) ")
        + QStringLiteral("WHERE ComID = ") + id + deCuota + QStringLiteral(" UNION ALL ")
        + QStringLiteral("SELECT SUM(CPaAsignado * CCoSignoCtaCte * CCoEmitido) as Asignado ")
        + QStringLiteral("FROM (((cceComprobantes ")
        + QStringLiteral("INNER JOIN cceComprobantePago On cceComprobantes.ComID = "
                         "cceComprobantePago.CPaComprobante) ")
        + QStringLiteral("INNER JOIN cceTipoComprobante On cceComprobantes.ComTipo = "
                         "cceTipoComprobante.TCoCodigo) ")
        + QStringLiteral(
            "INNER JOIN sisClasificacionComprobante On cceTipoComprobante.TCoClasificacion = "
            "sisClasificacionComprobante.CCoCodigo) ")
        + QStringLiteral("WHERE ComID = ") + id
        + QStringLiteral(" AND CPaComprobante <> CPaReciboNota ") + deCuota);
    // A sum with no matching rows comes back Null and is skipped, so a document without payments
    // gives 0.
    double total = 0;
    for (; !filas->eof(); filas->moveNext())
        if (!filas->value(0).isNull())
            total += vb::CDbl(filas->value(0));
    return total;
}

// Next CPaOrden for a document's payments: one above the highest, or 1 when it has none, because
// ISNULL turns the empty maximum into 0. The 0 answer only comes from an empty result.
uint8_t SiguienteOrdenPago(db::Connection &conexion, int32_t idComprobante)
{
    auto fila = conexion.openResultset(
        QStringLiteral(
            "SELECT ISNULL(MAX(CPaOrden), 0) + 1 FROM cceComprobantePago WHERE CPaComprobante = ")
        + QString::number(idComprobante));
    return fila->eof() ? uint8_t(0) : vb::CByte(fila->value(0));
}

// Removes the payments that receipt `idRecibo` made, limited to one credit when `idCredito` is not
// 0, and rewinds each credit. Rows come by credit and then from the highest instalment down, so
// later instalments are undone first. For each payment it recomputes the last paid instalment, the
// partial flag, the last payment date from other receipts and the next due date. It then reopens a
// document that had been settled, records a removed relation and deletes the payment row.
void DeshacerPagosRecibo(db::Connection &conexion, int32_t idRecibo, int32_t idCredito)
{
    const QString recibo = QString::number(idRecibo);
    QString sql = QStringLiteral("SELECT * FROM cceComprobantePago")
                  + QStringLiteral(" WHERE CPaReciboNota = ") + recibo;
    if (idCredito != 0)
        sql += QStringLiteral(" AND CPaComprobante = ") + QString::number(idCredito);
    sql += QStringLiteral(" Order by CPaComprobante, CPaCuota DESC");
    auto pagos = conexion.openResultset(sql, db::CursorType::Dynamic, db::LockType::Values);
    for (; !pagos->eof(); pagos->moveNext()) {
        const int32_t credito = vb::CLng(pagos->value(QStringLiteral("CPaComprobante")));
        const QString cred = QString::number(credito);
        const int16_t cuota = vb::CInt(pagos->value(QStringLiteral("CPaCuota")));
        const QString nroCuota = QString::number(cuota);
        // -1 means no instalment paid, the same meaning as a Null CreVaCuota.
        int16_t ultima = -1;
        uint8_t quedaParcial = 0;
        int16_t tipoPrecio = 0;
        {
            auto estado = conexion.openResultset(
                QStringLiteral(
                    "SELECT cceComprobantePago.*, (CreValorCuota*CCoSignoStock) as CreValorCuota, "
                    "(CreValorEntrega*CCoSignoStock) as CreValorEntrega, ")
                + QStringLiteral(" CreVaCuota, CreUltimoPagoParcial, ComFecha, TPrTipo ")
                + QStringLiteral(" FROM (((((cceComprobantePago")
                + QStringLiteral(" INNER JOIN Creditos ON Creditos.CreFactura = "
                                 "cceComprobantePago.CPaComprobante)")
                + QStringLiteral(
                    " INNER JOIN TipoDePrecio ON TipoDePrecio.TPrID = Creditos.CreTipoPrecio)")
                + QStringLiteral(" INNER JOIN cceComprobantes ON cceComprobantes.ComID = "
                                 "cceComprobantePago.CPaComprobante)")
                + QStringLiteral(" INNER JOIN cceTipoComprobante ON cceComprobantes.ComTipo = "
                                 "cceTipoComprobante.TCoCodigo)")
                + QStringLiteral(" INNER JOIN sisClasificacionComprobante ON "
                                 "cceTipoComprobante.TCoClasificacion = "
                                 "sisClasificacionComprobante.CCoCodigo)")
                + QStringLiteral(" WHERE CPaComprobante = ") + cred
                + QStringLiteral(" AND CPaReciboNota = ") + recibo
                + QStringLiteral(" AND CPaCuota = ") + nroCuota);
            const vb::Variant &va = estado->value(QStringLiteral("CreVaCuota"));
            ultima = va.isNull() ? int16_t(-1) : vb::CInt(va);
            tipoPrecio = vb::CInt(estado->value(QStringLiteral("TPrTipo")));
            {
                auto otros
                    = conexion.openResultset(QStringLiteral("SELECT * FROM cceComprobantePago")
                                             + QStringLiteral(" Where CPaComprobante = ") + cred
                                             + QStringLiteral(" And CPaReciboNota <> ") + recibo
                                             + QStringLiteral(" And CPaCuota = ") + nroCuota);
                // If another receipt paid part of the same instalment, the instalment stays partly
                // paid once this payment is gone.
                quedaParcial = otros->eof() ? 0 : 1;
            }
            // A non-partial credit had counted this instalment in CreVaCuota, so the count steps
            // back one. For types without a down payment, 0 then means nothing paid and becomes
            // -1. Example: CreVaCuota 1 on a plain type goes to 0 and then to -1. On the
            // down-payment type, 0 means the down payment is still paid.
            if (vb::CLng(estado->value(QStringLiteral("CreUltimoPagoParcial"))) == 0) {
                --ultima;
                if (tipoPrecio != kPrecioConEntrega && ultima == 0)
                    ultima = -1;
            }
        }
        vb::Date fechaUltimoPago = clsDCredito::sinPago();
        {
            // The latest payment by another receipt on this or an earlier instalment (ordered by
            // instalment, then order number, then receipt) gives the credit's last payment date.
            auto ultimo = conexion.openResultset(
                QStringLiteral("SELECT Top 1 ComFecha ")
                + QStringLiteral(" FROM (cceComprobantePago")
                + QStringLiteral(" INNER JOIN cceComprobantes ON cceComprobantes.ComID = "
                                 "cceComprobantePago.CPaReciboNota)")
                + QStringLiteral(" Where CPaComprobante = ") + cred
                + QStringLiteral(" And CPaCuota <= ") + nroCuota
                + QStringLiteral(" And CPaReciboNota <> ") + recibo
                + QStringLiteral(
                    " Order by CPaCuota DESC, ISNULL(CPaOrden, 0) DESC, CPaReciboNota DESC"));
            if (!ultimo->eof())
                fechaUltimoPago = vb::CDate(ultimo->value(0));
        }
        const bool sinFecha = fechaUltimoPago.serial == clsDCredito::sinPago().serial;
        // With no payment left from any other receipt, nothing can be partly paid.
        if (sinFecha)
            quedaParcial = 0;
        // Example: ultima -1 gives 0 for the down-payment type and 1 otherwise; ultima 2 gives 3.
        const int16_t siguiente = ultima == -1
                                      ? (tipoPrecio == kPrecioConEntrega ? int16_t(0) : int16_t(1))
                                      : int16_t(ultima + 1);
        const vb::Date vencimiento = CalcularVencimientoCuota(conexion, credito, siguiente);
        bool estabaSaldado = false;
        {
            auto fila = conexion.openResultset(
                QStringLiteral("SELECT * FROM Creditos Where CreFactura = ") + cred,
                db::CursorType::Dynamic, db::LockType::Values);
            if (!fila->eof()) {
                // A Null next due date marks a fully paid credit; it is remembered so the
                // document's settled flag can be cleared below.
                estabaSaldado = fila->value(QStringLiteral("CreProximoVto")).isNull();
                fila->edit();
                fila->setValue(QStringLiteral("CreVaCuota"),
                               ultima == -1 ? vb::Variant::null() : vb::Variant(ultima));
                fila->setValue(QStringLiteral("CreUltimoPago"),
                               sinFecha ? vb::Variant::null() : vb::Variant(fechaUltimoPago));
                fila->setValue(QStringLiteral("CreUltimoPagoParcial"), vb::Variant(quedaParcial));
                fila->setValue(QStringLiteral("CreProximoVto"), vb::Variant(vencimiento));
                fila->update();
            }
        }
        // The credit is open again after the undo, so ComSaldoCero goes back to Null.
        if (estabaSaldado) {
            auto doc = conexion.openResultset(
                QStringLiteral("Select * from cceComprobantes Where ComID = ") + cred,
                db::CursorType::Dynamic, db::LockType::Values);
            doc->edit();
            doc->setValue(QStringLiteral("ComSaldoCero"), vb::Variant::null());
            doc->update();
        }
        QString sinTexto;
        InsertarRelacion(conexion, credito, idRecibo, kRelacionEliminada, 0, sinTexto);
        pagos->deleteRow();
    }
    pagos->close();
}

// A new credit has no payment (the sentinel date) and falls due today.
clsDCredito::clsDCredito() : UltimoPago(sinPago()), ProximoVencimiento(vb::Today()) {}

// Sentinel date for "no payment yet". Grabar and DeshacerPagosRecibo write Null instead of it and
// recognise it by comparing serials.
vb::Date clsDCredito::sinPago()
{
    return vb::DateSerial(1899, 1, 1);
}

// Raises ObjectVariableNotSet until ConexionRDO has been given a connection.
db::Connection &clsDCredito::conexion() const
{
    if (!m_conexion)
        vb::raise(vb::err::ObjectVariableNotSet, QStringLiteral("clsDCredito"));
    return *m_conexion;
}

// Inserts or updates the Creditos row of IDDocumento from the fields, inside its own transaction,
// and returns 0 after the commit; any failure is raised. For a new row, VaCuota is reset from the
// price type: -1 (stored as Null) for the down-payment type, 0 otherwise. An unknown price type
// leaves VaCuota as the caller set it, and an existing row keeps the caller's VaCuota.
int32_t clsDCredito::Grabar()
{
    db::OwnTransaction transaccion(conexion());
    auto fila = conexion().openResultset(
        QStringLiteral("SELECT * FROM Creditos Where CreFactura = ") + QString::number(IDDocumento),
        db::CursorType::Dynamic, db::LockType::Values);
    if (fila->eof()) {
        auto precio = conexion().openResultset(
            QStringLiteral("Select TPrTipo From TipoDePrecio Where TPrID = ")
            + QString::number(TipoPrecio));
        if (!precio->eof())
            VaCuota = vb::CInt(precio->value(0)) == kPrecioConEntrega ? int16_t(-1) : int16_t(0);
        fila->addNew();
    } else {
        fila->edit();
    }
    fila->setValue(QStringLiteral("CreFactura"), vb::Variant(IDDocumento));
    fila->setValue(QStringLiteral("CreTipoPrecio"), vb::Variant(TipoPrecio));
    fila->setValue(QStringLiteral("CreVaCuota"),
                   VaCuota == -1 ? vb::Variant::null() : vb::Variant(VaCuota));
    fila->setValue(QStringLiteral("CreCuotas"), vb::Variant(Cuotas));
    fila->setValue(QStringLiteral("CreValorCuota"), vb::Variant(ValorCuota));
    fila->setValue(QStringLiteral("CreValorEntrega"), vb::Variant(ValorEntrega));
    fila->setValue(QStringLiteral("CreUltimoPago"), UltimoPago.serial == sinPago().serial
                                                        ? vb::Variant::null()
                                                        : vb::Variant(UltimoPago));
    fila->setValue(QStringLiteral("CreUltimoPagoParcial"), vb::Variant(UltimoPagoParcial));
    fila->setValue(QStringLiteral("CreProximoVto"), vb::Variant(ProximoVencimiento));
    fila->update();
    fila->close();
    transaccion.commit();
    return 0;
}

// Records that receipt or note `docQPaga` pays `amortizacion`, plus `mora`, on instalment `cuota`
// of credit `documento`, all in its own transaction, and returns 1. A duplicate payment, or one
// that skips an instalment, gets 9 and a message in Error. Otherwise it advances the credit once
// the instalment is covered and inserts the payment row with the next order number. It then
// relates the two documents and marks the document settled after the last instalment.
uint8_t clsDCredito::GrabarPagoCuota(int32_t documento, int32_t docQPaga, int16_t cuota,
                                     double amortizacion, double mora, vb::Date fechaPago)
{
    db::Connection &con = conexion();
    db::OwnTransaction transaccion(con);
    const QString doc = QString::number(documento);
    int signoStockCredito = 0;
    int16_t tipoPrecio = 0;
    int signoCredito = 0;
    {
        auto fila = con.openResultset(
            QStringLiteral("SELECT CCoSignoStock, TPrTipo, ComTotal, CCoSignoCtaCte, CCoEmitido")
            + QStringLiteral(" FROM (((( cceComprobantes ") + joinsClase()
            + QStringLiteral(" INNER JOIN Creditos ON Creditos.CreFactura = cceComprobantes.ComID)")
            + QStringLiteral(
                " INNER JOIN TipoDePrecio ON TipoDePrecio.TPrID = Creditos.CreTipoPrecio)")
            + QStringLiteral(" WHERE ComID = ") + doc);
        if (!fila->eof()) {
            signoStockCredito = vb::CInt(fila->value(QStringLiteral("CCoSignoStock")));
            tipoPrecio = vb::CInt(fila->value(QStringLiteral("TPrTipo")));
            // The credit's current-account sign, flipped when its total is negative.
            signoCredito = vb::CInt(fila->value(QStringLiteral("CCoSignoCtaCte")))
                           * signo(vb::CDbl(fila->value(QStringLiteral("ComTotal"))));
        }
    }
    // Stays 0 when `docQPaga` is not found; the payment row then records 0 amounts.
    int signoPago = 0;
    {
        auto fila = con.openResultset(
            QStringLiteral(
                "SELECT ComTotal, CCoSignoStock, CCoSignoCtaCte, CCoEmitido, CCoVaAlDebe ")
            + QStringLiteral(" FROM (( cceComprobantes ") + joinsClase()
            + QStringLiteral(" Where ComID = ") + QString::number(docQPaga));
        if (!fila->eof()) {
            const int s = signo(vb::CDbl(fila->value(QStringLiteral("ComTotal"))));
            const int ctaCte = vb::CInt(fila->value(QStringLiteral("CCoSignoCtaCte")));
            // The payment takes the opposite sign of what the paying document moves. Example:
            // emitted 1, account sign 1 and a positive total give -1, so the amounts are stored
            // negative.
            signoPago = -(vb::CInt(fila->value(QStringLiteral("CCoEmitido"))) * ctaCte * s);
            signoCredito = ctaCte * s * signoCredito;
            const vb::Variant &alDebe = fila->value(QStringLiteral("CCoVaAlDebe"));
            const int debePago = !alDebe.isNull() && vb::CInt(alDebe) == 1 ? 1 : -1;
            // CCoVaAlDebe decides only when the combined credit sign is positive: 1 keeps the
            // sign, and anything else, Null included, flips it.
            signoPago *= signoCredito > 0 ? debePago : 1;
        }
    }
    // A payment already made is refused before the credit changes.
    {
        auto previo = con.openResultset(
            QStringLiteral("SELECT * FROM cceComprobantePago")
            + QStringLiteral(" WHERE CPaComprobante = ") + doc
            + QStringLiteral(" AND CPaReciboNota = ") + QString::number(docQPaga)
            + QStringLiteral(" AND CPaCuota = ") + QString::number(cuota));
        // Returns 9 before reaching the commit; an instalment of 0 is shown as E in the message.
        if (!previo->eof()) {
            m_error = QStringLiteral("Ya existe una cobranza de la cuota «")
                      + (cuota == 0 ? QStringLiteral("E") : QString::number(cuota))
                      + QStringLiteral("» del comprobante ID: ") + doc
                      + QStringLiteral(". ID Recibo: ") + QString::number(docQPaga)
                      + QStringLiteral(".");
            return 9;
        }
    }
    bool saldado = false;
    {
        auto credito
            = con.openResultset(QStringLiteral("SELECT * FROM Creditos Where CreFactura = ") + doc,
                                db::CursorType::Dynamic, db::LockType::Values);
        if (!credito->eof()) {
            const vb::Variant &va = credito->value(QStringLiteral("CreVaCuota"));
            // A Null CreVaCuota reads as nothing paid: -1 for the down-payment type, 0 otherwise.
            // The payment must be for the next instalment, so with 2 paid only instalment 3 is
            // accepted.
            const int pagada
                = !va.isNull() ? vb::CInt(va) : (tipoPrecio == kPrecioConEntrega ? -1 : 0);
            if (pagada + 1 != cuota) {
                m_error = QStringLiteral("La cuota a pagar no coincide con la cuota siguiente.");
                return 9;
            }
            // When the instalment is already partly paid, what was assigned to it before counts
            // toward it.
            double previo = vb::CLng(credito->value(QStringLiteral("CreUltimoPagoParcial"))) == 1
                                ? ImporteAsignadoCuota(con, documento, cuota)
                                : 0;
            const vb::Variant &entrega = credito->value(QStringLiteral("CreValorEntrega"));
            double valor = cuota == 0 ? (entrega.isNull() ? 0 : vb::CDbl(entrega))
                                      : vb::CDbl(credito->value(QStringLiteral("CreValorCuota")));
            credito->edit();
            valor *= signoStockCredito;
            previo *= signoStockCredito;
            // The instalment is complete when the earlier amount plus this one, less its value, is
            // zero after conversion to currency; a zero amortisation never completes an instalment
            // that has a value. Example: value 100, previous 40, amortisation 60 gives 0 and
            // completes it; 50 would leave it partial.
            const bool completa
                = !(amortizacion == 0 && valor != 0)
                  && vb::CCur(vb::Variant(previo + amortizacion - valor)).scaled == 0;
            if (completa) {
                credito->setValue(QStringLiteral("CreUltimoPagoParcial"), vb::Variant(uint8_t(0)));
                credito->setValue(QStringLiteral("CreVaCuota"), vb::Variant(cuota));
                // After the last instalment the credit has no next due date, and the document is
                // marked settled further down.
                if (vb::CInt(credito->value(QStringLiteral("CreCuotas"))) == cuota) {
                    credito->setValue(QStringLiteral("CreProximoVto"), vb::Variant::null());
                    saldado = true;
                } else {
                    credito->setValue(
                        QStringLiteral("CreProximoVto"),
                        vb::Variant(CalcularVencimientoCuota(con, documento, int16_t(cuota + 1))));
                }
            } else {
                credito->setValue(QStringLiteral("CreUltimoPagoParcial"), vb::Variant(uint8_t(1)));
            }
            // The payment date is recorded for partial payments too.
            credito->setValue(QStringLiteral("CreUltimoPago"), vb::Variant(fechaPago));
            credito->update();
        }
    }
    // Taken before the insert, so the new row gets one above the highest order number already
    // stored.
    const uint8_t orden = SiguienteOrdenPago(con, documento);
    {
        auto pago = con.openResultset(
            QStringLiteral("SELECT * FROM cceComprobantePago WHERE CPaComprobante = ") + doc
                + QStringLiteral(" AND CPaReciboNota = ") + QString::number(docQPaga)
                + QStringLiteral(" AND CPaCuota = ") + QString::number(cuota),
            db::CursorType::Dynamic, db::LockType::Values);
        pago->addNew();
        pago->setValue(QStringLiteral("CPaComprobante"), vb::Variant(documento));
        pago->setValue(QStringLiteral("CPaReciboNota"), vb::Variant(docQPaga));
        pago->setValue(QStringLiteral("CPaCuota"), vb::Variant(cuota));
        // The magnitudes come from the arguments and the signs from signoPago.
        pago->setValue(QStringLiteral("CPaAsignado"),
                       vb::Variant(std::abs(amortizacion) * signoPago));
        if (mora != 0)
            pago->setValue(QStringLiteral("CPaMora"), vb::Variant(std::abs(mora) * signoPago));
        pago->setValue(QStringLiteral("CPaOrden"), vb::Variant(orden));
        pago->update();
    }
    InsertarRelacion(con, documento, docQPaga, kRelacionFormal, 0, m_error);
    if (saldado) {
        auto comprobante = con.openResultset(
            QStringLiteral("Select * from cceComprobantes Where ComID = ") + doc,
            db::CursorType::Dynamic, db::LockType::Values);
        if (!comprobante->eof()) {
            comprobante->edit();
            comprobante->setValue(QStringLiteral("ComSaldoCero"), vb::Variant(uint8_t(1)));
            comprobante->update();
        }
    }
    transaccion.commit();
    return 1;
}

// Undoes every payment of receipt `idReciboPago`, on all credits, in one transaction.
void clsDCredito::AnularPagoCuota(int32_t idReciboPago)
{
    db::OwnTransaction transaccion(conexion());
    DeshacerPagosRecibo(conexion(), idReciboPago, 0);
    transaccion.commit();
}

// Spreads each amount that note `idNota` assigned to a credit over the credit's values:
// tipoProceso 1 subtracts it, any other value adds it. Without a down-payment term
// (TPrQDiasVtoEntrega Null), the amount is split evenly over TPrCuotas instalments. With one, the
// down payment takes its share of the credit total and the instalments share the rest.
void clsDCredito::ReconstruirCreditosPorNota(int32_t idNota, uint8_t tipoProceso)
{
    db::Connection &con = conexion();
    db::OwnTransaction transaccion(con);
    auto pagos = con.openResultset(
        QStringLiteral("SELECT CPaComprobante, CPaAsignado, CreValorCuota, CreValorEntrega, "
                       "CreCuotas, TPrCuotas, "
                       "TPrQDiasVtoEntrega")
        + QStringLiteral(" FROM ((cceComprobantePago")
        + QStringLiteral(
            " INNER JOIN Creditos ON Creditos.CreFactura = cceComprobantePago.CPaComprobante)")
        + QStringLiteral(" INNER JOIN TipoDePrecio ON TipoDePrecio.TPrID = Creditos.CreTipoPrecio)")
        + QStringLiteral(" Where CPaReciboNota = ") + QString::number(idNota));
    const double sentido = tipoProceso == 1 ? -1 : 1;
    for (; !pagos->eof(); pagos->moveNext()) {
        const auto col = [&](const char *nombre) -> const vb::Variant & {
            return pagos->value(QString::fromLatin1(nombre));
        };
        const double asignado = vb::CDbl(col("CPaAsignado"));
        const double cuotasPrecio = vb::CDbl(col("TPrCuotas"));
        // A price type with no instalments raises DivisionByZero before the division is made.
        if (cuotasPrecio == 0)
            vb::raise(vb::err::DivisionByZero, QStringLiteral("ReconstruirCreditosPorNota"));
        const double cuota = vb::CDbl(col("CreValorCuota"));
        double entregaNueva = 0;
        double cuotaNueva = 0;
        if (col("TPrQDiasVtoEntrega").isNull()) {
            cuotaNueva = cuota + sentido * asignado / cuotasPrecio;
        } else {
            const double entrega
                = col("CreValorEntrega").isNull() ? 0 : vb::CDbl(col("CreValorEntrega"));
            const double total = vb::CDbl(col("CreCuotas")) * cuota + entrega;
            if (total == 0)
                vb::raise(vb::err::DivisionByZero, QStringLiteral("ReconstruirCreditosPorNota"));
            // Example: down payment 200 and 4 instalments of 200 make a total of 1000, so the
            // share is 0.2. Adding 100 over 4 price instalments gives 200 + 20 = 220 for the down
            // payment and 200 + 80 / 4 = 220 for each instalment.
            const double parte = (entrega * 100 / total) / 100;
            entregaNueva = entrega + sentido * asignado * parte;
            cuotaNueva = cuota + sentido * asignado * (1 - parte) / cuotasPrecio;
        }
        auto credito
            = con.openResultset(QStringLiteral("Select * from Creditos Where CreFactura = ")
                                    + QString::number(vb::CLng(col("CPaComprobante"))),
                                db::CursorType::Dynamic, db::LockType::Values);
        credito->edit();
        // The down payment is written only when the row already has one, so a credit without a
        // down payment keeps it Null.
        if (!credito->value(QStringLiteral("CreValorEntrega")).isNull())
            credito->setValue(QStringLiteral("CreValorEntrega"), vb::Variant(entregaNueva));
        credito->setValue(QStringLiteral("CreValorCuota"), vb::Variant(cuotaNueva));
        credito->update();
    }
    transaccion.commit();
}

const automation::Members<clsDCredito> &clsDCredito::members()
{
    static const auto tabla = [] {
        using automation::Args;
        using T = clsDCredito;
        automation::Members<T> m(QStringLiteral("clsDCredito"));
        propiedades::campo(m, QStringLiteral("IDDocumento"), &T::IDDocumento);
        propiedades::campo(m, QStringLiteral("TipoPrecio"), &T::TipoPrecio);
        propiedades::campo(m, QStringLiteral("VaCuota"), &T::VaCuota);
        propiedades::campo(m, QStringLiteral("Cuotas"), &T::Cuotas);
        propiedades::campo(m, QStringLiteral("ValorCuota"), &T::ValorCuota);
        propiedades::campo(m, QStringLiteral("ValorEntrega"), &T::ValorEntrega);
        propiedades::campo(m, QStringLiteral("UltimoPago"), &T::UltimoPago);
        propiedades::campo(m, QStringLiteral("ProximoVencimiento"), &T::ProximoVencimiento);
        propiedades::campo(m, QStringLiteral("UltimoPagoParcial"), &T::UltimoPagoParcial);
        m.property(QStringLiteral("ConexionRDO"), {},
                   [](T &c, Args, const vb::Variant &v) { c.setConexionRDO(db::connectionOf(v)); });
        m.property(QStringLiteral("Error"), [](T &c, Args) { return vb::Variant(c.m_error); });
        m.method(QStringLiteral("Grabar"), [](T &c, Args a) {
            a.expect(0, 0);
            return vb::Variant(c.Grabar());
        });
        m.method(QStringLiteral("AnularPagoCuota"), [](T &c, Args a) {
            a.expect(1, 1);
            c.AnularPagoCuota(vb::CLng(a.at(0)));
            return vb::Variant();
        });
        m.method(QStringLiteral("ReconstruirCreditosPorNota"), [](T &c, Args a) {
            a.expect(2, 2);
            c.ReconstruirCreditosPorNota(vb::CLng(a.at(0)), vb::CByte(a.at(1)));
            return vb::Variant();
        });
        // Exactly six arguments, converted in parameter order: document, paying document,
        // instalment, amortisation, late charge and payment date.
        m.method(QStringLiteral("GrabarPagoCuota"), [](T &c, Args a) {
            a.expect(6, 6);
            return vb::Variant(c.GrabarPagoCuota(vb::CLng(a.at(0)), vb::CLng(a.at(1)),
                                                 vb::CInt(a.at(2)), vb::CDbl(a.at(3)),
                                                 vb::CDbl(a.at(4)), vb::CDate(a.at(5))));
        });
        return m;
    }();
    return tabla;
}

ACC_REGISTER_CLASS(docmaster_clsDCredito, "ZEZEdevevidovov.clsDCredito",
                   [] { return new clsDCredito; });

} // namespace docmaster
