#pragma once

#include "vb/variant.h"

#include <QString>

#include <cstdint>

namespace db {
class Connection;
}

namespace tuneup {

struct SesionAsistente;

// The company stops offering the assistant (EmpAdvertencia 0).
void NoMostrarAsistente(const SesionAsistente &sesion);
// Marks the listed accounts (ids joined by ",") as keeping no references, all or none.
void GrabarCtasNoManejanReferencia(const SesionAsistente &sesion, const QString &cuentas);
// True when the company has a registered entry in one of the opening books. False, without an
// error, when no opening book is configured.
bool ValidarAsientoSI(const SesionAsistente &sesion);

// The verdict of the completion check and the check box's tag it leaves: "1" switched off
// already, "0" complete, "2" incomplete.
struct Verificacion {
    bool completa = false;
    QString tag;
};
// `tagActual` is the check box's tag before the check; "1" answers complete without reading.
Verificacion ValidarConfiguracionInicial(const SesionAsistente &sesion, const QString &tagActual);

// Writes one parameter of genParametros, adding its row when missing; raises what fails.
void GuardarParametro(db::Connection &cnn, const QString &nombre, const vb::Variant &valor);

// Reads (mode 1) or writes (other modes) one parameter of genParametros. Reading: `valor` is -1
// and the result false when the parameter is missing, else its value and true. Writing: false.
bool ValorParametro(const SesionAsistente &sesion, uint8_t modo, const QString &nombre,
                    vb::Variant &valor);

} // namespace tuneup
