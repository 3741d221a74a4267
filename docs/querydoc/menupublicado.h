#pragma once

#include <QString>

#include <cstdint>
#include <vector>

namespace querydoc {

// One entry the script added to the report's ribbon group (Query.AddMenuItem) or to the grid's
// pop-up menu (MnuGrid). Item number 0 is no entry.
struct ItemMenu {
    uint8_t id = 0;
    uint8_t hijoDe = 0;
    QString caption;
    QString accion;
    uint8_t tipo = 0;
    uint8_t style = 0;
    uint8_t begin = 0;
    int16_t icono = 0;
    uint8_t valor = 0;
    int16_t ancho = 0;
};

// The shell's standard report actions the script switches on and off (Query.AddAccion).
struct AccionesEstandar {
    bool ayuda = false;
    bool calculadora = true;
    uint8_t ordenar = 1;
    bool filtrar = true;
    uint8_t buscar = 1;
    bool grabar = true;
    bool modoImpresion = true;

    // Query.AddAccion(index) = estado: "on" is exactly 1; sorting and finding keep the value.
    // False for an index that names no action.
    bool aplicar(uint8_t index, uint8_t estado);
};

// The base of the command ids under which the shell shows the report's own entries.
constexpr int32_t kBaseIdRibbon = 10000;

// "ptyMenu": empty when the script added no entry; otherwise the title, then one line per entry
// of nine fields separated by "|", lines joined by CR LF.
QString TextoMenu(const QString &titulo, const std::vector<ItemMenu> &items);
// "ptyAcciones": the six lines "Ayuda:=", "Buscar:=", "Filtrar:=", "Ordenar:=", "Grabar:=",
// "ModoImpresion:=", each with 1 or 0, joined by CR LF.
QString TextoAcciones(const AccionesEstandar &acciones);

// The action of the first entry with item number `id`; null when there is none.
const ItemMenu *BuscarItem(const std::vector<ItemMenu> &items, int32_t id);

} // namespace querydoc
