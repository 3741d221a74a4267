#pragma once

#include <QString>

#include <cstdint>
#include <vector>

namespace db {
class Connection;
}

// The delete rules of the lists (genForaneas): per list name, check queries that find a record
// in use (refusing the delete, or asking when the rule has a statement) and statements that
// clean up before the record goes.
namespace crudform {

struct ReglaForanea {
    QString sqlForanea;
    QString mensaje;
    QString sqlUpdate;
};

// The rules of a list in order; a rule whose check query cannot run, or whose placeholder is
// malformed, is dropped silently.
std::vector<ReglaForanea> CargarTablasForaneas(db::Connection &conexion, const QString &nombreVista,
                                               const QString &titulo);
bool ValidarSQLRegla(db::Connection &conexion, const QString &sql);

enum class ResultadoEliminar { Eliminado, Rechazado, NoEncontrado };
// The delete of a list record with its rules. The user is asked and told with no transaction
// open; the rules' statements and the delete then run in one short transaction, after the rules
// are checked again: a refusal, a failure or a record no longer there leaves the database as
// it was.
ResultadoEliminar EliminarRegistro(db::Connection &conexion, int16_t vista,
                                   const QString &nombreVista, int32_t codigo,
                                   const QString &titulo, int32_t usuario);

// The first position 1 to 10 of the tax recipe table that no tax holds; -1 when all are taken.
int16_t PosicionLibreTablaReceta(db::Connection &conexion, const QString &titulo);

} // namespace crudform
