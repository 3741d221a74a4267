#pragma once

#include <QString>

#include <cstdint>
#include <functional>

namespace db {
class Connection;
}
namespace vb {
class Error;
}

namespace common {

class TextoFiltro;

// The account and contact look-ups of the filter panel: the typed text of the account box
// (tCuenta) or the contact box (tEnte) resolved through the suite's pickers, or an id the script
// gives loaded into the box. The box shows the display text and keeps the choice in its tag:
// "account:project:cost centre" for an account, the contact id for a contact. Text is written
// before the tag, since writing the text empties the tag.
class BusquedasFiltro {
public:
    // What the account picker hands back with a choice.
    struct CuentaElegida {
        int32_t id = 0;
        int16_t proyecto = 0;
        QString proyectoNombre;
        int16_t departamento = 0;
        QString departamentoNombre;
    };
    // The contact picker's answer: 1 chosen (id and name filled), 0 closed without a choice.
    struct EnteElegido {
        int respuesta = 0;
        int32_t id = 0;
        QString nombre;
    };

    // The prompts of the error boxes, one per look-up.
    struct Avisos {
        QString helpCuentas = QStringLiteral("Error HelpCuentas: ");
        QString buscarCuenta = QStringLiteral("Error BuscarCuenta: ");
        QString buscarContacto = QStringLiteral("Error BuscarContacto: ");
        QString validateEnte = QStringLiteral("Error ValidateEnte: ");
    };

    struct Servicios {
        std::function<db::Connection &()> conexion;
        int32_t empresa = 0;
        int32_t usuario = 0;
        std::function<bool()> mostrarCodigos;
        std::function<bool()> pedirProyecto; // the script's "SetProyectoCCosto"
        // The modal pickers; the account picker answers nothing when none was chosen.
        std::function<bool(const QString &texto, bool pedirProyecto, CuentaElegida &eleccion)>
            elegirCuenta;
        std::function<EnteElegido(const QString &texto)> elegirEnte;
        // Called before a picker opens: re-establishes a lost connection.
        std::function<void()> asegurarConexion;
        // Reconexion(False): 1 re-established (repeat the step), 0 report, else stop silently.
        // Without it, loading an account lets its failure through to the caller.
        std::function<int16_t()> reconexion;
        Avisos avisos;
        std::function<void(const QString &prompt, const vb::Error &error)> informarError;
        std::function<void(bool espera)> cursorEspera;
        // Selects the box's whole text and gives it the focus, so the user can type again.
        std::function<void()> reintentarEnte;
        // The account's display text ("code - name [project / cost centre]").
        std::function<QString(const QString &codigo, const QString &nombre, bool mostrarCodigos,
                              const QString &proyecto, const QString &departamento)>
            textoCuenta;
    };

    explicit BusquedasFiltro(Servicios servicios);

    // The id the user chose in the account picker, 0 when none, -1 when the look-up failed.
    int32_t HelpCuentas(const QString &textoBuscado, CuentaElegida &eleccion);
    // True when the box is empty or an account was resolved into it.
    bool BuscarCuenta(TextoFiltro &cuenta);
    // Loads an account with its project and cost centre; all three 0 leave the box as it is, and
    // an account that does not exist too.
    void CargarCuenta(TextoFiltro &cuenta, int32_t cueId, int16_t proyecto, int16_t departamento);

    // Loads a contact the user may see; the box ends empty when there is none.
    bool BuscarContacto(TextoFiltro &ente, int32_t entId);
    // True when the box is empty, already holds a contact, or one was chosen now.
    bool ValidateEnte(TextoFiltro &ente);

private:
    // Runs `paso`, repeating it while a lost connection is re-established; false when it failed.
    bool conReconexion(const QString &prompt, const std::function<void()> &paso);

    Servicios m_s;
};

} // namespace common
