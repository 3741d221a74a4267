/*
 * Tests clsCFGTipos and clsCFGRecibos, which load the per-branch configuration of document types
 * from the demo database and from the printer entries written by impresoras(). They select a type
 * by code, expose its values, and open the editor, printer and roll dialogs through registered
 * fakes. Each fixture builds a fresh instance on the shared connection and destroys it before the
 * base teardown. A type's getters only make sense after InicializarClase(branch) and then
 * Seleccionar(code). The tests also pin the results returned when access is denied, when nothing
 * is selected, or when a dialog cannot be created.
 */
#include "fixture.h"

#include "doctypecfg/archivocfg.h"
#include "doctypecfg/clscfgrecibos.h"
#include "doctypecfg/clscfgtipos.h"
#include "doctypecfg/valorescfg.h"

#include "automation/registry.h"
#include "vb/conversion.h"

#include <array>

namespace doctypecfg::prueba {
namespace {

// The demo's branch 1 configures the cash invoice (1, automatic, series A), the credit invoice
// (2, collected with receipt 5), the credit note (3, manual), the debit note (4, suggested) and
// the receipt (5, arrears with 4, discounts with 3); the delivery note (6) is not configured.

class Tipos : public BaseDemo {
protected:
    // The connection and the key are set before any test loads a branch.
    void SetUp() override
    {
        BaseDemo::SetUp();
        tipos = std::make_unique<clsCFGTipos>();
        tipos->setConexionRDO(conexion);
        tipos->setKeyApp(QStringLiteral("VYM04"));
    }
    void TearDown() override
    {
        // The instance is released before BaseDemo::TearDown, so it never outlives what the base
        // set up.
        tipos.reset();
        BaseDemo::TearDown();
    }

    // Lists the loaded codes in load order through IDIndex, so a comparison also checks that the
    // types are ordered by name.
    QStringList cargados() const
    {
        QStringList ids;
        for (int16_t i = 0; i < tipos->Count(); ++i)
            ids << QString::number(tipos->IDIndex(i));
        return ids;
    }

