#pragma once

#include "automation/object.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace db {
class Connection;
}

namespace docmaster {

// The due date of instalment `cuota` (0: the down payment) of the credit of a document; the
// zero date without a credit.
vb::Date CalcularVencimientoCuota(db::Connection &conexion, int32_t idComprobante, int16_t cuota);
// The signed amount already assigned to an instalment of a document (-1: to all of them).
double ImporteAsignadoCuota(db::Connection &conexion, int32_t idComprobante, int16_t cuota);
// The order number of the next payment of a credit.
uint8_t SiguienteOrdenPago(db::Connection &conexion, int32_t idComprobante);

// Takes back every instalment payment the document `idRecibo` made (on the credit `idCredito`
// only, unless 0), the latest instalment first: each credit returns to its state before the
// payment, loses its paid-off mark, and the relation of the pair ends. In the caller's
// transaction; errors reach the caller.
void DeshacerPagosRecibo(db::Connection &conexion, int32_t idRecibo, int32_t idCredito);

// The credit of a sale on instalments, created as "ZEZEdevevidovov.clsDCredito": its record in
// Creditos and the payments of its instalments by receipts and notes. Each writing method runs
// in a transaction of its own when the caller holds none.
class clsDCredito : public automation::Object<clsDCredito> {
public:
    clsDCredito();

    int32_t IDDocumento = 0;
    int32_t TipoPrecio = 0;
    // -1: nothing paid yet.
    int16_t VaCuota = -1;
    int16_t Cuotas = 0;
    double ValorCuota = 0;
    double ValorEntrega = 0;
    // 01/01/1899: no payment yet.
    vb::Date UltimoPago;
    vb::Date ProximoVencimiento;
    uint8_t UltimoPagoParcial = 0;

    void setConexionRDO(std::shared_ptr<db::Connection> conexion)
    {
        m_conexion = std::move(conexion);
    }
    const QString &Error() const { return m_error; }

    // Writes the credit record; a new credit starts before its down payment (price type of kind
    // 3) or before instalment 1. Always 0.
    int32_t Grabar();
    // Records the payment of instalment `cuota` of `documento` by `docQPaga`: 1, or 9 with the
    // reason in Error when it is not the next instalment or that document already paid it (then
    // nothing is written).
    uint8_t GrabarPagoCuota(int32_t documento, int32_t docQPaga, int16_t cuota, double amortizacion,
                            double mora, vb::Date fechaPago);

    // DeshacerPagosRecibo of every credit the document paid.
    void AnularPagoCuota(int32_t idReciboPago);
    // Spreads what the note assigned to credits over their down payment and instalments: taken
    // off with `tipoProceso` 1, put back otherwise.
    void ReconstruirCreditosPorNota(int32_t idNota, uint8_t tipoProceso);

    static vb::Date sinPago();
    static const automation::Members<clsDCredito> &members();

private:
    db::Connection &conexion() const;

    std::shared_ptr<db::Connection> m_conexion;
    QString m_error;
};

} // namespace docmaster
