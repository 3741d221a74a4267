/*
 * Holds the library-wide dialog service and three replaceable component factories as
 * function-local statics, each created on first use. Each nuevo… call runs the installed factory
 * when one is set and otherwise builds the suite's own component. Installing an empty
 * std::function therefore brings the default back.
 */
#include "recursos.h"

#include "dialogs/dialogolibreria.h"
#include "suite/clsmovimientostock.h"
#include "suite/clsseguridad.h"
#include "suite/clsutilidades.h"

namespace docmaster {

namespace {

dialogs::DialogoLibreria &servicioDialogos()
{
    static dialogs::DialogoLibreria service;
    return service;
}

FabricaSeguridad &fabricaSeguridad()
{
    static FabricaSeguridad fabrica;
    return fabrica;
}

FabricaUtilidades &fabricaUtilidades()
{
    static FabricaUtilidades fabrica;
    return fabrica;
}

FabricaMovimientoStock &fabricaMovimientoStock()
{
    static FabricaMovimientoStock fabrica;
    return fabrica;
}

} // namespace

common::DialogService &dialogo()
{
    return servicioDialogos().actual();
}

void setDialogo(common::DialogService *service)
{
    servicioDialogos().reemplazar(service);
}

std::unique_ptr<common::Seguridad> nuevaSeguridad()
{
    // An empty std::function converts to false, so a default-constructed or reset factory falls
    // through to clsSeguridad.
    if (fabricaSeguridad())
        return fabricaSeguridad()();
    return std::make_unique<clsSeguridad>();
}

void setFabricaSeguridad(FabricaSeguridad fabrica)
{
    fabricaSeguridad() = std::move(fabrica);
}

std::unique_ptr<common::Utilidades> nuevasUtilidades()
{
    if (fabricaUtilidades())
        return fabricaUtilidades()();
    // The default utilities receive a pointer to whichever service dialogo() returns at this
    // moment.
    return std::make_unique<clsUtilidades>(&dialogo());
}

void setFabricaUtilidades(FabricaUtilidades fabrica)
{
    fabricaUtilidades() = std::move(fabrica);
}

std::unique_ptr<common::MovimientoStock> nuevoMovimientoStock()
{
    if (fabricaMovimientoStock())
        return fabricaMovimientoStock()();
    return std::make_unique<clsMovimientoStock>();
}

void setFabricaMovimientoStock(FabricaMovimientoStock fabrica)
{
    fabricaMovimientoStock() = std::move(fabrica);
}

} // namespace docmaster
