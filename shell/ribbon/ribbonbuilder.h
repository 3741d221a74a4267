#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

namespace common {
class DialogService;
}
namespace ui {
class CommandBar;
class CommandBarControl;
class CommandBars;
class RibbonBar;
class RibbonGroup;
} // namespace ui

namespace ribbon {

// Text `id` of the language library's section "Main".
using TextoRecurso = std::function<QString(int32_t id)>;

// What the window keeps of the built command bars. Owns the search box's drop-down bar; the
// other pointers belong to the command bars, which must outlive this object.
struct RibbonConstruido {
    ui::RibbonBar *ribbon = nullptr;
    ui::RibbonGroup *grupoDocumento = nullptr;
    ui::CommandBarControl *buscador = nullptr;
    ui::CommandBarControl *resultados = nullptr;
    ui::CommandBarControl *ultimas = nullptr;
    ui::CommandBarControl *botonAccion = nullptr;
    std::unique_ptr<ui::CommandBar> desplegableBuscador;

    RibbonConstruido();
    ~RibbonConstruido();
    RibbonConstruido(RibbonConstruido &&) noexcept;
    RibbonConstruido &operator=(RibbonConstruido &&) noexcept;
};

// Builds the ribbon once, while the main window loads: the application menu, the nine tabs, the
// status bar, the search box and the quick-access buttons. Each builder reports its own failure
// ("Error AgregarTabCuentas: ...") and the next one still runs. `tipoAyuda` sets the help-style
// check marks.
RibbonConstruido ConfigurarRibbon(ui::CommandBars &bars, const TextoRecurso &texto,
                                  uint8_t tipoAyuda, common::DialogService &dialogs);

} // namespace ribbon
