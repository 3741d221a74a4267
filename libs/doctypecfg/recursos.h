#pragma once

#include "common/seguridad.h"
#include "common/utilidades.h"

#include <QString>

#include <functional>
#include <memory>

namespace common {
class DialogService;
}
namespace db {
class Connection;
}

// What every part of the configuration library shares for the life of the library: its
// language texts (section "ConfigurarComprobante" of the billing texts, whatever application
// hosts it), its dialog service and the outside components it creates per call. Tests put
// fakes in their place.
namespace doctypecfg {

// One more hold on the language for a new public object; false when the library is missing
// (the loader has told the user).
bool CargarIdioma();
// Text `id` of the section; "RNF " and the number when no language is loaded.
QString TextoRecurso(int32_t id);
// Gives back one hold; the language goes with the last one.
void LiberarIdioma();

// A public object's hold on the language for its whole life. Raises vb::Error 9000 ("Objeto
// Lenguaje") when the language is missing, holding nothing.
class IdiomaRetenido {
public:
    IdiomaRetenido();
    ~IdiomaRetenido();
    IdiomaRetenido(const IdiomaRetenido &) = delete;
    IdiomaRetenido &operator=(const IdiomaRetenido &) = delete;
};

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

// The suite's account search and pick dialog, as the library's forms call it.
class BuscadorCuentas {
public:
    virtual ~BuscadorCuentas() = default;
    // Searches `texto` among the company's accounts narrowed by `filtro` (the forms' account
    // filter, "<filtro>" condition "</filtro>", or empty): 1 with `idCuenta` set when the user
    // chose an account, -1 when none matches, another value when nothing was chosen.
    virtual int16_t Buscar(db::Connection &conexion, int32_t empresa, const QString &texto,
                           const QString &filtro, int32_t &idCuenta)
        = 0;
};
using FabricaBuscadorCuentas = std::function<std::unique_ptr<BuscadorCuentas>()>;
// A fresh search (the suite's clsCuentas unless replaced).
std::unique_ptr<BuscadorCuentas> nuevoBuscadorCuentas();
void setFabricaBuscadorCuentas(FabricaBuscadorCuentas fabrica);

} // namespace doctypecfg