    std::unique_ptr<clsCFGTipos> tipos;
};

TEST_F(Tipos, CargaLosTiposQueMuevenStockOrdenadosPorNombre)
{
    // Type 1's printer entries are stored as strings by name and come back through typed getters.
    // For example, Bandeja "260" becomes 260 and Ticketera "1" becomes 1.
    impresoras({{QStringLiteral("1"), QStringLiteral("Impresora"), QStringLiteral("Láser")},
                {QStringLiteral("1"), QStringLiteral("Bandeja"), QStringLiteral("260")},
                {QStringLiteral("1"), QStringLiteral("Ticketera"), QStringLiteral("1")},
                {QStringLiteral("1"), QStringLiteral("Rollo"), QStringLiteral("A-7")}});
    ASSERT_TRUE(tipos->InicializarClase(1));
    // The receipt (class 8, no stock group) is configured but is clsCFGRecibos' business.
    EXPECT_EQ(cargados(), QStringList({"1", "2", "3", "4"}));
    // Type 5 is configured but was not loaded, so Seleccionar refuses it.
    EXPECT_FALSE(tipos->Seleccionar(5));
    ASSERT_TRUE(tipos->Seleccionar(1));
    EXPECT_EQ(tipos->Nombre(), QStringLiteral("Factura contado"));
    EXPECT_EQ(tipos->NombreAbreviado(), QStringLiteral("FCO"));
    EXPECT_EQ(tipos->Clasificacion(), 1);
    EXPECT_TRUE(tipos->Emitido());
    EXPECT_TRUE(tipos->VaAlDebe());
    EXPECT_EQ(tipos->SignoStock(), -1);
    EXPECT_EQ(tipos->Serie(), QStringLiteral("A"));
    EXPECT_EQ(tipos->NumeroTope(), 999999);
    EXPECT_EQ(tipos->NumObligatoria(), 1);
    EXPECT_EQ(vb::CStr(tipos->ValorCFG(COM_ModalidadNumeracion)), QStringLiteral("3"));
    EXPECT_EQ(vb::CInt(tipos->ValorCFG(COM_ReporteQVias)), -1);
    EXPECT_EQ(tipos->Impresora(), QStringLiteral("Láser"));
    EXPECT_EQ(tipos->BandejaImpresora(), 260);
    EXPECT_EQ(tipos->ImpresoraTicketera(), 1);
    EXPECT_EQ(tipos->RolloSerieNro(), QStringLiteral("A-7"));
}

TEST_F(Tipos, UnTipoOcultoEnEstePuestoNoSeCarga)
{
    // The hidden marker as type 2's printer keeps type 2 from being loaded. The receipt test
    // writes the marker in lowercase, so the match ignores case.
    impresoras({{QStringLiteral("2"), QStringLiteral("Impresora"),
                 QStringLiteral("(NO UTILIZAR en mi puesto)")}});
    ASSERT_TRUE(tipos->InicializarClase(1));
    EXPECT_EQ(cargados(), QStringList({"1", "3", "4"}));
}

TEST_F(Tipos, ElReciboDelCampo45)
{
    impresoras({{QStringLiteral("5"), QStringLiteral("Impresora"), QStringLiteral("Caja")},
                {QStringLiteral("5"), QStringLiteral("Bandeja"), QStringLiteral("2")},
                {QStringLiteral("7"), QStringLiteral("Impresora"), QStringLiteral("Mostrador")}});
    // Type 5's string is replaced by a short one, and the receipt getters read their fields from
    // it.
    ejecutar(QStringLiteral("UPDATE TipoComprobanteValores SET TCVValoresCFG = "
                            "'||0|0|1|2|9|0|-1|12|3|4|0' WHERE TCVTipoComprobante = 5"));
    ASSERT_TRUE(tipos->InicializarClase(1));
    // Type 2 is collected with receipt 5, so selecting type 2 exposes the receipt's name,
    // numbering, reports and printer.
    ASSERT_TRUE(tipos->Seleccionar(2));
    EXPECT_EQ(tipos->RECNombre(), QStringLiteral("Recibo"));
    EXPECT_EQ(tipos->RECNumObligatoria(), 1);
    EXPECT_EQ(tipos->RECNumeracion(), 0); // field 8 is -1
    EXPECT_EQ(tipos->RECReporte(), 12);
    EXPECT_EQ(tipos->RECReporteQVias(), 3);
    EXPECT_EQ(tipos->RECReportePDF(), 4);
    EXPECT_EQ(tipos->RECImpresora(), QStringLiteral("Caja"));
    EXPECT_EQ(tipos->RECBandejaImpresora(), 2);

    // A receipt type the branch does not configure: nothing but its printer.
    ejecutar(QStringLiteral("INSERT INTO cceTipoComprobante (TCoCodigo, TCoIDEmpresa, TCoNombre, "
                            "TCoClasificacion) VALUES (7, 1, 'Recibo mostrador', 8)"));
    // Type 2 is pointed at receipt 7 through Com_CobrarCuotasCon on the default string. Type 7 has
    // no values row, so only its printer entry Mostrador comes through, and the name, numbering
    // and report are empty or 0.
    guardarValores(2, clsCFGTipos::ValorCFG2SET(ValoresCFGDefecto(false), Com_CobrarCuotasCon, 7));
    // The class must be reloaded before it sees the new link.
    ASSERT_TRUE(tipos->InicializarClase(1));
    ASSERT_TRUE(tipos->Seleccionar(2));
    EXPECT_EQ(tipos->RECNombre(), QString());
    EXPECT_EQ(tipos->RECNumeracion(), 0);
    EXPECT_EQ(tipos->RECReporte(), 0);
    EXPECT_EQ(tipos->RECImpresora(), QStringLiteral("Mostrador"));
}

TEST_F(Tipos, UnaConfiguracionLargaSeLeeEntera)
{
    QString larga = ValoresCFGDefecto(false);
    // Sixty twelves joined by commas push the string past 300 characters. The field set after them
    // must still read 1, so no part of the stored string may be cut.
    larga = clsCFGTipos::ValorCFG2SET(larga, Gen_ClaComArticulos,
                                      QStringList(60, QStringLiteral("12")).join(u','));
    larga = clsCFGTipos::ValorCFG2SET(larga, Com_ModificarArticulos, 1);
    ASSERT_GT(larga.size(), 300);
    guardarValores(3, larga);
    ASSERT_TRUE(tipos->InicializarClase(1));
    ASSERT_TRUE(tipos->Seleccionar(3));
    EXPECT_EQ(vb::CStr(tipos->ValorCFG(Com_ModificarArticulos)), QStringLiteral("1"));
    // 0 is the result when the editor reports no change. The string handed to the editor must be
    // the whole stored one.
    ASSERT_EQ(tipos->ConfigurarValores(), 0);
    EXPECT_EQ(PropsTDocFalso::recibidos.back().mstrValoresCFG, larga);
}

TEST_F(Tipos, SucursalVaciaYSucursalInvalida)
{
    ASSERT_TRUE(tipos->InicializarClase(1));
    // Branch 0 is refused without an error dialog and leaves the four types loaded before.
    EXPECT_FALSE(tipos->InicializarClase(0));
    EXPECT_EQ(tipos->Count(), 4);
    EXPECT_TRUE(dialogos.errores.isEmpty());

    // Branch 2 has no configuration, so the load succeeds with nothing. The getters then fall
    // back: IDIndex gives 0 at index 0 and -1 past it, ID and Numero give -1, SignoStock gives 1,
    // values are empty, and Seleccionar(0) succeeds.
    ASSERT_TRUE(tipos->InicializarClase(2));
    EXPECT_EQ(tipos->Count(), 0);
    EXPECT_EQ(tipos->IDIndex(0), 0);
    EXPECT_EQ(tipos->IDIndex(1), -1);
    EXPECT_EQ(tipos->ID(), -1);
    EXPECT_EQ(tipos->Numero(), -1);
    EXPECT_EQ(tipos->SignoStock(), 1);
    EXPECT_EQ(vb::CStr(tipos->ValorCFG(0)), QString());
    EXPECT_TRUE(tipos->Seleccionar(0));
}

TEST_F(Tipos, ConfigurarValoresResultados)
{
    ASSERT_TRUE(tipos->InicializarClase(1));
    // Without a selected type: an error, not a success.
    EXPECT_EQ(tipos->ConfigurarValores(), 9);
    ASSERT_TRUE(tipos->Seleccionar(4));

    // The letters AME deny access. The result is 0, the editor never opens, one message names the
    // application, and the security check was asked for ConfigurarComprobantes/1.
    SeguridadFalsa::letras = QStringLiteral("AME");
    EXPECT_EQ(tipos->ConfigurarValores(), 0);
    EXPECT_TRUE(PropsTDocFalso::recibidos.empty());
    ASSERT_EQ(dialogos.mensajes.size(), 1);
    EXPECT_EQ(
        dialogos.mensajes.first(),
        QStringLiteral("Ud. no tiene acceso a la aplicación Configuración de Comprobantes”. | 48 | "
                       "Configurar Tipos de Comprobantes"));
    EXPECT_EQ(SeguridadFalsa::consultas.last(), QStringLiteral("ConfigurarComprobantes/1"));

    SeguridadFalsa::letras = QStringLiteral("T");
    // With access granted by T, the fake changes the mode, series and numbers and flags a change.
    // The result is 1, and the selected type shows the new values without a reload.
    PropsTDocFalso::respuesta = [](DatosPropsTDoc &d) {
        d.mstrValoresCFG = clsCFGTipos::ValorCFG2SET(d.mstrValoresCFG, COM_ModalidadNumeracion, 3);
        d.mstrSerie = QStringLiteral("D");
        d.mlngNumero = 10;
        d.mlngNumeroTope = 99;
        d.mblnModificado = true;
    };
    EXPECT_EQ(tipos->ConfigurarValores(), 1);
    const DatosPropsTDoc &dado = PropsTDocFalso::recibidos.back();
    // The editor receives the selected debit note: code 4, classification 7, company and branch 1,
    // stock group 1, issued.
    EXPECT_EQ(dado.mintCodigo, 4);
    EXPECT_EQ(dado.mstrNomComprobante, QStringLiteral("Nota de débito"));
    EXPECT_EQ(dado.mintClasificacion, 7);
    EXPECT_EQ(dado.mintIDEmpresa, 1);
    EXPECT_EQ(dado.mlngIDSucursal, 1);
    EXPECT_EQ(dado.mbytGrupoStock, 1);
    EXPECT_TRUE(dado.mblnEmitido);
    EXPECT_EQ(vb::CStr(tipos->ValorCFG(COM_ModalidadNumeracion)), QStringLiteral("3"));
    EXPECT_EQ(tipos->Serie(), QStringLiteral("D"));
    EXPECT_EQ(tipos->Numero(), 10);

    PropsTDocFalso::respuesta = [](DatosPropsTDoc &d) { d.mblnEliminado = true; };
    // An answer that the type was deleted gives 2, and the type stays selected with ID 4.
    EXPECT_EQ(tipos->ConfigurarValores(), 2);
    EXPECT_EQ(tipos->ID(), 4);

    registrarPropsTDoc({});
    // With no editor registered, the call fails with 9.
    EXPECT_EQ(tipos->ConfigurarValores(), 9);
}

TEST_F(Tipos, AgregarConfiguracionResultados)
{
    ASSERT_TRUE(tipos->InicializarClase(1));

    // Empty letters deny access just as AME does: the result is 0 and no editor opens.
    SeguridadFalsa::letras = QString();
    EXPECT_EQ(tipos->AgregarConfiguracion(6), 0);
    EXPECT_TRUE(PropsTDocFalso::recibidos.empty());
    SeguridadFalsa::letras = QStringLiteral("T");

    // The receipt has no stock sign and is not the stock adjustment.
    EXPECT_EQ(tipos->AgregarConfiguracion(5), 0);
    EXPECT_EQ(dialogos.mensajes.last(),
              QStringLiteral("El tipo de comprobante “Recibo” no se puede configurar desde este "
                             "formulario. | 48 | Configurar Tipos de Comprobantes"));
    EXPECT_TRUE(PropsTDocFalso::recibidos.empty());

    // Not configured: the editor starts from the defaults; saving reloads and selects it.
    PropsTDocFalso::respuesta = [this](DatosPropsTDoc &d) {
        // The fake stores a values row for type 6, so the reload after the change finds it. Count
        // grows to 5 and 6 becomes the selected type.
        ejecutar(QStringLiteral("INSERT INTO TipoComprobanteValores (TCVTipoComprobante, "
                                "TCVSucursal, TCVValoresCFG) VALUES (6, 1, '0|0|9')"));
        d.mblnModificado = true;
    };
    EXPECT_EQ(tipos->AgregarConfiguracion(6), 1);
    // An unconfigured type is handed to the editor with the string -1, together with its name and
    // classification from the type table.
    EXPECT_EQ(PropsTDocFalso::recibidos.back().mstrValoresCFG, QStringLiteral("-1"));
    EXPECT_EQ(PropsTDocFalso::recibidos.back().mstrNomComprobante, QStringLiteral("Remito"));
    EXPECT_EQ(PropsTDocFalso::recibidos.back().mintClasificacion, 10);
    EXPECT_EQ(tipos->ID(), 6);
    EXPECT_EQ(tipos->Count(), 5);

    // Hidden here but configured in the branch: the editor starts from what is stored.
    impresoras(
        {{QStringLiteral("1"), QStringLiteral("Impresora"), QLatin1String(kNoUtilizarEnMiPuesto)}});
    ASSERT_TRUE(tipos->InicializarClase(1));
    // Type 1 is hidden here, so Seleccionar fails. AgregarConfiguracion still hands the editor the
    // branch's stored string, series A and limit 999999.
    ASSERT_FALSE(tipos->Seleccionar(1));
    PropsTDocFalso::respuesta = {};
    EXPECT_EQ(tipos->AgregarConfiguracion(1), 0);
    const DatosPropsTDoc &dado = PropsTDocFalso::recibidos.back();
    EXPECT_EQ(LeerValorCFG(dado.mstrValoresCFG, Com_CtaPrincipal).asString(), QStringLiteral("11"));
    EXPECT_EQ(dado.mstrSerie, QStringLiteral("A"));
    EXPECT_EQ(dado.mlngNumeroTope, 999999);

    registrarPropsTDoc({});
    // Without a registered editor, the result is 9 and one error names AgregarConfiguracion with
    // number 429.
    EXPECT_EQ(tipos->AgregarConfiguracion(6), 9);
    ASSERT_EQ(dialogos.errores.size(), 1);
    EXPECT_TRUE(dialogos.errores.first().startsWith(
        QStringLiteral("Error - AgregarConfiguracion | 429 - ")));
}

TEST_F(Tipos, ImpresorasEspecialesYDeCualquierTipo)
{
    int16_t bandeja = 99;
    // With no entries, the result is empty and the tray passed by reference is reset from 99 to 0.
    EXPECT_EQ(tipos->ImpresoraConformes(bandeja), QString());
    EXPECT_EQ(bandeja, 0);
    // Negative keys hold printers not tied to a type: -1 is read by ImpresoraConformes and -2 by
    // ImpresoraVauchers. Impresora2 takes any key, such as 9.
    impresoras({{QStringLiteral("-1"), QStringLiteral("Impresora"), QStringLiteral("Pagarés")},
                {QStringLiteral("-1"), QStringLiteral("Bandeja"), QStringLiteral("4")},
                {QStringLiteral("-2"), QStringLiteral("Impresora"), QStringLiteral("Vouchers")},
                {QStringLiteral("9"), QStringLiteral("Impresora"), QStringLiteral("Otra")},
                {QStringLiteral("9"), QStringLiteral("Bandeja"), QStringLiteral("7")}});
    EXPECT_EQ(tipos->ImpresoraConformes(bandeja), QStringLiteral("Pagarés"));
    EXPECT_EQ(bandeja, 4);
    EXPECT_EQ(tipos->ImpresoraVauchers(bandeja), QStringLiteral("Vouchers"));
    // Kept once read: a later change of the file is not seen by this instance.
    impresoras({{QStringLiteral("-1"), QStringLiteral("Impresora"), QStringLiteral("Nueva")}});
    EXPECT_EQ(tipos->ImpresoraConformes(bandeja), QStringLiteral("Pagarés"));
    // Key 9 is gone from the rewritten entries yet is still found, so everything read the first
    // time is kept.
    EXPECT_EQ(tipos->Impresora2(9, bandeja), QStringLiteral("Otra"));
    EXPECT_EQ(bandeja, 7);
}

TEST_F(Tipos, ConfigurarImpresoraAbreElDialogoYReleeElArchivo)
{
    ASSERT_TRUE(tipos->InicializarClase(1));
    // Mode 0 with nothing selected opens the printer dialog for document 0. Mode 1 also passes 0,
    // even with type 3 selected.
    EXPECT_EQ(tipos->ConfigurarImpresora(0), 0);
    EXPECT_EQ(ImpresorasFalso::recibidos.back().mlngIDDocumento, 0);
    ASSERT_TRUE(tipos->Seleccionar(3));
    EXPECT_EQ(tipos->ConfigurarImpresora(1), 0);
    EXPECT_EQ(ImpresorasFalso::recibidos.back().mlngIDDocumento, 0);

    ImpresorasFalso::respuesta = [](DatosImpresoras &d) {
        impresoras({{QStringLiteral("3"), QStringLiteral("Impresora"), QStringLiteral("Nueva")},
                    {QStringLiteral("1"), QStringLiteral("Bandeja"), QStringLiteral("5")}});
        d.mblnModificado = true;
    };
    // After a change, the mode-0 dialog had type 3's code, name and branch, and the class rereads
    // the entries. Type 3's new printer and type 1's tray 5 both become visible.
    EXPECT_EQ(tipos->ConfigurarImpresora(0), 1);
    EXPECT_EQ(ImpresorasFalso::recibidos.back().mlngIDDocumento, 3);
    EXPECT_EQ(ImpresorasFalso::recibidos.back().mstrNomComprobante,
              QStringLiteral("Nota de crédito"));
    EXPECT_EQ(ImpresorasFalso::recibidos.back().mlngIDSucursal, 1);
    EXPECT_EQ(tipos->Impresora(), QStringLiteral("Nueva"));
    ASSERT_TRUE(tipos->Seleccionar(1));
    EXPECT_EQ(tipos->BandejaImpresora(), 5);

    // Mode 2 opens the roll dialog for the selected type 1 and returns 0 when nothing changes.
    EXPECT_EQ(tipos->ConfigurarImpresora(2), 0);
    EXPECT_EQ(CambiarRolloFalso::recibidos.back().mlngTipoComp, 1);

    registrarImpresoras({});
    // Without a registered printer dialog the result is 1, and one error with 429 is recorded.
    EXPECT_EQ(tipos->ConfigurarImpresora(0), 1);
    ASSERT_EQ(dialogos.errores.size(), 1);
    EXPECT_TRUE(
        dialogos.errores.first().startsWith(QStringLiteral("Error - ConfigurarImpresora | 429")));
}

TEST_F(Tipos, SeCreaPorSuIdentificadorYLeeCampos)
{
    // The class is created by its registered name and called by member name. ValorCFG2 on "5|0|3"
    // with index 2 returns "3", so fields count from 0.
    vb::DispatchRef objeto
        = automation::Registry::instance().create(QStringLiteral("CFGComprobantes.clsCFGTipos"));
    std::array<vb::Variant, 2> args{vb::Variant(QStringLiteral("5|0|3")), vb::Variant(int32_t(2))};
    EXPECT_EQ(vb::CStr(objeto->invoke(objeto->memberId(QStringLiteral("ValorCFG2")),
                                      vb::CallKind::Method, args)),
              QStringLiteral("3"));
    EXPECT_TRUE(static_cast<bool>(
        automation::Registry::instance().create(QStringLiteral("CFGComprobantes.clsCFGRecibos"))));
}

class Recibos : public BaseDemo {
protected:
    void SetUp() override
    {
        BaseDemo::SetUp();
        recibos = std::make_unique<clsCFGRecibos>();
        recibos->setConexionRDO(conexion);
    }
    void TearDown() override
    {
        recibos.reset();
        BaseDemo::TearDown();
    }

