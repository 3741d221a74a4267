#pragma once

#include "vb/variant.h"

#include <QString>

#include <cstdint>

namespace db {
class Connection;
}

// The one settings store of the document library, shared by every object the caller creates:
// "EstadosNormales" (the comma-separated normal document states), "HacerLogs" (8-bit switch
// handed to the stock procedures), "FormatoFecha" and "SeparadorFecha" (how a date is written
// into statement text). Keys ignore case.
namespace docmaster {

// `valor` empty (or the empty text): a read, answering the value of a known key once the store
// has been loaded from the database and the empty text before; Empty for an unknown key.
// Anything else: a write, stored as text ("HacerLogs" converted to a byte, raising VB's
// conversion error for what is not a number from 0 to 255); an unknown key stores nothing.
vb::Variant ParametroGeneral(const QString &clave, const vb::Variant &valor = {});

// Fills the store from genParametros and marks it loaded. Any error stops the load silently:
// what was stored stays and the store is not marked, so the next connection tries again.
void CargarParametrosGenerales(db::Connection &conexion);

// What a public object does when it receives its connection: loads the store while one of the
// given keys still reads empty.
void CargarSiFalta(db::Connection &conexion, bool tambienEstados);

// The stored normal states as a list for an IN clause; raises VB's type mismatch unless every
// item is a number from 0 to 255 (an empty list included), so that nothing else reaches a
// statement.
QString EstadosNormalesSQL();

// True when the state is in the stored list, whether or not the store was loaded.
bool EsEstadoNormal(uint8_t estado);

// The store as the library finds it when it is loaded: empty and not loaded.
void VaciarParametrosGenerales();

} // namespace docmaster
