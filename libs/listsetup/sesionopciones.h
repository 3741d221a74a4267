#pragma once

#include "common/preferencias.h"
#include "common/seguridad.h"
#include "common/utilidades.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

namespace common {
class DialogService;
}
namespace db {
class Connection;
}
namespace vb {
class Error;
}

// What every part of the options library shares for as long as the library is loaded: the
// session its caller handed in, its language texts, its dialog service and the outside components
// it asks. One set per loaded library, used from the user-interface thread only; tests put fakes
// in the components' places.
namespace listsetup {

// The session of the library, written through clsOpciones and read by every window and routine.
// Two entry objects share it: the last value written wins for both.
struct ContextoOpciones {
    QString appKey; // as the caller gave it; compared upper-cased
    std::shared_ptr<db::Connection> conexion;
    int16_t empresa = 0;
    int32_t sucursal = 0; // 0: none known; the options window may put the workstation's here
    int16_t usuario = 0;
    QString titulo; // of every message box; set when the options window is opened

    // The application key upper-cased: "VYM01" … "VYM04".
    QString clave() const { return appKey.toUpper(); }
};

ContextoOpciones &contexto();

// Loads the section "OrganizarABM" of the billing texts for one more user of the library;
// raises vb::Error 9000 when the language library cannot be created (its loader told the user).
void CargarIdiomaLibreria();
// Gives back one load; the texts go with the last one.
void LiberarIdiomaLibreria();
// Text `id` of the section; "RNF " and the number while nothing is loaded.
QString TextoRecurso(int32_t id);

common::DialogService &dialogo();
// Null brings the library's own back; the caller keeps ownership.
void setDialogo(common::DialogService *service);

// The error box of the library's procedures: `prompt`, the session's message title as title and
// form name, the error's number and description as the details.
void MostrarError(const QString &prompt, const vb::Error &error);

// The library's one utility object, created on first use; a test may put a fake in its place
// (the caller keeps ownership; null brings the library's own back).
common::Utilidades &utilidades();
void setUtilidades(common::Utilidades *utilidades);

using FabricaSeguridad = std::function<std::unique_ptr<common::Seguridad>()>;
using FabricaPreferencias = std::function<std::unique_ptr<common::Preferencias>()>;
using NombreEstacion = std::function<QString()>;
// A fresh rights component for one query (the suite's unless replaced; empty brings it back).
std::unique_ptr<common::Seguridad> nuevaSeguridad();
void setFabricaSeguridad(FabricaSeguridad fabrica);
// A fresh preference store (the suite's unless replaced).
std::unique_ptr<common::Preferencias> nuevasPreferencias();
void setFabricaPreferencias(FabricaPreferencias fabrica);
// This workstation's name as the terminal list holds it (the suite's workstation component).
QString nombreEstacion();
void setNombreEstacion(NombreEstacion nombre);

// The current user's rights letters on `objeto` in `empresa`, trimmed, into `letras`. False,
// with `letras` untouched, when the rights component fails. The user number is passed along as
// callers do; the rights component reads the session's user itself.
bool ConsultarDerechosUsuario(db::Connection &connection, const QString &objeto, int32_t empresa,
                              const QString &appKey, QString &letras, int32_t usuario);

} // namespace listsetup
