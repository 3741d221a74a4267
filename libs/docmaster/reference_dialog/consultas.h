#pragma once

#include "vb/variant.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace db {
class Connection;
}

// What the reference dialog asks the database about the references already stored for an
// account: a number's reference, the amount other documents assign to one, and a proposed
// number. Errors reach the caller, which reconnects or reports.
namespace docmaster {

// A date as a literal of statement text, in the library's date format and delimiter.
QString ArmarFechaSQL(vb::Date fecha);

// What other documents in a normal state assign to reference `idReferencia` on the side of the
// line being edited (`alDebe`), leaving out the lines of document `idComprobante`.
vb::Currency MontoYaAsignado(db::Connection &conexion, int32_t idReferencia, int32_t idComprobante,
                             bool alDebe);

// A stored reference of the account found by its number, as its first account line shows it.
struct ReferenciaEncontrada {
    int32_t ID = 0;
    QString Numero;
    double Importe = 0;
    vb::Date Fecha;
    vb::Variant Vencimiento;
    vb::Variant QPagos;
    bool AlDebe = false;
    bool Conciliada = false;
};

// The reference of the account with exactly that number used by a document in a normal state;
// with `excluir` the reference of that id does not count. The number is bound, never pasted.
std::optional<ReferenciaEncontrada> BuscarReferencia(db::Connection &conexion, int32_t cuenta,
                                                     const QString &numero,
                                                     std::optional<int32_t> excluir = std::nullopt);

// The number after `numero`: its last two characters, when they are digits, plus one (at least
// two digits: A-09 gives A-10, X99 gives X100, 9 gives 10); otherwise `numero` itself.
QString NumeroSiguiente(const QString &numero);

// A proposed number: a pending reference's own, or the next correlative one (which may be empty,
// or `actual` itself, when there is nothing to count from).
struct NumeroSugerido {
    QString numero;
    bool pendiente = false;
};

// The number the dialog proposes for a line of `cuenta` dated `fecha`: the newest pending
// reference of the account on the line's side issued in the last five days; else, when the
// account's correlative rule applies to the side (1 credit, 2 debit), the number after the
// greatest of its five newest numbers (or after `actual` when it has none). Nothing when neither
// applies.
std::optional<NumeroSugerido> SugerirReferencia(db::Connection &conexion, int32_t cuenta,
                                                vb::Date fecha, bool alDebe,
                                                uint8_t nrosCorrelativos, const QString &actual);

} // namespace docmaster
