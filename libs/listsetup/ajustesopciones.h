#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

namespace db {
class Connection;
}

// The settings the options window shows and saves, free of the window: system parameters of
// genParametros, the user's preferences and the lists behind its combos. Every routine works on
// the library's session (contexto()).
namespace listsetup {

// What the window loads and writes back; the first four are read by the entry class.
struct AjustesOpciones {
    QString empresasAlertasOff;
    int16_t tpDiasFuturos = 0;
    int16_t tpAltoVentana = 0;
    uint8_t tpMovFrecAjenos = 0;
    QString panelTareas;
    bool multiUsuario = false;
    uint8_t hacerLogs = 0;
    QString nivelAsociacion;
    int16_t clasifContacto = 0;
    int16_t tCompDefecto = 0;
    // Read from the preferences; unread (user 0 in multi-user mode) leaves the box as designed.
    std::optional<bool> alertasMinimizadas;
};

// Reads sis_MultiUsuario and, under "VYM04", the stock history, association levels and default
// contact category. Names are compared exactly; a row missing leaves its value. Raises on a
// failing read, keeping the rows read before it.
void CargarParametros(db::Connection &connection, AjustesOpciones &ajustes);

// Reads the user's preferences (nothing with user 0 in multi-user mode). Raises on a failure.
void LeerPreferencias(AjustesOpciones &ajustes);
// Writes them and saves the store (nothing with user 0 in multi-user mode). Raises on a failure.
void EscribirPreferencias(const AjustesOpciones &ajustes, bool alertasMinimizadas);

// Whether the company's pop-up alerts are on: whole ids are compared, so "3,12" does not switch
// off company 1 or 2.
bool AlertasActivas(const QString &empresasAlertasOff, int32_t empresa);
// The list saved for the company's alerts on or off, other items kept in order.
QString ListaAlertas(const QString &empresasAlertasOff, int32_t empresa, bool activas);

// The pending-tasks panel as its text boxes show it: "2", "320", 0 unless the stored text
// ("days_height_hide") gives numeric items. Raises VB error 6 for a hide value beyond a byte.
struct PanelTareas {
    QString dias = QStringLiteral("2");
    QString alto = QStringLiteral("320");
    uint8_t ocultar = 0;
};
PanelTareas LeerPanelTareas(const QString &panel);
// The panel as saved from the boxes: a days text that is not a number is "2", a height that is
// not a number or below 150 is "320"; the texts are corrected, the numbers and the stored text
// go to `ajustes`. Raises VB error 6 for a number beyond 16 bits.
void GuardarPanelTareas(PanelTareas &panel, AjustesOpciones &ajustes);
// The leading number of a text box's text rounded to a 16-bit whole number; 0 without one.
int16_t ValorCaja(const QString &texto);

// One entry of a combo of choices.
struct EntradaCombo {
    QString texto;
    int32_t id = 0;
};

// The company's document types configured in the session branch whose class moves stock.
QList<EntradaCombo> CargarTiposComprobante(db::Connection &connection);
QList<EntradaCombo> CargarClasificaciones(db::Connection &connection);
QList<EntradaCombo> CargarUnidadesMedida(db::Connection &connection);
QList<EntradaCombo> CargarEstadosStock(db::Connection &connection);
QList<EntradaCombo> CargarRecetasImpuestos(db::Connection &connection);

// The stored defaults of the three default combos, in the order the rows come; the reading
// ends quietly at a row without value or on a failure.
struct ValorDefecto {
    QString parametro; // lower case: "defumedida", "defrecetaimpuesto", "defestadostock"
    int32_t id = 0;
};
QList<ValorDefecto> LeerValoresDefecto(db::Connection &connection);

// The billing parameters the window writes; a default without a selection keeps its value.
struct ParametrosFacturacion {
    bool movStock = false;
    QString nivelAsociacion; // three "0"/"1"
    int16_t clasifContacto = 0;
    std::optional<int32_t> uMedida;
    std::optional<int32_t> receta;
    std::optional<int32_t> edoStock;
};
// Writes the rows that exist, all in one transaction: an error leaves every row as it was and
// is raised.
void GuardarParametrosFacturacion(db::Connection &connection, const ParametrosFacturacion &p);

// Writes one default-value parameter, adding its row when it has none.
void GuardarValorDefecto(db::Connection &connection, const QString &parametro, int32_t id);

// Deletes the stock-movement history of the session's company, or of one branch (1 or more).
void BorrarHistorial(db::Connection &connection, int32_t sucursal);

// Puts this workstation's branch in the session company into `sucursal` (0 when it is in none);
// true when that changed it. A failure leaves it and gives false.
bool SucursalEstacion(int32_t &sucursal);
// A branch's name; "" when there is none or the read fails.
QString NombreSucursal(db::Connection &connection, int32_t sucursal);

// The tab position of a page number the caller asks for; other numbers stay as they are.
uint8_t PosicionSolapa(uint8_t pagina);

} // namespace listsetup
