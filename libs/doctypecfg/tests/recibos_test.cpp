/*
 * Tests the receipt settings model ModeloPropsRecibos. It loads a pipe-separated settings string
 * into its controls and writes it back with AplicarCambios. It also validates required controls in
 * a fixed order and builds and stores the save for the receipt and its debit and credit notes. The
 * fixture's abrir builds a model for branch 1 of the demo in a fixed order: fixed lists, then
 * lists from the database, then the string. Tests then change controls, apply or validate, and
 * compare single fields read with ValorCFG2 or stored rows read with LeerConfiguracionGuardada.
 */
#include "fixture.h"

#include "doctypecfg/formularios.h"
#include "doctypecfg/guardadorecibos.h"
#include "doctypecfg/modelorecibos.h"
#include "doctypecfg/rutinas.h"
#include "doctypecfg/valorescfg.h"

#include "db/resultset.h"
#include "vb/conversion.h"
#include "vb/error.h"

#include <QStringList>

namespace doctypecfg::prueba {
namespace {

using R = VALORCFGREC_ENUM;

// Every field set (demo reports: 6 receipt, 4 debit note, 5 credit note; note types 4 and 3).
const QString kCompleta = QStringLiteral(
    "|/tmp/recibos/|1|2|3|11|0|1|3|6|2|6|4|5|11|4|3|4|3|5|20|5|1|5|0,5|1|1|7:0|8:0|1|1|0");

class CodecRecibo : public BaseDemoConIdioma {
protected:
    // The model receives a gate that says whether a note type lacks a main account in branch 1.
    // The string is loaded with the caller's debit and credit numbering modes, nde and ncr, and
    // accounts 11 and 20 known by name. The article callback logs 'control=id' for each request
    // but fills the article only when the id is positive.
    std::unique_ptr<ModeloPropsRecibos> abrir(const QString &valores, uint8_t nde = 0,
                                              uint8_t ncr = 0)
    {
        auto m = std::make_unique<ModeloPropsRecibos>(
            [this](int32_t tipo) { return TipoSinCuentaPrincipal(*conexion, 1, tipo); });
        m->CargarComboFijos();
        m->CargarCombosSQL(*conexion, 1);
        const std::map<int32_t, QString> cuentas{{11, QStringLiteral("Ventas")},
                                                 {20, QStringLiteral("Descuentos concedidos")}};
        m->CargarFormulario(valores, nde, ncr, cuentas,
                            [this](ArticuloPlano &a, int32_t id, int16_t variedad) {
                                cargados << a.nombre + u'=' + QString::number(id);
                                if (id > 0) {
                                    a.id = id;
                                    a.variedad = variedad;
                                }
                            });
        return m;
    }
    // Reads one field of a settings string by its enum index.
    static QString campo(const QString &valores, R indice)
    {
        return ValorCFG2(valores, doctypecfg::campo(indice));
    }
    // Stored settings string of a type in branch 1.
    QString guardada(int32_t tipo)
    {
        return LeerConfiguracionGuardada(*conexion, tipo, 1).valores;
    }

