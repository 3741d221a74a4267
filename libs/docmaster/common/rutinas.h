#pragma once

#include "common/baseocupada.h"
#include "vb/variant.h"

#include <QString>

#include <cstdint>

class QWidget;

namespace db {
class Connection;
}
namespace vb {
class Error;
}

// The small routines that every part of the document library shares.
namespace docmaster {

// The error's number, " - " and its description; the empty text for error number 0.
QString TextoError(const vb::Error &error);

// The error number that the data layer gives a connection the server has dropped.
inline constexpr int kConexionPerdida = 40002;

// False when the error pending at the caller is a lost connection, or when the connection no
// longer answers a trivial request.
bool ConexionActiva(db::Connection &conexion, int errorPendiente = 0);

// 0: the connection answers, nothing done. 1: it was lost and has been opened again. -1: it is
// still lost, because the user gave up or 256 attempts failed. Between attempts the user is
// asked whether to retry; after a retry that worked the user is told so.
int16_t RestablecerConexion(db::Connection &conexion, int errorPendiente = 0);

// After a write whose own transaction has been rolled back: when another workstation held the
// database, the user is told what was not saved and may try again (true). Never asked while a
// caller's transaction is still open on the connection: that one's locks would stay held.
// `cierre` closes the explanation, as common::ReintentarGuardado takes it.
bool ReintentarSiOcupada(db::Connection &conexion, const vb::Error &error,
                         const QString &queNoSeGuardo,
                         const QString &cierre = common::kLoEscritoSigue);

// The rights letters of the session's user on an object, trimmed; the empty text on any failure,
// which callers read as no rights at all.
QString ObtenerPermiso(db::Connection &conexion, const QString &objeto, const QString &keyApp,
                       int16_t empresa);

// A switch column read as "equal to 1": a bit column comes back as a Boolean, a number column as
// its number; Null and Empty are off.
bool EsUno(const vb::Variant &valor);

// The value as text; the empty text when it cannot be converted (Null among others).
QString ValorATexto(const vb::Variant &valor);

// The trimmed code, one blank and the trimmed name.
QString ArmarCodigoNombre(const QString &codigo, const QString &nombre);

// Makes `duena` the owner of the window `ventana` (it stays above it and is centred on it) and
// answers the previous owner; null when `ventana` is null.
QWidget *EstablecerVentanaPadre(QWidget *ventana, QWidget *duena);

} // namespace docmaster
