#pragma once

#include "vb/variant.h"

#include <QString>

#include <cstdint>
#include <functional>

namespace db {
class Connection;
}

namespace tuneup {

struct SesionAsistente;

// The maintenance launchers of the assistant's links: each creates its component afresh, hands
// it the connection, the key and the company, opens its window and says whether something
// changed, so that the page reloads only then. A component that cannot be created, or fails,
// is reported in the launcher's error box and answers false.
class Lanzadores {
public:
    // Creates a component by its identifier ("ABMGenerico.clsAMBGenerico"); raises 429 when it
    // is not installed.
    using Fabrica = std::function<vb::DispatchRef(const QString &identificador)>;
    // The accounts component's maintenance: the connection, the company and the parameter text
    // ("ID=<id>", "TC=<type>|CR=R"); 1 when it saved. ABMCuentas opens it only for a user with
    // the right "M" (an account changed) or "A" (one added) on "Cuentas".
    using MantenimientoCuentas
        = std::function<int16_t(db::Connection &, int32_t empresa, const QString &parametros)>;

    Lanzadores(const SesionAsistente &sesion, Fabrica fabrica, MantenimientoCuentas cuentas);

    bool ABMGenerico(int16_t vista, int32_t id);
    bool ConfigurarImpuestos();
    bool ABMRecetas();
    bool ABMCatImpuestoReceta();
    bool ABMTiposdePrecios();
    bool ABMPorcentajeDescuentos();
    bool ABMAtributosArticulos();
    bool ABMTipoComprobante(int32_t sucursal);
    bool ABMCuentas(const QString &parametros);
    void ABMArticulos(uint8_t modo);
    // Starts a program of the installation's Aplicaciones folder with one argument text.
    void ActivarEXE(const QString &programa, const QString &argumentos);

private:
    const SesionAsistente &m_sesion;
    Fabrica m_fabrica;
    MantenimientoCuentas m_cuentas;
};

// The assistant's components in the running program: the component registry.
Lanzadores::Fabrica FabricaRegistro();

} // namespace tuneup
