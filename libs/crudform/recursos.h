#pragma once

#include "common/seguridad.h"
#include "common/utilidades.h"

#include <QString>

#include <functional>
#include <memory>

namespace common {
class DialogService;
}

// What every part of the generic list maintenance shares for the life of the library: its
// language texts (section "ABMGenerico" of the billing texts, whatever key the caller has), its
// dialog service and the outside components it creates per call. Tests put fakes in their place.
namespace crudform {

// Loads the language once more for a new entry object; false when the library is missing (the
// loader has told the user).
bool CargarIdioma();
// Text `id` of the section; "RNF " and the number when no language is loaded.
QString TextoRecurso(int id);

common::DialogService &dialogo();
// Null brings the library's own back; the caller keeps ownership.
void setDialogo(common::DialogService *service);

using FabricaSeguridad = std::function<std::unique_ptr<common::Seguridad>()>;
using FabricaUtilidades = std::function<std::unique_ptr<common::Utilidades>()>;
// A fresh rights component for one query (the suite's clsSeguridad unless replaced).
std::unique_ptr<common::Seguridad> nuevaSeguridad();
void setFabricaSeguridad(FabricaSeguridad fabrica);
// A fresh utility component (the suite's clsUtilidades unless replaced).
std::unique_ptr<common::Utilidades> nuevasUtilidades();
void setFabricaUtilidades(FabricaUtilidades fabrica);

// Text 500 with the procedure's name in an error box titled by the list, the error's text as
// details: what every procedure of the window shows for an unexpected failure.
void MostrarErrorFuncion(const QString &procedimiento, const QString &tituloLista,
                         const QString &textoError);

} // namespace crudform
