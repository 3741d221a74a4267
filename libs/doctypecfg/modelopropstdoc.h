#pragma once

#include "controlesplanos.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace db {
class Connection;
}

namespace doctypecfg {

// A comment classification and whether documents of the type show it in their lists of
// articles and of contacts.
struct FilaClasificacion {
    int32_t codigo = 0;
    QString nombre;
    bool articulos = false;
    bool contactos = false;
};

// What the dialog is told of the type it edits.
struct ContextoPropsTDoc {
    int16_t clasificacion = 0;
    bool emitido = false;
    uint8_t muevePesos = 0;
    uint8_t grupoStock = 0;
};

// Where validation stopped: the tab to select, the control to focus and the message text
// number (0: no message of its own, the caller's summary follows).
struct FalloPropsTDoc {
    int tab = 0;
    QString control;
    int32_t texto = 350;
};

// The controls of the document-type properties dialog without their widgets, the rules that
// tie them together, and the codec between them and the 70 fields of a type's configuration
// string. The window shows these controls and hands the user's actions back to them.
class ModeloPropsTDoc {
public:
    explicit ModeloPropsTDoc(const ContextoPropsTDoc &contexto);
    ModeloPropsTDoc(const ModeloPropsTDoc &) = delete;
    ModeloPropsTDoc &operator=(const ModeloPropsTDoc &) = delete;

    const ContextoPropsTDoc &contexto() const { return m_contexto; }

    // The fixed lists, in their order (the database lists are filled by CargarCombosSQL).
    void CargarComboFijos();
    // The lists read from the database for `empresa` and `sucursal`. Raises vb::Error.
    void CargarCombosSQL(db::Connection &conexion, int16_t empresa, int32_t sucursal);
    void CargarComboColores();
    // One row per comment classification, by name, every box checked when `marcar` (a new
    // configuration). Raises vb::Error.
    void CargarClasificaciones(db::Connection &conexion, bool marcar);
    // Checks, in one column, the rows whose code is a piece of `cadena` ("12,3") as written.
    void MarcarClasificaciones(const QString &cadena, bool articulos);
    // The codes checked in one column, in row order, joined by ",".
    QString ArmarCadenaClasificaciones(bool articulos) const;
    // The copies box on Enter or when left: true when it holds a number, kept as typed;
    // otherwise it becomes "1".
    static bool ValidarVias(CajaPlana &vias);
    // The lines box on Enter or when left: a number is rounded to a whole one (halves to even)
    // and capped at 255, and true comes back; anything else empties it.
    bool NormalizarRenglones();
    // A click on a check cell of the grid.
    void AlternarClasificacion(int fila, bool articulos);

    // Shows a configuration string in the controls. `cuentas` gives the display text of each
    // account that exists for the company and takes postings, by id.
    void CargarFormulario(const QString &valores, const std::map<int32_t, QString> &cuentas);
    // After the load: when the currency, quote type or quote date has no choice, all three
    // come from the company's defaults (the date only when the company sets one); a new
    // configuration also shows the contact and its first information line. Raises vb::Error.
    void CompletarAlAbrir(db::Connection &conexion, int16_t empresa, bool nueva);
    // The configuration string rebuilt from the controls over `valores`.
    QString AplicarCambios(const QString &valores) const;
    // The ids the account boxes of a string hold, for the account read.
    static std::vector<int32_t> CuentasDe(const QString &valores);

    // The checks of the mandatory values and of the printing settings, in their order: the
    // first that fails. `existeCarpeta` tells whether the PDF folder exists and `mantener`
    // whether the user keeps a folder that does not (text 357).
    std::optional<FalloPropsTDoc>
    ValidarObligatorios(const std::function<bool(const QString &)> &existeCarpeta,
                        const std::function<bool()> &mantener);

    bool modificado = false;
    // The numbering-changed marker: a mode was chosen or the numbering dialog was confirmed.
    bool numeracionCambiada = false;