    // Articles the loader asked for, as 'control=id' in call order. LaValidacionSigueSuOrden
    // clears it for each case.
    QStringList cargados;
};

TEST_F(CodecRecibo, LasListasSeLlenanDeLaEmpresaYTerminanEnNoImprimir)
{
    // On the default string, the interest-note list holds only type 4 and the discount-note list
    // starts with 3.
    auto m = abrir(ValoresCFGDefecto(true));
    EXPECT_EQ(m->cmbMoraTipoDoc.items().size(), 1u);
    EXPECT_EQ(m->cmbMoraTipoDoc.ItemData(0), 4);
    EXPECT_EQ(m->cmbDtoTipoDoc.ItemData(0), 3);
    // Both receipt report lists hold report 6 followed by the code-0 entry.
    for (const ListaPlana *l : {&m->cmbIMPReporteREC, &m->cmbPDFReporteRec}) {
        ASSERT_EQ(l->ListCount(), 2) << qPrintable(l->nombre);
        EXPECT_EQ(l->ItemData(0), 6);
        EXPECT_EQ(l->ItemData(1), 0);
    }
    // Print lists end with '(No imprimir)', PDF lists with '(No generar)'.
    EXPECT_EQ(m->cmbIMPReporteNCr.List(1), QStringLiteral("(No imprimir)"));
    EXPECT_EQ(m->cmbPDFReporteNDe.List(1), QStringLiteral("(No generar)"));
    EXPECT_EQ(m->cmbTipoCotizacion.ListCount(), 3);
    EXPECT_EQ(m->cmbRedondearA.List(0), QStringLiteral("No redondear"));
}

TEST_F(CodecRecibo, UnaCadenaCompletaVuelveIgualYCargaSusArticulos)
{
    // kCompleta with nde 3 and ncr 2 turns both the interest and discount blocks on. Account 20 is
    // shown by name, account 11 is kept as a tag, and the two articles stored as 7:0 and 8:0 are
    // requested.
    auto m = abrir(kCompleta, 3, 2);
    EXPECT_TRUE(m->chkMoras.marcada());
    EXPECT_TRUE(m->chkHacerDescuento.marcada());
    EXPECT_EQ(m->txtDtoCuenta.texto, QStringLiteral("Descuentos concedidos"));
    EXPECT_EQ(m->txtMoraCuenta.tag, QStringLiteral("11"));
    EXPECT_EQ(cargados, (QStringList{QStringLiteral("txtArticuloMoras=7"),
                                     QStringLiteral("txtArticuloDtos=8")}));
    EXPECT_EQ(m->cmbRedondearA.Text(), QStringLiteral("0,5"));
    // The shown note modes come from the caller, not from the receipt's string.
    EXPECT_EQ(m->cmbNumeracionNDe.codigo(), 3);
    EXPECT_EQ(m->cmbNumeracionNCr.codigo(), 2);
    // With no changes, applying gives back kCompleta field for field, all 32 of them.
    const QString aplicada = m->AplicarCambios(kCompleta, 5);
    EXPECT_EQ(aplicada, kCompleta);
    EXPECT_EQ(aplicada.split(u'|').size(), 32);
}

TEST_F(CodecRecibo, ApagarUnBloqueEscribeSusCamposVacios)
{
    struct Caso {
        const char *nombre;
        std::function<void(ModeloPropsRecibos &)> cambio;
        std::vector<std::pair<R, const char *>> esperado;
    };
    // Each case turns one block off on a fresh model and lists fields as expected after applying.
    // The block's type, account and reports become -1 and its copy count 0. Its article keeps the
    // stored 'id:variety', and the other block's type is unchanged. Turning PDF off empties the
    // folder and sets mail to -1 but keeps the PDF report.
    const std::vector<Caso> casos{
        {"moras",
         [](ModeloPropsRecibos &m) { m.chkMoras.setMarcada(false); },
         {{R::NDE_TipoDocumento, "-1"},
          {R::NDE_Cuenta, "-1"},
          {R::NDE_Reporte, "-1"},
          {R::NDE_ReporteQVias, "0"},
          {R::NDE_ReportePDF, "-1"},
          {R::NDE_Receta, "5"}, // the recipe is written whatever the block
          {R::GEN_Redondear, "0,5"},
          {R::NDE_ArticuloMora, "7:0"},
          {R::NCR_TipoDocumento, "3"}}},
        {"descuentos",
         [](ModeloPropsRecibos &m) { m.chkHacerDescuento.setMarcada(false); },
         {{R::NCR_TipoDocumento, "-1"},
          {R::NCR_Receta, "-1"},
          {R::NCR_Cuenta, "-1"},
          {R::NCR_Reporte, "-1"},
          {R::NCR_ReporteQVias, "0"},
          {R::NCR_ReportePDF, "-1"},
          {R::NCR_ArticuloDescuento, "8:0"},
          {R::NDE_TipoDocumento, "4"}}},
        {"pdf",
         [](ModeloPropsRecibos &m) { m.chkGuardarPDF.setMarcada(false); },
         {{R::GEN_UbicacionPDFS, ""}, {R::GEN_EnviarPDFMail, "-1"}, {R::COM_ReportePDF, "6"}}},
    };
    for (const Caso &c : casos) {
        auto m = abrir(kCompleta);
        c.cambio(*m);
        const QString aplicada = m->AplicarCambios(kCompleta, 5);
        for (const auto &[indice, valor] : c.esperado)
            EXPECT_EQ(campo(aplicada, indice), QString::fromUtf8(valor))
                << c.nombre << " field " << doctypecfg::campo(indice);
    }
}

TEST_F(CodecRecibo, LaCadenaPorDefectoSeCompletaAl32)
{
    // The default string has 28 fields. Loading it leaves every optional box off, and applying
    // pads it to 32.
    const QString defecto = ValoresCFGDefecto(true);
    ASSERT_EQ(defecto.split(u'|').size(), 28);
    auto m = abrir(defecto);
    EXPECT_FALSE(m->chkCajonDinero.marcada());
    EXPECT_FALSE(m->chkMostrarFrmCambio.marcada());
    EXPECT_FALSE(m->chkMoras.marcada());
    EXPECT_FALSE(m->txtArticuloDtos.habilitado);
    EXPECT_TRUE(cargados.isEmpty()); // "0" is no id:variety pair
    const QString aplicada = m->AplicarCambios(defecto, 0);
    EXPECT_EQ(aplicada.split(u'|').size(), 32);
    // COM_CtaCobraCambiar keeps the default's 9. The discount article and change-form flag come
    // from the controls as 0:0 and 0.
    EXPECT_EQ(campo(aplicada, R::COM_CtaCobraCambiar), QStringLiteral("9")); // not written here
    EXPECT_EQ(campo(aplicada, R::NCR_ArticuloDescuento), QStringLiteral("0:0"));
    EXPECT_EQ(campo(aplicada, R::GEN_MostrarFrmCambio), QStringLiteral("0"));
}

TEST_F(CodecRecibo, LaCuentaDeDescuentoYNoElTipoEncienteLosDescuentos)
{
    QString v = ValoresCFGDefecto(true);
    // A discount note type with no account leaves discounts off. An account with type -1 turns
    // them on with no type selected.
    v = ValorCFG2SET(v, doctypecfg::campo(R::NCR_TipoDocumento), vb::Variant(int32_t(3)));
    EXPECT_FALSE(abrir(v)->chkHacerDescuento.marcada());
    v = ValorCFG2SET(v, doctypecfg::campo(R::NCR_TipoDocumento), vb::Variant(int32_t(-1)));
    v = ValorCFG2SET(v, doctypecfg::campo(R::NCR_Cuenta), vb::Variant(int32_t(20)));
    auto m = abrir(v);
    EXPECT_TRUE(m->chkHacerDescuento.marcada());
    EXPECT_FALSE(m->cmbDtoTipoDoc.haySeleccion());
}

// The demo's debit note (4) has a main account in branch 1, so its numbering is its own; a
// note type without one, or without a row, is numbered from the receipt.
TEST_F(CodecRecibo, LaCompuertaDeNumeracionSigueALaCuentaPrincipalDeLaNota)
{
    // An empty stored string, or a first field of 0 or -1, counts as no main account for type 4. A
    // first field of 11 counts as one.
    for (const char *valores : {"", "0|5", "-1|5"}) {
        guardarValores(4, QString::fromLatin1(valores));
        EXPECT_TRUE(TipoSinCuentaPrincipal(*conexion, 1, 4)) << valores;
    }
    guardarValores(4, QStringLiteral("11|5"));
    EXPECT_FALSE(TipoSinCuentaPrincipal(*conexion, 1, 4));
    EXPECT_TRUE(TipoSinCuentaPrincipal(*conexion, 2, 4)); // no row in branch 2

    // The numbering gate's tag stays empty until a note type is chosen. Choosing type 4 with its
    // main account stored sets the tag to '0' and keeps the mode list disabled.
    auto m = abrir(ValoresCFGDefecto(true));
    EXPECT_EQ(m->cmbNumeracionNDe.tag, QString());
    m->chkMoras.setMarcada(true);
    EXPECT_FALSE(m->cmbNumeracionNDe.habilitado); // no type chosen yet: gate empty
    m->cmbMoraTipoDoc.elegirCodigo(4);
    EXPECT_EQ(m->cmbNumeracionNDe.tag, QStringLiteral("0"));
    EXPECT_FALSE(m->cmbNumeracionNDe.habilitado);
    // With type 4's row deleted, the gate opens, and the mode list then follows the interest box
    // on and off.
    ejecutar(QStringLiteral("DELETE FROM TipoComprobanteValores WHERE TCVTipoComprobante = 4"));
    m->cmbMoraTipoDoc.elegirCodigo(4);
    EXPECT_TRUE(m->cmbNumeracionNDe.habilitado);
    m->chkMoras.setMarcada(false);
    EXPECT_FALSE(m->cmbNumeracionNDe.habilitado);
    m->chkMoras.setMarcada(true);
    EXPECT_TRUE(m->cmbNumeracionNDe.habilitado);
}

TEST_F(CodecRecibo, LaValidacionSigueSuOrden)
{
    struct Caso {
        // control names the control the first fault should point at, and tab the tab it is on. An
        // empty control means validation passes.
        const char *nombre;
        std::function<void(ModeloPropsRecibos &, SeriesRecibo &)> cambio;
        const char *control; // "" passes
        int tab;
    };
    // Cases run on fresh models and expect the listed first fault. The account, the interest
    // article, the quote type and the discount account are on tab 0. Copy counts and numbering
    // series are on tab 1. Receipt copies '1abc' pass, while 'abc' and a credit note's '0' fail.
    const std::vector<Caso> casos{
        {"completa", [](ModeloPropsRecibos &, SeriesRecibo &) {}, "", 0},
        {"sin cuenta de cobro aunque falte todo lo demás",
         [](ModeloPropsRecibos &m, SeriesRecibo &) {
             // The cleared txtCtaPagaCobra is reported before the two other faults set here.
             m.txtCtaPagaCobra.tag = QStringLiteral("0");
             m.cmbMoraTipoDoc.setListIndex(-1);
             m.txtViasRec.texto.clear();
         },
         "txtCtaPagaCobra", 0},
        {"moras sin artículo",
         [](ModeloPropsRecibos &m, SeriesRecibo &) { m.txtArticuloMoras.textoCambiado(QStringLiteral("x")); },
         "txtArticuloMoras", 0},
        {"sin tipo de cotización",
         [](ModeloPropsRecibos &m, SeriesRecibo &) { m.cmbTipoCotizacion.setListIndex(-1); },
         "cmbTipoCotizacion", 0},
        {"descuentos sin cuenta",
         [](ModeloPropsRecibos &m, SeriesRecibo &) { m.txtDtoCuenta.tag.clear(); },
         "txtDtoCuenta", 0},
        {"copias del recibo 1abc pasan",
         [](ModeloPropsRecibos &m, SeriesRecibo &) { m.txtViasRec.texto = QStringLiteral("1abc"); },
         "", 0},
        {"copias del recibo abc no",
         [](ModeloPropsRecibos &m, SeriesRecibo &) { m.txtViasRec.texto = QStringLiteral("abc"); },
         "txtViasRec", 1},
        {"no imprimir sin copias",
         [](ModeloPropsRecibos &m, SeriesRecibo &) {
             // Report code 0 with the print box off passes.
             m.cmbIMPReporteREC.elegirCodigo(0);
             m.chkImprimirComprobante.setMarcada(false);
         },
         "", 0},
        {"nota de crédito con copias 0",
         [](ModeloPropsRecibos &m, SeriesRecibo &) { m.txtViasNCr.texto = QStringLiteral("0"); },
         "txtViasNCr", 1},
        {"numeración automática de la nota de débito sin serie",
         [](ModeloPropsRecibos &m, SeriesRecibo &s) {
             // The mode list is forced on and given mode 3 with no debit series, so it fails on
             // the mode list, tab 1.
             m.cmbNumeracionNDe.habilitado = true;
             m.cmbNumeracionNDe.elegirCodigo(3);
             s.debito.clear();
         },
         "cmbNumeracionNDe", 1},
        {"moras apagadas: su numeración y sus copias no se miran",
         [](ModeloPropsRecibos &m, SeriesRecibo &s) {
             // The same fault, plus empty debit copies, passes once the interest block is off.
             m.cmbNumeracionNDe.elegirCodigo(3);
             s.debito.clear();
             m.txtViasNDe.texto.clear();
             m.chkMoras.setMarcada(false);
         },
         "", 0},
        {"recibo automático sin serie",
         [](ModeloPropsRecibos &m, SeriesRecibo &s) {
             // Receipt mode 3 with no receipt series fails the same way.
             m.cmbNumeracionRec.elegirCodigo(3);
             s.recibo.clear();
         },
         "cmbNumeracionRec", 1},
    };
    for (const Caso &c : casos) {
        cargados.clear();
        auto m = abrir(kCompleta, 1, 1);
        // A non-empty folder path. The existence callback below always answers true, so the folder
        // never fails here.
        m->txtPDFGuardarEn.texto = dir.path();
        // All three series are set, so only what the case changes can fail.
        SeriesRecibo series{QStringLiteral("R"), QStringLiteral("D"), QStringLiteral("C")};
        c.cambio(*m, series);
        // The first callback answers whether the folder exists, the second whether to keep a
        // missing one.
        const auto fallo = m->ValidarObligatorios(
            series, [](const QString &) { return true; }, [] { return true; });
        if (*c.control == 0) {
            EXPECT_FALSE(fallo) << c.nombre << ": " << qPrintable(fallo->control);
        } else {
            ASSERT_TRUE(fallo) << c.nombre;
            EXPECT_EQ(fallo->control, QString::fromUtf8(c.control)) << c.nombre;
            EXPECT_EQ(fallo->tab, c.tab) << c.nombre;
            EXPECT_TRUE(fallo->mensaje);
        }
    }
}

TEST_F(CodecRecibo, LaCarpetaPDFSeCompletaYSoloSePreguntaSinEnviarMail)
{
    auto m = abrir(kCompleta, 1, 1);
    const SeriesRecibo series{QStringLiteral("R"), {}, {}};
    int preguntas = 0;
    // Sets the folder and mail code, validates with a folder that never exists, and counts how
    // often the keep question is asked.
    auto validar = [&](const QString &carpeta, int32_t mail, bool mantener) {
        m->txtPDFGuardarEn.texto = carpeta;
        m->cmbPDFMail.elegirCodigo(mail);
        return m->ValidarObligatorios(
            series, [](const QString &) { return false; },
            [&] {
                ++preguntas;
                return mantener;
            });
    };
    // A missing folder is trimmed and given a trailing slash, and the question is asked. Keeping
    // it passes.
    EXPECT_FALSE(validar(QStringLiteral(" /no/existe "), 0, true));
    EXPECT_EQ(m->txtPDFGuardarEn.texto, QStringLiteral("/no/existe/"));
    EXPECT_EQ(preguntas, 1);
    // An empty folder is neither asked about nor refused.
    EXPECT_FALSE(validar(QString(), 0, false));
    EXPECT_EQ(m->txtPDFGuardarEn.texto, QString());
    // With mail code 2 the question is skipped and the missing folder passes.
    EXPECT_FALSE(validar(QStringLiteral("/no/existe"), 2, false));
    EXPECT_EQ(preguntas, 1);
    // Declining to keep the folder fails on it with no message flag set.
    const auto fallo = validar(QStringLiteral("/no/existe"), 0, false);
    ASSERT_TRUE(fallo);
    EXPECT_EQ(fallo->control, QStringLiteral("txtPDFGuardarEn"));
    EXPECT_FALSE(fallo->mensaje);
}

TEST_F(CodecRecibo, ElArticuloSeAceptaUnaVezYAvisaSiMueveStock)
{
    // Demo article 1 moves stock; the unknown id 999 does not.
    EXPECT_TRUE(ArticuloMueveStock(*conexion, 1));
    EXPECT_FALSE(ArticuloMueveStock(*conexion, 999));
    ArticuloPlano a;
    int avisos = 0;
    // Wraps ValidarArticulo with the demo stock lookup and counts warnings.
    auto validar = [&](bool mover) {
        return ModeloPropsRecibos::ValidarArticulo(
            a, mover, [this](int32_t id) { return ArticuloMueveStock(*conexion, id); },
            [&] { ++avisos; });
    };
    // With no article the result is Nada. Once one is chosen it is Aceptado. After that it is Nada
    // when not moving on and Avanzar when moving, with one warning over these calls.
    EXPECT_EQ(validar(true), ChequeoArticulo::Nada);
    a.id = 1;
    EXPECT_EQ(validar(true), ChequeoArticulo::Aceptado);
    EXPECT_EQ(validar(false), ChequeoArticulo::Nada);
    EXPECT_EQ(validar(true), ChequeoArticulo::Avanzar);
    EXPECT_EQ(avisos, 1);
    // Typing over the article resets its tag to '0'. Choosing it again is accepted anew and warns
    // a second time.
    a.textoCambiado(QStringLiteral("Yerba"));
    EXPECT_EQ(a.tag, QStringLiteral("0"));
    a.id = 1;
    EXPECT_EQ(validar(true), ChequeoArticulo::Aceptado);
    EXPECT_EQ(avisos, 2);
}

TEST_F(CodecRecibo, ElGuardadoEscribeElModoDeLaNotaSoloConSuNumeracionHabilitada)
{
    // The demo debit note (4) has its own main account: its field 17 stays as stored. The
    // credit note (3) loses its row and gets one.
    ejecutar(QStringLiteral("DELETE FROM TipoComprobanteValores WHERE TCVTipoComprobante = 3"));
    const QString debitoAntes = guardada(4);
    // With nde 2 and ncr 0, the debit mode list stays disabled because type 4 has its main
    // account. The credit one is enabled because type 3 lost its row.
    auto m = abrir(kCompleta, 2, 0);
    EXPECT_FALSE(m->cmbNumeracionNDe.habilitado);
    EXPECT_TRUE(m->cmbNumeracionNCr.habilitado);
    m->cmbNumeracionNCr.elegirCodigo(3);
    // Only the credit mode change is flagged, so only the credit note goes into the save.
    m->cambioNumeracionNCr = true;
    m->cmbNumeracionRec.elegirCodigo(3); // chosen without the editor: no numbering written
    DatosPropsRecibos datos;
    datos.DocCodigo = 5;
    datos.IDSucursal = 1;
    datos.NDENumeracion = 2;
    datos.NCRSerie = QStringLiteral("NC");
    datos.NCRNumero = 9;
    datos.NCRNumeroTope = 500;
    datos.ValoresCFG = m->AplicarCambios(kCompleta, 0);
    // ArmarGuardado copies the chosen credit mode 3 into datos.NCRNumeracion and leaves
    // NDENumeracion at 2. It builds no receipt numbering and no debit note.
    const GuardadoRecibo g = m->ArmarGuardado(datos);
    EXPECT_FALSE(g.numeracion);
    EXPECT_FALSE(g.debito);
    ASSERT_TRUE(g.credito);
    EXPECT_EQ(datos.NCRNumeracion, 3);
    EXPECT_EQ(datos.NDENumeracion, 2);
    // The receipt stores its applied string and the debit note is unchanged. The credit note is
    // stored as a fresh default with mode 3 and the given series, number and limit.
    GrabarConfiguracionRecibo(*conexion, g, vb::Date());
    EXPECT_EQ(guardada(5), datos.ValoresCFG);
    EXPECT_EQ(guardada(4), debitoAntes);
    const ConfiguracionGuardada credito = LeerConfiguracionGuardada(*conexion, 3, 1);
    EXPECT_EQ(credito.valores, ValorCFG2SET(ValoresCFGDefecto(false), COM_ModalidadNumeracion,
                                            vb::Variant(int32_t(3))));
    EXPECT_EQ(credito.serie, QStringLiteral("NC"));
    EXPECT_EQ(credito.numero, 9);
    EXPECT_EQ(credito.numeroTope, 500);
}

TEST_F(CodecRecibo, UnaNotaQueNoSeGrabaDejaTodoComoEstaba)
{
    // Snapshots the receipt and debit strings before a save in which a trigger aborts the credit
    // note's update.
    const QString recibo = guardada(5);
    const QString debito = guardada(4);
    GuardadoRecibo g;
    g.tipo = 5;
    g.sucursal = 1;
    g.valores = kCompleta;
    g.numeracion = NumeracionGuardada{QStringLiteral("R"), 0, 100};
    g.debito = NotaGuardada{4, 3, std::nullopt};
    g.credito = NotaGuardada{3, 3, std::nullopt};
    ejecutar(QStringLiteral(
        "CREATE TRIGGER rechazo BEFORE UPDATE ON TipoComprobanteValores "
        "WHEN NEW.TCVTipoComprobante = 3 BEGIN SELECT RAISE(ABORT, 'no'); END"));
    // The error propagates. The receipt string, the debit note and the receipt series all read as
    // before, as if none of the save's writes had run.
    EXPECT_THROW(GrabarConfiguracionRecibo(*conexion, g, vb::Date()), vb::Error);
    ejecutar(QStringLiteral("DROP TRIGGER rechazo"));
    EXPECT_EQ(guardada(5), recibo);
    EXPECT_EQ(guardada(4), debito);
    EXPECT_TRUE(LeerConfiguracionGuardada(*conexion, 5, 1).serie.isEmpty());
}

TEST(FiltroRecibos, LasCuentasDeLasNotasSeFiltranPorTipo)
{
    // Types 1 and 2 each filter accounts to a fixed list of account types, and type 0 gives an
    // empty filter.
    EXPECT_EQ(FiltroCuentasRecibo(1),
              QStringLiteral("<filtro>And CueTipo IN(29,30,31,32,47,91)</filtro>"));
    EXPECT_EQ(FiltroCuentasRecibo(2),
              QStringLiteral("<filtro>And CueTipo IN(33,34,35,36,37,38,39,40,48,92)</filtro>"));
    EXPECT_EQ(FiltroCuentasRecibo(0), QStringLiteral("<filtro></filtro>"));
}

} // namespace
} // namespace doctypecfg::prueba
