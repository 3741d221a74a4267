#pragma once

#include "automation/object.h"

#include <QString>

#include <cstdint>

namespace db {
class Connection;
}

namespace docmaster {

// The reference of an account line (a cheque, a bank document, an invoice) in memory, and its
// row of cceReferencias. Several account lines, of several documents too, may share one row.
class clsDReferencia : public automation::Object<clsDReferencia> {
public:
    static constexpr int32_t kSinReferencia = -1;
    static constexpr int kErrorClave = 8000;
    // A stored state above this one marks a reference already processed (paid, reconciled).
    static constexpr int16_t kEstadoProcesada = 10;

    clsDReferencia();

    // -1 nothing entered; 0 entered, not stored yet; above 0 the stored RefID.
    int32_t ID = kSinReferencia;
    int32_t Cuenta = 0;
    vb::Date Fecha;
    QString Numero;
    double Importe = 0;
    vb::Date Vencimiento;
    uint8_t QPagos = 1;
    int16_t Estado = 0;
    vb::Date EstadoFecha;

    // Writes the reference under ID, or under a new key when ID is 0, and answers the key; ID
    // itself stays. A processed stored row is left as it is. Errors reach the caller: 8000 when
    // no key can be had, before anything is written.
    int32_t Grabar(db::Connection &conexion);
    // Loads the row of ID: 1 done (also when there is no such row, the object then unchanged),
    // 9 after an error, with what was read until then kept.
    uint8_t Cargar(db::Connection &conexion);

    static const automation::Members<clsDReferencia> &members();
};

} // namespace docmaster
