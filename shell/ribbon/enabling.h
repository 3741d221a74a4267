#pragma once

#include "ribbonbuilder.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace ui {
class CommandBars;
}

namespace ribbon {

// The session and company state the ribbon follows. The caller refreshes the engine first
// (EsSQLServer) when its type or name is not known yet.
struct EstadoSesion {
    int32_t idUsuario = 0;
    bool multiUsuario = false;
    bool hayConexion = false;
    int32_t tipoMotorBD = 0;
    bool esSQLServer = false;
    int32_t idEmpresa = 0;
    uint8_t clase = 0; // 0 with no company: every class rule then hides its target
    uint8_t advertencia = 0;
    QString valoresUsuarioYAutoriza = {};
    bool alertasOff = false; // for the current company
    bool existeAsientoPrimeraApertura = false;
};

struct Condiciones {
    // Single-user mode needs no log-in, only a connection; multi-user mode a logged-in user.
    bool usuario = false;
    bool empresa = false;
    // Two characters, the second "1".
    bool autoriza = false;
};
Condiciones CalcularCondiciones(const EstadoSesion &estado);

// Where a rule acts. Menu rules with id 0 give the state of every item of that menu that no rule
// of its own names; the tab-content rule names the one tab it leaves alone.
enum class Alcance { Control, Tab, Grupo, ContenidoTabs, MenuSistema, MenuBaseDatos };

struct Regla {
    Alcance alcance = Alcance::Control;
    int id = 0;
    std::optional<bool> habilitado;
    std::optional<bool> visible;
    int icono = 0;
    int textoCaption = 0;
};

// The rules for a state, in the order they apply (a later rule overrides an earlier one).
std::vector<Regla> ReglasHabilitacion(const EstadoSesion &estado);
// Applies the rules to the built ribbon; a missing target is skipped.
void AplicarHabilitacion(const std::vector<Regla> &reglas, ui::CommandBars &bars,
                         const TextoRecurso &texto);

// The icon of a shell administration command (1 to 36) for a hosted document's menu; 0 when the
// number has none.
int32_t IDControlAdministracion(int32_t numero);

} // namespace ribbon
