#pragma once

#include "controlesplanos.h"
#include "guardadorecibos.h"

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

struct DatosPropsRecibos;

// An article box of the receipt dialog: the article loaded in it (id 0: none) and, in its tag,
// the id of the article last checked and accepted.
struct ArticuloPlano {
    explicit ArticuloPlano(QString nombre = {}) : nombre(std::move(nombre)) {}

    QString nombre;
    QString texto;
    int32_t id = 0;
    int16_t variedad = 0;
    QString tag;
    bool habilitado = true;
    // Any change of the typed text drops the loaded article and withdraws the acceptance.
    void textoCambiado(const QString &nuevo);
};

// What the check of an article box did.
enum class ChequeoArticulo {
    Nada,     // no article loaded
    Aceptado, // a new article was checked and accepted; the focus stays
    Avanzar,  // the article was already accepted: the focus moves on
};

// Where the receipt validation stopped: the tab and the control to focus; `mensaje` false
// after the user refused to keep a missing PDF folder (no summary follows).
struct FalloRecibo {
    int tab = 0;
    QString control;
    bool mensaje = true;
};

// The series each numbering list needs under automatic numbering.
struct SeriesRecibo {
    QString recibo;
    QString debito;
    QString credito;
};

// The controls of the receipt properties dialog without their widgets, their rules (the
// arrears and discount blocks, the note numbering gates, the copies and PDF boxes) and the
// codec between them and the 31 fields of a receipt type's configuration string.
class ModeloPropsRecibos {
public:
    // `sinCuentaPrincipal` answers whether a note type has no configuration with a main
    // account in the branch: it decides the note's numbering gate.
    explicit ModeloPropsRecibos(std::function<bool(int32_t)> sinCuentaPrincipal = {});
    ModeloPropsRecibos(const ModeloPropsRecibos &) = delete;
    ModeloPropsRecibos &operator=(const ModeloPropsRecibos &) = delete;

    void CargarComboFijos();
    // The quote types, the report lists and the note types of `empresa`. Raises vb::Error;
    // the lists keep what they had received.
    void CargarCombosSQL(db::Connection &conexion, int16_t empresa);

    // The account ids a string names (fields 5, 20 and 14), for the account read.
    static std::vector<int32_t> CuentasDe(const QString &valores);
    // Shows a receipt configuration and the notes' numbering modes. `cuentas` gives the
    // display text of the company's accounts by id; `cargarArticulo` loads an article (id,
    // variety) into a box.
    void CargarFormulario(
        const QString &valores, uint8_t numeracionNDe, uint8_t numeracionNCr,
        const std::map<int32_t, QString> &cuentas,
        const std::function<void(ArticuloPlano &, int32_t, int16_t)> &cargarArticulo);
    // The string rebuilt from the controls over `valores`, with `receta` as the notes' tax
    // recipe; every field up to 31 exists afterwards.
    QString AplicarCambios(const QString &valores, int32_t receta) const;

    // The required settings in their order, then the numbering lists that are enabled, then
    // the PDF folder (`mantener`: the user keeps a folder that does not exist).
    std::optional<FalloRecibo>
    ValidarObligatorios(const SeriesRecibo &series,
                        const std::function<bool(const QString &)> &existeCarpeta,
                        const std::function<bool()> &mantener);

    // The rows a save writes: the receipt's (its numbering only when confirmed and automatic),
    // and each note whose type is chosen while its block is on. A note's mode goes into its
    // type's string only while its numbering list is enabled; it is then also kept in
    // `datos` for the caller.
    GuardadoRecibo ArmarGuardado(DatosPropsRecibos &datos) const;

    // Enter on an article box, or the arrears box left: the article loaded is checked once
    // (`avisar` runs for an article that moves stock) and accepted.
    static ChequeoArticulo ValidarArticulo(ArticuloPlano &articulo, bool moverFoco,
                                           const std::function<bool(int32_t)> &mueveStock,
                                           const std::function<void()> &avisar);
    // A copies box holds a number (Enter moves on only then).
    static bool ViasNumericas(const CajaPlana &vias);

    // The "Cambiar" links shown.
    bool enlaceRecVisible() const { return cmbNumeracionRec.codigo() == 3; }
    bool enlaceNDeVisible() const
    {
        return cmbNumeracionNDe.codigo() == 3 && cmbNumeracionNDe.habilitado;
    }
    bool enlaceNCrVisible() const
    {
        return cmbNumeracionNCr.codigo() == 3 && cmbNumeracionNCr.habilitado;
    }

