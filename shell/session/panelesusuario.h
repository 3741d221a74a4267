#pragma once

#include "shell/navigation/shellcontext.h"

#include <QList>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace db {
class Connection;
}
namespace vb {
class Error;
}

namespace shell {

class NavigationHub;

// A window a desktop panel may show (sisVentanasPanel).
struct VentanaPanel {
    int16_t codigo = 0;
    QString nombre;
};

// A currency of the quote-board pages (genMonedas); `tipo` 1 is a currency, 2 an index.
struct MonedaPanel {
    int16_t id = 0;
    QString nombre;
    QString simbolo;
    uint8_t tipo = 0;
};

// A quote type (genTipoCotizacionMoneda); `indice` 1 quotes indexes, 0 currencies.
struct TipoCotizacion {
    int16_t codigo = 0;
    QString nombre;
    QString logo;
    uint8_t indice = 0;
};

// The data of the panel configuration page: entries "code§name" joined by "¬".
struct DatosPanel {
    QString disponibles;
    std::array<QString, 3> columnas;
};

// The data of the quote configuration page: boards joined by "|", each "code§name§logo*" and
// its currencies "id§name (symbol)" joined by "¬".
struct DatosCotizaciones {
    QString disponibles;
    QString seleccionados;
};

// The VenPanel values that put a window on a panel (bit 1 for panel 0 … bit 7 for panel 6);
// "0" for a panel that does not exist.
QString loc_ListaValoresPanel(int panel);

// A systems list of the window-set component as it may stand in "IN (…)": whole numbers joined
// by ", ". Anything else raises error 5, so the list can never change the statement.
QString ListaSistemasSegura(const QString &lista);

// The windows of the systems offered on a panel, in the order the database gives them. A 257th
// window raises the subscript error with the first 256 already in `ventanas`.
void loc_GetArrayVentanasSistPanel(db::Connection &conexion, const QString &sistemas, int panel,
                                   QList<VentanaPanel> &ventanas);
// Currencies in name order; a failure ends the list where it was.
QList<MonedaPanel> loc_CargarMonedas(db::Connection &conexion);
// The index of the first currency with that id.
std::optional<qsizetype> loc_IndiceMoneda(const QList<MonedaPanel> &monedas, int16_t id);
// Quote types in name order.
QList<TipoCotizacion> LeerTiposCotizacion(db::Connection &conexion);

// A panel configuration keeping only the windows offered (the first three columns; a code
// written twice stays twice). "" for an empty configuration; a group without "=" raises the
// subscript error.
QString FiltrarConfigPanel(const QString &configuracion, const QList<VentanaPanel> &ventanas);
// The offered windows not yet placed and the windows of each column with their names; fills
// `datos` as it goes, so a failure leaves what was built.
void ArmarDatosPanel(const QString &configuracion, const QList<VentanaPanel> &ventanas,
                     DatosPanel &datos);
// True when a quote type quotes this kind of currency.
bool MonedaApta(const TipoCotizacion &tipo, const MonedaPanel &moneda);
// The chosen boards of a quote configuration ("cotizacion=" in any case is ignored) and, per
// quote type, the suitable currencies not yet on one of its boards. A board whose quote type no
// longer exists, and a currency that no longer exists, are left out.
void ArmarDatosCotizaciones(const QString &configuracion, const QList<TipoCotizacion> &tipos,
                            const QList<MonedaPanel> &monedas, DatosCotizaciones &datos);

// The desktop-panel side of the user's preferences: the arrangement the home page shows and
// the data of the panel and quote configuration pages. Errors go to the standard error report.
class PanelesUsuario {
public:
    // `context` with its connection and window-set component outlives this object.
    explicit PanelesUsuario(ShellContext context);

    // The generator of the pages the panel configuration page frames; set once it exists.
    void setNavegacion(NavigationHub *hub) { m_hub = hub; }

    // The user's arrangement of a panel with only the windows the system offers on it; "" on
    // an error.
    QString GetConfigPanelSistema(int panel);
    // The windows of `panel` available and placed in each column, with the framed pages
    // written; false on an error (the outputs keep what was built).
    bool tmp_ConfigurarPanel(const QString &configuracion, int panel, DatosPanel &datos);
    // The quote boards (true) or quote charts (false) chosen and available.
    bool tmp_ConfigurarMisCotizaciones2(bool tableros, DatosCotizaciones &datos);

private:
    // The panel's windows; a failure is reported and leaves those read before it.
    QList<VentanaPanel> ventanasPanel(int panel);
    db::Connection &conexion() const;
    void reportar(const QString &procedimiento, const vb::Error &error);

    ShellContext m_context;
    NavigationHub *m_hub = nullptr;
    // Asked of the window-set component once.
    std::optional<QString> m_sistemas;
};

} // namespace shell
