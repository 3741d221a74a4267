#pragma once

#include "vb/variant.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace common {
class DialogService;
}

namespace ribbon {

// The pending-tasks and alerts settings the options dialog may change.
struct PreferenciasAlertas {
    QString empresasAlertasOff;
    int32_t tpDiasFuturos = 0;
    int32_t tpAltoVentana = 0;
    int16_t tpMovFrecAjenos = 0;

    bool operator==(const PreferenciasAlertas &) const = default;
};

// What the options launcher reads and updates in the shell: the user's preferences and alerts.
class PreferenciasShell {
public:
    virtual ~PreferenciasShell() = default;
    virtual PreferenciasAlertas Preferencias() = 0;
    virtual bool AlertasOff(int32_t idEmpresa) = 0;
    // Reloads the user's preferences from their store (the dialog wrote its changes there).
    virtual void RecargarPreferencias() = 0;
    virtual bool ExisteOtraInstancia() = 0;
    virtual void CloseAlert() = 0;
    virtual void IniciarAlertas() = 0;
};

struct SesionOpciones {
    vb::DispatchRef conexion;
    int32_t idEmpresa = 0;
    int32_t idSucursal = 0; // written back from the dialog
    int32_t idUsuario = 0;
    int32_t pais = 0;
    int32_t idioma = 0;
    QString rootPath;
};

// The dialog page of a name of the options dialog ("Otros" is 7) or of a number (used as is);
// null for any other text, which leaves the dialog on its first page.
std::optional<uint8_t> PaginaOpciones(const QString &pagina);

// Opens the options dialog on a page with the session's values and takes back what it changed.
// 1 when the user's preferences were reloaded, 0 otherwise; errors are shown.
uint8_t cls_OrganizarABM(const QString &pagina, SesionOpciones &sesion,
                         PreferenciasShell &preferencias, common::DialogService &dialogs);

// The identifier the options class is created by.
QString IdentificadorOpciones();

} // namespace ribbon
