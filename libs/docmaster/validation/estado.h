#pragma once

#include <QString>

#include <cstdint>

namespace db {
class Connection;
}

// Whether a stored document may change state, before anything is written.
namespace docmaster {

// What the check found out about the stored document for the state change itself.
struct EstadoGuardado {
    uint8_t GrupoStock = 0;
    // The type has settings at the document's branch. Without them its saves moved no stock, so
    // no state change may move any either.
    bool TipoConAjustes = false;
    uint8_t EstadoActual = 0;
    uint8_t Modalidad = 0;
    bool ReciboRelacionado = false;
};

// 1 allowed, 0 refused (the reason in `error`), 9 when the closed-account check failed. Requested
// states: 0 into force, 9 and 4 (-9 and -4 the same without the production-process test), -1
// deletion. `datos` keeps what it had for a document that does not exist. Other errors reach
// the caller.
uint8_t ValidarEstadoComprobante(db::Connection &conexion, int16_t idEmpresa, int32_t idSucursal,
                                 int32_t idComprobante, int16_t idEstado, uint8_t moverStock,
                                 EstadoGuardado &datos, QString &error);

// 1 passed, 0 an account of the document closed on or after its date or a processed reference,
// 9 failed.
uint8_t ValidarCuentasCerradasCambiarEstado(db::Connection &conexion, int32_t idComprobante,
                                            QString &error);

// A receipt, or a class-9 document without article lines, with a formal relation.
bool TieneRelacionRecibo(db::Connection &conexion, int32_t idComprobante);

// Another receipt paid the same credit (any credit for `idCredito` 0) after this receipt.
bool ExistenCobranzasPosteriores(db::Connection &conexion, int32_t idRecibo, int32_t idCredito);

// A production, import or conditioning process names one of the documents of `lista`, a comma
// list of document ids (raises VB's type mismatch for anything else).
bool DocumentoEnProceso(db::Connection &conexion, const QString &lista);

} // namespace docmaster
