#pragma once

#include "ribbonbuilder.h"

#include "vb/variant.h"

#include <QString>

#include <cstdint>
#include <functional>

namespace common {
class DialogService;
}
namespace db {
class Connection;
}

namespace ribbon {

// The session values the business components receive. The shell owns it; the company id is
// written back by the companies commands.
struct SesionComponentes {
    vb::DispatchRef conexion; // the shared connection as the components take it
    db::Connection *baseDatos = nullptr;
    int32_t idEmpresa = 0;
    int32_t idUsuario = 0;
    int32_t pais = 0;
    int32_t idioma = 0;
    QString rootPath;
};

// Runs object commands: creates the outside component of the command by its identifier, hands
// it the session values and calls its method. Every component lives for one command.
class ObjectLauncher {
public:
    // Raised by the frequent-movements wizard when it changed something (the alert event).
    using AvisoAlertas = std::function<void(int32_t resultado)>;

    // All referenced objects outlive the launcher.
    ObjectLauncher(SesionComponentes &sesion, common::DialogService &dialogs, TextoRecurso texto,
                   AvisoAlertas avisoAlertas = {});

    // The identifier of each outside component ("vymobjects.clsCuentas").
    static QString Identificador(const QString &clase);

    // Runs one command; errors are shown. The company page to change to ("Empresa_12",
    // "Empresa_left") for a companies command, "" for every other command.
    QString vymobj_MainCreateObject(const QString &comando);

    // Launchers the ribbon calls directly. These two pass their errors on to the caller.
    int32_t cls_WMFrecuentes(const QString &parametros);
    void cls_TareasVarias(const QString &parametros);
    // Reports its own errors.
    void cls_GeneradorAR(const QString &parametros);
    // The frequent-movements wizard; silent on errors, raises the alert event on a change.
    void AbrirAsistenteMovFrecuentes(const QString &parametros);
    // The quote downloads; the start-up's silent download ("AllSilence") passes its errors on.
    void cls_DwnCotizaciones(const QString &parametros);
    // The quote boards configured for download, joined by ","; "" after a reported error.
    QString CotizacionesConfiguradas();

private:
    void cls_MantGenerico(const QString &parametros);
    void cls_WizardCFG(const QString &parametros);
    void cls_WCuentas(const QString &parametros);
    void cls_Entes(const QString &parametros);
    void cls_Comprobantes(const QString &parametros);
    QString cls_WEmpresas(const QString &parametros);
    void cls_Monedas(const QString &parametros);
    void cls_AsiCompFrecuente(const QString &parametros);
    void ejecutarTareas(const QString &clase, const QString &parametros);
    QString infoWeb() const;

    SesionComponentes &m_sesion;
    common::DialogService &m_dialogs;
    TextoRecurso m_texto;
    AvisoAlertas m_avisoAlertas;
};

} // namespace ribbon