    std::unique_ptr<clsCFGRecibos> recibos;
};

TEST_F(Recibos, CargaElReciboConSusNotas)
{
    // The debit note holds numbering values, which only automatic numbering keeps.
    ejecutar(QStringLiteral("UPDATE TipoComprobanteValores SET TCVSerie = 'D', TCVNumero = 5, "
                            "TCVNumeroTope = 50 WHERE TCVTipoComprobante IN (3, 4)"));
    // Only type 3 gets automatic numbering (mode 3). The credit note therefore keeps series D and
    // limit 50, while the debit note, on numbering 2, shows them empty and 0.
    guardarValores(3,
                   clsCFGTipos::ValorCFG2SET(ValoresCFGDefecto(false), COM_ModalidadNumeracion, 3));
    // With Ticketera 0 the receipt's roll R-1 stays hidden, while type 3 with Ticketera 1 shows
    // C-9.
    impresoras({{QStringLiteral("5"), QStringLiteral("Impresora"), QStringLiteral("Caja")},
                {QStringLiteral("5"), QStringLiteral("Ticketera"), QStringLiteral("0")},
                {QStringLiteral("5"), QStringLiteral("Rollo"), QStringLiteral("R-1")},
                {QStringLiteral("3"), QStringLiteral("Impresora"), QStringLiteral("Notas")},
                {QStringLiteral("3"), QStringLiteral("Ticketera"), QStringLiteral("1")},
                {QStringLiteral("3"), QStringLiteral("Rollo"), QStringLiteral("C-9")}});
    ASSERT_TRUE(recibos->InicializarClase(1));
    // Only receipts are loaded, so the demo's single receipt gives a count of 1.
    EXPECT_EQ(recibos->Count(), 1);
    ASSERT_TRUE(recibos->Seleccionar(5));
    const DatosRecibo &r = *recibos->seleccionado();
    EXPECT_EQ(r.Nombre, QStringLiteral("Recibo"));
    EXPECT_EQ(vb::CStr(recibos->ValorCFG(campo(VALORCFGREC_ENUM::COM_CtaCobra))),
              QStringLiteral("2"));
    EXPECT_EQ(vb::CStr(recibos->ValorCFG(campo(VALORCFGREC_ENUM::GEN_MostrarFrmCambio))),
              QStringLiteral("1"));
    EXPECT_EQ(r.Impresora, QStringLiteral("Caja"));
    EXPECT_EQ(r.RolloSerieNro, QString());
    EXPECT_EQ(r.NDE.Nombre, QStringLiteral("Nota de débito"));
    EXPECT_EQ(r.NDE.Numeracion, 2);
    EXPECT_EQ(r.NDE.Serie, QString());
    EXPECT_EQ(r.NDE.Numero, 0);
    EXPECT_EQ(r.NDE.NumeroTope, 0);
    EXPECT_EQ(r.NCR.Nombre, QStringLiteral("Nota de crédito"));
    EXPECT_EQ(r.NCR.Numeracion, 3);
    EXPECT_EQ(r.NCR.Serie, QStringLiteral("D"));
    EXPECT_EQ(r.NCR.NumeroTope, 50);
    EXPECT_EQ(r.NCR.Impresora, QStringLiteral("Notas"));
    EXPECT_EQ(r.NCR.RolloSerieNro, QStringLiteral("C-9"));
}

TEST_F(Recibos, SinNotasYOculto)
{
    // The note fields of this string are empty, so the receipt loads with no debit or credit note.
    ejecutar(QStringLiteral("UPDATE TipoComprobanteValores SET TCVValoresCFG = "
                            "'||0|0|1|2|9|0|1|0||0|-1|||||||' WHERE TCVTipoComprobante = 5"));
    ASSERT_TRUE(recibos->InicializarClase(1));
    ASSERT_TRUE(recibos->Seleccionar(5));
    EXPECT_EQ(recibos->seleccionado()->NDE.Nombre, QString());
    EXPECT_EQ(recibos->seleccionado()->NDE.Numeracion, 0);
    EXPECT_EQ(recibos->seleccionado()->NCR.Nombre, QString());

    // The hidden marker, in lowercase here, removes the receipt from the load, and branch 0 is
    // still refused.
    impresoras({{QStringLiteral("5"), QStringLiteral("Impresora"),
                 QStringLiteral("(no utilizar en mi puesto)")}});
    ASSERT_TRUE(recibos->InicializarClase(1));
    EXPECT_EQ(recibos->Count(), 0);
    EXPECT_FALSE(recibos->InicializarClase(0));
}

TEST_F(Recibos, TrasCambiarLaImpresoraElRolloSeMuestraSiempre)
{
    impresoras({{QStringLiteral("5"), QStringLiteral("Rollo"), QStringLiteral("R-1")},
                {QStringLiteral("4"), QStringLiteral("Rollo"), QStringLiteral("D-2")}});
    ASSERT_TRUE(recibos->InicializarClase(1));
    ASSERT_TRUE(recibos->Seleccionar(5));
    // There is no Ticketera entry, so the roll starts out hidden.
    EXPECT_EQ(recibos->seleccionado()->RolloSerieNro, QString());
    CambiarRolloFalso::respuesta = [](DatosCambiarRollo &d) { d.mblnModificado = true; };
    // After the roll dialog reports a change, the instance rereads the printer entries and shows
    // the rolls of the receipt and of its debit note (type 4) whatever Ticketera says.
    EXPECT_EQ(recibos->ConfigurarImpresora(2), 1);
    EXPECT_EQ(CambiarRolloFalso::recibidos.back().mlngTipoComp, 5);
    EXPECT_EQ(recibos->seleccionado()->RolloSerieNro, QStringLiteral("R-1"));
    EXPECT_EQ(recibos->seleccionado()->NDE.RolloSerieNro, QStringLiteral("D-2"));
}

TEST_F(Recibos, ResultadosDeLosDialogos)
{
    ASSERT_TRUE(recibos->InicializarClase(1));
    ASSERT_TRUE(recibos->Seleccionar(5));
    // Denied access stops both calls with 0 before any editor opens.
    SeguridadFalsa::letras = QStringLiteral("AME");
    EXPECT_EQ(recibos->ConfigurarValores(), 0);
    EXPECT_EQ(recibos->AgregarConfiguracion(5), 0);
    EXPECT_TRUE(PropsRecibosFalso::recibidos.empty());
    SeguridadFalsa::letras = QStringLiteral("T");

    // The fake changes field 8, the debit note's numbering and its series. The result is 1, and
    // the selected receipt reflects all three.
    PropsRecibosFalso::respuesta = [](DatosPropsRecibos &d) {
        d.ValoresCFG = clsCFGTipos::ValorCFG2SET(d.ValoresCFG, 8, 3);
        d.NDENumeracion = 3;
        d.NDESerie = QStringLiteral("X");
        d.HayCambios = true;
    };
    EXPECT_EQ(recibos->ConfigurarValores(), 1);
    // The editor was handed the notes' numbering from the demo: 2 for the debit note and 1 for the
    // credit note.
    EXPECT_EQ(PropsRecibosFalso::recibidos.back().NDENumeracion, 2);
    EXPECT_EQ(PropsRecibosFalso::recibidos.back().NCRNumeracion, 1);
    EXPECT_EQ(vb::CStr(recibos->ValorCFG(8)), QStringLiteral("3"));
    EXPECT_EQ(recibos->seleccionado()->NDE.Serie, QStringLiteral("X"));

    // A document type is not a receipt.
    EXPECT_EQ(recibos->AgregarConfiguracion(1), 0);
    EXPECT_TRUE(dialogos.mensajes.last().startsWith(
        QStringLiteral("El tipo de comprobante “Factura contado” no se puede configurar")));

    // A configured receipt opens on its stored string.
    PropsRecibosFalso::respuesta = {};
    // With no change the result is 0. The editor got the receipt's stored string, whose field 12
    // (counted from 0) is 4.
    EXPECT_EQ(recibos->AgregarConfiguracion(5), 0);
    EXPECT_EQ(PropsRecibosFalso::recibidos.back().ValoresCFG.section(u'|', 12, 12),
              QStringLiteral("4"));
    EXPECT_EQ(PropsRecibosFalso::recibidos.back().DocNombre, QStringLiteral("Recibo"));

    registrarPropsRecibos({});
    // Without the receipt editor both calls give 9, yet only one error is recorded over the two
    // calls.
    EXPECT_EQ(recibos->ConfigurarValores(), 9);
    EXPECT_EQ(recibos->AgregarConfiguracion(5), 9);
    EXPECT_EQ(dialogos.errores.size(), 1);
}

} // namespace
} // namespace doctypecfg::prueba
