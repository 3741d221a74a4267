#pragma once

#include "ribbonbuilder.h"

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace common {
class DialogService;
}
namespace db {
class Connection;
}
namespace ui {
class CommandBarControl;
}

namespace ribbon {

// One action of the search dictionary: the command id the dispatcher runs with its parameter
// text; the description is searched, never shown.
struct AccionBuscador {
    int16_t ID = 0;
    QString Nombre;
    QString Descripcion;
    QString Parametros;

    bool vacia() const { return ID <= 0; }
};

// The system's actions of table "Acciones", in name order. Read once per main window; a failed
// read is reported and leaves the actions read so far.
std::vector<AccionBuscador> CargarDiccionario(db::Connection &conexion,
                                              common::DialogService &dialogs);

// The actions whose name or description begins with `preparado` or has a word that begins with
// it; blanks between typed words match any text. `preparado` is the typed text as the utility's
// TextoBusqueda returns it. A text that is empty, "*" or "**" finds nothing.
std::vector<AccionBuscador> BuscarAcciones(const std::vector<AccionBuscador> &diccionario,
                                           const QString &preparado);

// The last three actions run from the box, most recent first; lives as long as the window.
class UltimasAcciones {
public:
    static constexpr int kMaximo = 3;
    // Moves an action already listed (same id and parameter text) to the front, else pushes
    // the oldest out.
    void Agregar(int32_t id, const QString &nombre, const QString &parametros);
    const std::array<AccionBuscador, kMaximo> &entradas() const { return m_entradas; }

private:
    std::array<AccionBuscador, kMaximo> m_entradas{};
};

// Fills the two lists of the box's drop-down for a search: results and, when any action was
// run, a caption row with the recent ones; sets their heights. True when the drop-down has
// something to show.
bool LlenarListasBuscador(const std::vector<AccionBuscador> &resultados,
                          const UltimasAcciones &ultimas, ui::CommandBarControl &listaResultados,
                          ui::CommandBarControl &listaUltimas, const TextoRecurso &texto);

} // namespace ribbon
