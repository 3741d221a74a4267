#pragma once

#include "shell/navigation/shellcontext.h"

#include <QPointer>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class QWidget;

namespace calcctl {
class CalculatorWindow;
}
namespace ribbon {
class ControladorBuscador;
class PreferenciasShell;
struct RibbonConstruido;
} // namespace ribbon
namespace ui {
class CommandBars;
}

namespace shell {

// The main window's commands that open something of their own: the backup program, the
// options dialog, the about window, the help style and the search box's chosen action.
class LanzadoresVentana {
public:
    // Help styles of the ribbon's two check commands.
    static constexpr int32_t kAyudaClasica = 1168;
    static constexpr int32_t kAyudaHtml = 1169;

    struct Ventana {
        QWidget *padre = nullptr; // the windows opened here are its modal children
        ui::CommandBars &bars;
        std::function<void()> solicitarCierre;
        std::function<void(int32_t pagina)> navegar2Web;
        // The command bars' execute handler, given a command's id and parameter text.
        std::function<void(int32_t id, const QString &parametro)> ejecutarComando;
    };

    // `context`'s objects and the window's bars outlive this object.
    LanzadoresVentana(ShellContext context, Ventana ventana);
    ~LanzadoresVentana();

    // The session's preferences and alerts, which the options dialog may change; set once the
    // session knows the window.
    void setPreferencias(ribbon::PreferenciasShell *preferencias) { m_preferencias = preferencias; }
    // Starts the search box over the system's actions; once, after the ribbon is built.
    void CrearBuscador(const ribbon::RibbonConstruido &construido);
    ribbon::ControladorBuscador *buscador() const { return m_buscador.get(); }

    // 1 backup, 2 restore, 3 compact; the user's rights are read in every mode.
    void RespaldarRestaurar(uint8_t modo);
    // 1 when the user's preferences were reloaded after the dialog.
    uint8_t cls_OrganizarABM(const QString &pagina);
    // Stores the help style, keeps it for the session and checks its command.
    void CambiarTipoAyuda(uint8_t tipo);
    void MostrarAcercaDe();
    // The system's calculator window; one at a time, brought forward when already open.
    void AbrirCalculadora();
    // Runs the search box's selected result.
    void EjecutarAccionBuscador();
    // Starts the desktop's system-information program, or says that there is none.
    void InformacionSistema();

private:
    ShellContext m_context;
    Ventana m_v;
    ribbon::PreferenciasShell *m_preferencias = nullptr;
    std::unique_ptr<ribbon::ControladorBuscador> m_buscador;
    QPointer<calcctl::CalculatorWindow> m_calculadora;
};

} // namespace shell