    // The numbering-changed markers, set when the numbering editor confirmed a change.
    bool cambioNumeracionRec = false;
    bool cambioNumeracionNDe = false;
    bool cambioNumeracionNCr = false;

    // Generales
    ListaPlana cmbTipoCotizacion{QStringLiteral("cmbTipoCotizacion")};
    ListaPlana cmbTipoFecha{QStringLiteral("cmbTipoFecha")};
    CajaPlana txtCtaPagaCobra{QStringLiteral("txtCtaPagaCobra")};
    CasillaPlana chkMoras{QStringLiteral("chkMoras")};
    ListaPlana cmbMoraTipoDoc{QStringLiteral("cmbMoraTipoDoc")};
    CajaPlana txtMoraCuenta{QStringLiteral("txtMoraCuenta")};
    ArticuloPlano txtArticuloMoras{QStringLiteral("txtArticuloMoras")};
    ListaPlana cmbRedondearA{QStringLiteral("cmbRedondearA")};
    CasillaPlana chkHacerDescuento{QStringLiteral("chkHacerDescuento")};
    ListaPlana cmbDtoTipoDoc{QStringLiteral("cmbDtoTipoDoc")};
    CajaPlana txtDtoCuenta{QStringLiteral("txtDtoCuenta")};
    ArticuloPlano txtArticuloDtos{QStringLiteral("txtArticuloDtos")};
    CasillaPlana chkPedirCobrador{QStringLiteral("chkPedirCobrador")};
    CasillaPlana chkMostrarFrmCambio{QStringLiteral("chkMostrarFrmCambio")};
    // Emisión
    CasillaPlana chkImprimirComprobante{QStringLiteral("chkImprimirComprobante")};
    ListaPlana cmbIMPReporteREC{QStringLiteral("cmbIMPReporteREC")};
    ListaPlana cmbIMPReporteNDe{QStringLiteral("cmbIMPReporteNDe")};
    ListaPlana cmbIMPReporteNCr{QStringLiteral("cmbIMPReporteNCr")};
    CajaPlana txtViasRec{QStringLiteral("txtViasRec")};
    CajaPlana txtViasNDe{QStringLiteral("txtViasNDe")};
    CajaPlana txtViasNCr{QStringLiteral("txtViasNCr")};
    CasillaPlana chkGuardarPDF{QStringLiteral("chkGuardarPDF")};
    CajaPlana txtPDFGuardarEn{QStringLiteral("txtPDFGuardarEn")};
    ListaPlana cmbPDFMail{QStringLiteral("cmbPDFMail")};
    ListaPlana cmbPDFReporteRec{QStringLiteral("cmbPDFReporteRec")};
    ListaPlana cmbPDFReporteNDe{QStringLiteral("cmbPDFReporteNDe")};
    ListaPlana cmbPDFReporteNCr{QStringLiteral("cmbPDFReporteNCr")};
    ListaPlana cmbNumeracionRec{QStringLiteral("cmbNumeracionRec")};
    ListaPlana cmbNumeracionNDe{QStringLiteral("cmbNumeracionNDe")};
    ListaPlana cmbNumeracionNCr{QStringLiteral("cmbNumeracionNCr")};
    CasillaPlana chkCajonDinero{QStringLiteral("chkCajonDinero")};

private:
    void conectarReglas();
    void reglaMoras();
    void reglaDescuentos();
    void reglaTipoNota(ListaPlana &tipo, ListaPlana &numeracion, const CasillaPlana &bloque);
    static void reglaReporte(const ListaPlana &reporte, CajaPlana &vias);

    std::function<bool(int32_t)> m_sinCuentaPrincipal;
};

// Whether note type `tipo` has no configuration with a main account in `sucursal` (no row, or
// a field 0 that is not a number above 0); true after an error.
bool TipoSinCuentaPrincipal(db::Connection &conexion, int32_t sucursal, int32_t tipo);
// The default tax recipe (parameter "defRecetaImpuesto"); 0 when missing or after an error.
int32_t LeerRecetaImpuesto(db::Connection &conexion);
// Whether the article's type moves stock; false when unknown or after an error.
bool ArticuloMueveStock(db::Connection &conexion, int32_t articulo);
// The account filter of the note accounts: kind 1 arrears, kind 2 discounts, "<filtro>"
// condition "</filtro>" (an empty condition for another kind).
QString FiltroCuentasRecibo(uint8_t clase);

} // namespace doctypecfg
