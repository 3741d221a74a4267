#pragma once

#include "vb/variant.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace db {
class Connection;
}

namespace vymobjects {

// A line of a frequent movement of kind 1 (a journal entry).
struct LineaMovimiento {
    int32_t cuenta = 0;
    int16_t proyecto = 0;
    int16_t departamento = 0;
    bool debe = true;
    double importe = 0;   // an account in the accounting currency
    double importeMC = 0; // an account in another currency: the accounting-currency amount
    int16_t codigoME = 0; // not 0 for an account in another currency
};

// A frequent movement as a caller builds it.
struct MovimientoNuevo {
    int32_t empresa = 0;
    int16_t tipo = 1;
    int16_t subtipo = 0;
    QString nombre;
    int16_t libro = 0;
    int32_t usuario = 0;
    int32_t usuarioAutoriza = 0;
    std::optional<vb::Date> fechaAgenda; // scheduled once on that day
    std::vector<LineaMovimiento> lineas;
};

// Stores frequent movements and makes the journal entries they stand for, through the suite's
// journal-entry library. Every value reaches the statements bound.
class GeneradorFrecuentes {
public:
    // `conexion` outlives the object.
    explicit GeneradorFrecuentes(db::Connection &conexion);

    // Stores the movement, its lines and its schedule; the new id.
    int32_t Grabar(const MovimientoNuevo &movimiento, int32_t usuario);
    // The user's frequent movements of the company, most recently applied first, joined by ",".
    QString Recientes(int32_t usuario, int32_t empresa);
    // Makes the entry of the company's movement `id` dated `fecha`, its foreign lines at that
    // day's rate, registered when it balances and incomplete otherwise; notes the user's use.
    // 0 when the movement is not a journal entry with lines.
    int32_t GenerarAsiento(int32_t id, int32_t empresa, vb::Date fecha, int32_t usuario);
    // Carries out the occurrence of `fechaDebida`: its entry and the move of the schedule to the
    // next occurrence (a movement without a rule is switched off), in one transaction. 0, with
    // nothing changed, when the schedule no longer stands on that date or nothing was made.
    int32_t EjecutarAgendado(int32_t id, int32_t empresa, vb::Date fechaDebida, int32_t usuario);

private:
    db::Connection &m_conexion;
};

} // namespace vymobjects
