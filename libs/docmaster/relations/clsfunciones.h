#pragma once

#include "automation/collection.h"
#include "automation/object.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace db {
class Connection;
}

namespace docmaster {

class clsDReferencia;

// The document functions the calling application creates as "ZEZEdevevidovov.clsFunciones":
// relations between documents and the other operations on stored documents. Every method runs
// on the connection the caller hands it; a writing method opens a transaction of its own when
// the caller holds none, and joins the caller's otherwise.
class clsFunciones : public automation::Object<clsFunciones> {
public:
    // Stores the connection and loads the library's settings while they are missing.
    void setConexionRDO(std::shared_ptr<db::Connection> conexion);
    db::Connection &conexion() const;

    const QString &Error() const { return m_error; }

    // InsertarRelacion of the library (relation kind `tipo`, 0 removing it); with `mapearErrores`
    // not 0 a failure answers 0, undoes what it wrote and leaves its text in Error.
    uint8_t InsertarRelacion(int32_t doc1, int32_t doc2, uint8_t tipo, uint8_t mapearErrores = 1);

    // Rewrites the serial numbers of a stored document from clsDKeySeries items: 1 done; with
    // `mapearErrores` 1 a failure answers 9, undoes the call and leaves its text in Error;
    // otherwise it reaches the caller.
    uint8_t GrabarNumerosSerie(int32_t comprobante, const automation::Collection &numeros,
                               uint8_t mapearErrores = 0);

    // Relates two documents in a normal state so that the pending quantities of one pass to the
    // other line by line, by the article list (everything relatable when empty) and the
    // association levels; moves the stock of a group-1/group-2 pair, records the relation and,
    // between two group-1 documents in one currency, the down payment. With `paraValidar` only
    // says whether anything would relate. 1 related, 0 refused (Error), 9 failed.
    uint8_t RelacionarDocumentos(int32_t doc1, int32_t doc2, const QString &articulos = {},
                                 const QString &nivel = {}, bool paraValidar = false,
                                 uint8_t mapearErrores = 1);

    // Gives back what a relation carried between two documents, by the article list (everything
    // carried when empty) and the association levels, moves the stock back, ends the relation
    // (kept active while a given list left something carried) and, between two group-1
    // documents in one currency, deletes their down payment. 1 done, 0 refused (148) or nothing
    // carried, 9 failed.
    uint8_t EliminarRelacion(int32_t doc1, int32_t doc2, const QString &articulos = {},
                             const QString &nivel = {}, uint8_t mapearErrores = 1);

    // Changes the state of a stored document after the admissibility check: 0 into force, 9 and
    // 4 (-9 and -4 without the production-process test), -1 deletion. 1 done, 0 refused (Error),
    // 9 failed; the change is one transaction, its own when the caller holds none.
    uint8_t CambiarEstadoADocumento(const QString &keyApp, int16_t idEmpresa, int16_t idSucursal,
                                    int32_t idComprobante, int16_t idEstado, int32_t idUsuario,
                                    uint8_t moverStock = 1, uint8_t mapearErrores = 1);
    // The admissibility check alone: 1 allowed, 0 refused (Error), 9 failed.
    uint8_t ValidarCambioEstado(const QString &keyApp, int16_t idEmpresa, int32_t idSucursal,
                                int32_t idComprobante, int16_t idEstado, uint8_t moverStock);

    // Detaches a receipt from the credits it collected (all of them for `idCredito` 0) for a user
    // holding "E" on "CobranzaCreditos", unless a later receipt collected on them: 1 done (or
    // allowed), 0 refused (157, 150), 9 failed.
    uint8_t EliminarRelacionReciboCobro(int32_t idRecibo, int32_t idCredito, int32_t idUsuario,
                                        bool paraValidar = false, uint8_t mapearErrores = 1);

    // Settles at once every pending quantity the pair of documents affects, moves the stock of
    // what was still pending and records a relation of kind 3: 1 something changed (or would,
    // with `paraValidar`), 0 nothing did or the ids do not name two documents (146), 9 failed
    // (with `mapearErrores` 1).
    uint8_t RelacionarDocumentosSinControl(int32_t doc1, int32_t doc2, bool paraValidar = false,
                                           uint8_t mapearErrores = 1);
    // Gives every affected line its whole quantity back as pending, moves the stock back and
    // ends the relation: 1 done, 0 refused while either document is related formally (147), 9
    // failed.
    uint8_t EliminarRelacionSinControl(int32_t doc1, int32_t doc2, uint8_t mapearErrores = 1);

    // Asks the user for the reference of an account line in the modal reference window, which
    // edits `datos` in place (modes: 0 view, 1 choose or enter, 2 edit the reference itself):
    // 1 when the user accepted, 0 otherwise. The window writes nothing to the database.
    static uint8_t PedirDatosReferencia(db::Connection &conexion, clsDReferencia &datos,
                                        double importe, bool alDebe, int32_t idComprobante = 0,
                                        uint8_t editarDatos = 1);

    static const automation::Members<clsFunciones> &members();

private:
    std::shared_ptr<db::Connection> m_conexion;
    QString m_error;
};

} // namespace docmaster