    // Generales
    CajaPlana txtCtaPpal{QStringLiteral("txtCtaPpal")};
    CajaPlana txtCtaRedondeo{QStringLiteral("txtCtaRedondeo")};
    CajaPlana txtCtaPagaCobra{QStringLiteral("txtCtaPagaCobra")};
    CajaPlana txtCtaDescuento{QStringLiteral("txtCtaDescuento")};
    CajaPlana txtCtaPagaCobraCta1{QStringLiteral("txtCtaPagaCobraCta1")};
    CasillaPlana chkDctoMercaderia{QStringLiteral("chkDctoMercaderia")};
    ListaPlana cmbRedondearA{QStringLiteral("cmbRedondearA")};
    ListaPlana cmbMoneda{QStringLiteral("cmbMoneda")};
    ListaPlana cmbTipoCotizacion{QStringLiteral("cmbTipoCotizacion")};
    ListaPlana cmbTipoFecha{QStringLiteral("cmbTipoFecha")};
    ListaPlana cmbDocCobrarCtas{QStringLiteral("cmbDocCobrarCtas")};
    CasillaPlana chkStockTraslados{QStringLiteral("chkStockTraslados")};
    CasillaPlana chkMueveStock{QStringLiteral("chkMueveStock")};
    ListaPlana cmbMueveStockCon{QStringLiteral("cmbMueveStockCon")};
    ListaPlana cmbEdoMercaderia{QStringLiteral("cmbEdoMercaderia")};
    CasillaPlana chkCambiarEdoMercaderia{QStringLiteral("chkCambiarEdoMercaderia")};
    ListaPlana cmbVendedor{QStringLiteral("cmbVendedor")};
    CasillaPlana chkPedirAutoriza{QStringLiteral("chkPedirAutoriza")};
    // Emisión
    CasillaPlana chkImprimirComprobante{QStringLiteral("chkImprimirComprobante")};
    ListaPlana cmbReporte{QStringLiteral("cmbReporte")};
    CajaPlana txtViasReporte{QStringLiteral("txtViasReporte")};
    CasillaPlana chkGuardarPDF{QStringLiteral("chkGuardarPDF")};
    ListaPlana cmbPDFReporte{QStringLiteral("cmbPDFReporte")};
    CajaPlana txtPDFGuardarEn{QStringLiteral("txtPDFGuardarEn")};
    ListaPlana cmbPDFMail{QStringLiteral("cmbPDFMail")};
    ListaPlana cmbNumeracionComp{QStringLiteral("cmbNumeracionComp")};
    bool lblLinkCambiarVisible = false;
    CasillaPlana chkImprimirConforme{QStringLiteral("chkImprimirConforme")};
    ListaPlana cmbConformeReporte{QStringLiteral("cmbConformeReporte")};
    CajaPlana txtViasVauchers{QStringLiteral("txtViasVauchers")};
    CasillaPlana chkImpReporteAuxiliar{QStringLiteral("chkImpReporteAuxiliar")};
    ListaPlana cmbReporteAuxiliar{QStringLiteral("cmbReporteAuxiliar")};
    CajaPlana txtQRenglones{QStringLiteral("txtQRenglones")};
    CasillaPlana chkCajonDinero{QStringLiteral("chkCajonDinero")};
    CasillaPlana chkEjecutarCodigo{QStringLiteral("chkEjecutarCodigo")};
    // Contactos
    ListaPlana cmbContacto{QStringLiteral("cmbContacto")};
    ListaPlana cmbBuscarClientesPor{QStringLiteral("cmbBuscarClientesPor")};
    CasillaPlana chkModificarNombre{QStringLiteral("chkModificarNombre")};
    CasillaPlana chkMostrarDireccion{QStringLiteral("chkMostrarDireccion")};
    CasillaPlana chkModificarDireccion{QStringLiteral("chkModificarDireccion")};
    CasillaPlana chkMostrarRUC{QStringLiteral("chkMostrarRUC")};
    CasillaPlana chkModificarRUC{QStringLiteral("chkModificarRUC")};
    ListaPlana cmbMostrarInfoRenglones{QStringLiteral("cmbMostrarInfoRenglones")};
    ListaPlana cmbUltCompIngresados{QStringLiteral("cmbUltCompIngresados")};
    CasillaPlana chkValidarEnContacto{QStringLiteral("chkValidarEnContacto")};
    CasillaPlana chkValidarAlGrabar{QStringLiteral("chkValidarAlGrabar")};
    CasillaPlana chkAplicarEnTodos{QStringLiteral("chkAplicarEnTodos")};
    // Artículos
    CasillaPlana chkMostrarCantidad{QStringLiteral("chkMostrarCantidad")};
    CasillaPlana chkSaltearCampoQ{QStringLiteral("chkSaltearCampoQ")};
    CasillaPlana chkValorPorDefecto1{QStringLiteral("chkValorPorDefecto1")};
    CasillaPlana chkMostrarComentario{QStringLiteral("chkMostrarComentario")};
    ListaPlana cmbPrecioUnitario{QStringLiteral("cmbPrecioUnitario")};
    ListaPlana cmbDescuento{QStringLiteral("cmbDescuento")};
    ListaPlana cmbSubtotal{QStringLiteral("cmbSubtotal")};
    ListaPlana cmbAccYSust{QStringLiteral("cmbAccYSust")};
    CasillaPlana chkAutorizarModificaciones{QStringLiteral("chkAutorizarModificaciones")};
    ListaPlana cmbNStock{QStringLiteral("cmbNStock")};
    ListaPlana cmbNStock2{QStringLiteral("cmbNStock2")};
    CasillaPlana chkUnidadesLote{QStringLiteral("chkUnidadesLote")};
    ListaPlana cmbLstArticulos{QStringLiteral("cmbLstArticulos")};
    CasillaPlana chkMostrarImagen{QStringLiteral("chkMostrarImagen")};
    // Otros
    ListaPlana cmbOtrosFecha{QStringLiteral("cmbOtrosFecha")};
    ListaPlana cmbOtrosMoneda{QStringLiteral("cmbOtrosMoneda")};
    ListaPlana cmbOtrosTC{QStringLiteral("cmbOtrosTC")};
    ListaPlana cmbOtrosTComp{QStringLiteral("cmbOtrosTComp")};
    CasillaPlana chkPedirComentarioComp{QStringLiteral("chkPedirComentarioComp")};
    CasillaPlana chkMostrarFrmCambio{QStringLiteral("chkMostrarFrmCambio")};
    CasillaPlana chkAutorizarModArticulos{QStringLiteral("chkAutorizarModArticulos")};
    ListaPlana cmbColores{QStringLiteral("cmbColores")};
    std::vector<FilaClasificacion> clasificaciones;
    // The colour the sample beside the colour list shows.
    int32_t colorMuestra = kColorForma;

    static constexpr int32_t kColorForma = 14602190;

    // A colour chosen in the colour dialog: the custom item takes it unless an item has it.
    void ElegirColorPersonalizado(int32_t color);

private:
    void conectarReglas();
    void reglaDctoMercaderia();
    void reglaMueveStock();
    void reglaGuardarPDF();
    void reglaMostrarCantidad();
    void reglaSaltearCampoQ();
    void reglaContacto();
    void reglaBuscarPor();
    void reglaMostrarDireccion();
    void reglaMostrarRUC();
    void reglaNStock();
    void reglaColores();
    void reglaNumeracion();

    ContextoPropsTDoc m_contexto;
};

} // namespace doctypecfg
