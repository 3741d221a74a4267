#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace db {
class Connection;
class Resultset;
}

// Automatic numbers of documents: a counter per document type and branch in
// TipoComprobanteValores, a series of letters and the last number given, the series moving on
// when the number reaches the limit.
namespace docmaster {

// The series after `serie` as an odometer of letters (A→B, Z→AA, AZ→BA, ABZ→ACA, ZZ→AAA);
// none for a series the counter cannot hold (doctypecfg::SerieValida) and for the last one of
// the column's width, whose next no longer fits.
std::optional<QString> SerieSiguiente(const QString &serie);

struct NumeroAutomatico {
    QString serie;
    int32_t numero = 0;
};

// The number a counter row of TipoComprobanteValores gives next, without taking it: the stored
// series and the number after the last, or at the limit the next series and 1; none when the
// series cannot move on. Raises vb::Error for a null series or number. The save takes this number
// and the date check before it checks this one.
std::optional<NumeroAutomatico> NumeroSiguiente(const db::Resultset &fila);

// One attempt at the next number of the type in the branch, in the caller's transaction: false
// when there is no counter row, the series cannot move on, or another workstation changed the
// row meanwhile.
bool TomarSiguienteNumero(db::Connection &conexion, int32_t tipo, int16_t sucursal, QString &serie,
                          int32_t &numero);

// Whether a stored document of the type in the branch, other than the one keyed `excepto`,
// already carries the number (series, "-" and number).
bool NumeroOcupado(db::Connection &conexion, int32_t tipo, int32_t sucursal, const QString &numero,
                   int32_t excepto = 0);

// Up to ten attempts, skipping numbers that a stored document of the type in the branch already
// carries; false when none gave a free number (callers report "Error - Autonumérico").
bool ObtenerNumeroAutomatico(db::Connection &conexion, int32_t tipo, int16_t sucursal,
                             QString &serie, int32_t &numero);

} // namespace docmaster
