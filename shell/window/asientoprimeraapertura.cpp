/*
 * Asks the database whether the company already has a normal entry in any opening-balance book,
 * and answers false whenever the question cannot be asked at all.
 */
#include "asientoprimeraapertura.h"

#include "db/connection.h"
#include "db/resultset.h"
#include "vb/error.h"

#include <QString>

namespace shell {

bool ExisteAsientoPrimeraApertura(db::Connection *conexion, int32_t idEmpresa)
{
    if (!conexion)
        return false;
    try {
        // The company id is bound to the single "?" of the query, passed as a one-element span
        // over this local.
        const vb::Variant empresa(idEmpresa);
        const std::unique_ptr<db::Resultset> rs = conexion->openResultset(
            QStringLiteral("Select AsiID From cceAsientos Where AsiTipo IN (Select ParValor From "
                           "genParametros Where ParNombre = 'sis_LibroAsientoPrimeraApertura') "
                           "And AsiEstado = 1 And AsiEmpresa = ?"),
            db::CursorType::Dynamic, db::LockType::Values, std::span<const vb::Variant>(&empresa, 1));
        // Any row at all is enough; the rows themselves are never read.
        const bool existe = !rs->eof();
        rs->close();
        return existe;
    } catch (const vb::Error &) {
        // No connection or no such table: the ribbon treats it as no entry yet.
        return false;
    }
}

} // namespace shell
