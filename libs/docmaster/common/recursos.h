#pragma once

#include "common/movimientostock.h"
#include "common/seguridad.h"
#include "common/utilidades.h"

#include <functional>
#include <memory>

namespace common {
class DialogService;
}

// The outside services every part of the document library shares for the life of the library:
// its dialog service and the components it creates per call. Tests put fakes in their place.
namespace docmaster {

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

using FabricaMovimientoStock = std::function<std::unique_ptr<common::MovimientoStock>()>;
// A fresh stock component (the suite's clsMovimientoStock unless replaced).
std::unique_ptr<common::MovimientoStock> nuevoMovimientoStock();
void setFabricaMovimientoStock(FabricaMovimientoStock fabrica);

} // namespace docmaster
