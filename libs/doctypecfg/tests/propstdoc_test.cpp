#include "fixture.h"

#include "doctypecfg/cuentastdoc.h"
#include "doctypecfg/guardadopropstdoc.h"
#include "doctypecfg/modelopropstdoc.h"
#include "doctypecfg/valorescfg.h"

#include "db/dbsetup.h"
#include "db/resultset.h"
#include "vb/conversion.h"
#include "vb/error.h"

namespace doctypecfg::prueba {
namespace {

// The demo's cash invoice (1) as an issued type that moves money, class 1, stock group 1.
constexpr ContextoPropsTDoc kFacturaContado{1, true, 1, 1};

class PropsTDoc : public BaseDemoConIdioma {
protected:
    std::unique_ptr<ModeloPropsTDoc> abrir(const ContextoPropsTDoc &k, const QString &valores,
                                           std::map<int32_t, QString> cuentas = {})
    {
        auto m = std::make_unique<ModeloPropsTDoc>(k);
        m->CargarComboFijos();
        m->CargarCombosSQL(*conexion, 1, 1);
        m->CargarComboColores();
        m->CargarFormulario(valores, cuentas);
        m->CompletarAlAbrir(*conexion, 1, valores == ValoresCFGDefecto(false));
        return m;
    }
    static QString campo(const QString &valores, int32_t indice)
    {
        return ValorCFG2(valores, indice);
    }
    static int campos(const QString &valores)
    {
        return static_cast<int>(valores.split(u'|').size());
    }
    QString demo(int32_t tipo)
    {
        const vb::Variant t(tipo);
        auto rs = conexion->openResultset(
            QStringLiteral("Select TCVValoresCFG From TipoComprobanteValores Where "
                           "TCVTipoComprobante = ? And TCVSucursal = 1"),
            db::CursorType::ForwardOnly, db::LockType::ReadOnly, {&t, 1});
        return vb::CStr(rs->value(0));
    }
};

TEST_F(PropsTDoc, LaCadenaPorDefectoQuedaCon70CamposYLasViejasSeCompletan)
{
    const QString defecto = ValoresCFGDefecto(false);
    auto nuevo = abrir(kFacturaContado, defecto);
    const QString aplicada = nuevo->AplicarCambios(defecto);
    EXPECT_EQ(campos(defecto), 68);
    EXPECT_EQ(campos(aplicada), 70);
    EXPECT_EQ(campo(aplicada, Com_BackColor), QStringLiteral("&HDECFCE"));
    EXPECT_EQ(campo(aplicada, Com_RedondearA), QString());                    // no rounding account
    EXPECT_EQ(campo(aplicada, Com_CambiarCtaPagaCobra), QStringLiteral("9")); // not written here

    // An older string: the missing fields read -1.
    const QString viejo = defecto.section(u'|', 0, 60);
    auto m = abrir(kFacturaContado, viejo);
    EXPECT_TRUE(m->chkPedirComentarioComp.marcada());
    EXPECT_FALSE(m->chkMostrarFrmCambio.marcada());
    EXPECT_EQ(campos(m->AplicarCambios(viejo)), 70);

    // An unchanged stored string comes back as it was, but for the fields the dialog pads.
    const QString guardada = demo(1);
    auto tipo1 = abrir(kFacturaContado, guardada,
                       {{11, QStringLiteral("4.1 Ventas")}, {2, QStringLiteral("1.1 Caja")}});
    EXPECT_EQ(tipo1->txtCtaPpal.texto, QStringLiteral("4.1 Ventas"));
    EXPECT_EQ(tipo1->txtCtaPpal.tag, QStringLiteral("11"));
    const QString vuelta = tipo1->AplicarCambios(guardada);
    for (int i = 0; i < 68; ++i) {
        // What a list cannot show comes back as the list's default or "none".
        if (!QList<int>{Com_Moneda, Com_TipoCotizacion, Com_EstadoMercaderia, Com_Reporte,
                        COM_ReporteQVias, Com_PDFReporte, Com_ConformesReporte, Com_BackColor}
                 .contains(i)) {
            EXPECT_EQ(campo(vuelta, i), campo(guardada, i)) << "field " << i;
        }
    }
}

TEST_F(PropsTDoc, TiposNoEmitidosYGruposDeStock)
{
    // A received type (class 2): the printing fields take their fixed values; 61 keeps its text.
    QString v = ValoresCFGDefecto(false);
    v = ValorCFG2SET(v, COM_VauchersQVias, vb::Variant(QStringLiteral("7")));
    v = ValorCFG2SET(v, Com_ImprimirComprobante, vb::Variant(QStringLiteral("1")));
    auto recibido = abrir({2, false, 1, 1}, v);
    EXPECT_FALSE(recibido->chkImprimirComprobante.habilitado);
    EXPECT_EQ(recibido->cmbNumeracionComp.ListCount(), 2); // no "Automático"
    const QString r = recibido->AplicarCambios(v);
    for (const int32_t menosUno : {Com_Reporte, Com_PDFReporte, Com_ConformesReporte})
        EXPECT_EQ(campo(r, menosUno), QStringLiteral("-1")) << menosUno;
    for (const int32_t cero : {Com_ImprimirComprobante, COM_ReporteQVias, Com_EnviarPDFMail,
                               Com_ConformesImprimir, Com_ExportarAlGrabar})
        EXPECT_EQ(campo(r, cero), QStringLiteral("0")) << cero;
    EXPECT_EQ(campo(r, Com_PDFGuardarEn), QString());
    EXPECT_EQ(campo(r, COM_VauchersQVias), QStringLiteral("7"));

    // Stock group 4: the price, discount and subtotal lists are off and written 0; field 13
    // comes from the transfers box.
    v = ValorCFG2SET(v, Com_MueveStockMomento, vb::Variant(QStringLiteral("1")));
    auto traslado = abrir({14, true, 0, 4}, v);
    EXPECT_TRUE(traslado->chkStockTraslados.visible);
    EXPECT_FALSE(traslado->chkMueveStock.visible);
    EXPECT_EQ(traslado->cmbOtrosMoneda.ListCount(), 1);
    traslado->chkStockTraslados.setMarcada(false);
    const QString t = traslado->AplicarCambios(v);
    for (const int32_t cero :
         {Art_PrecioUnitario, Art_Descuento, Art_Subtotal, Com_MueveStockMomento})
        EXPECT_EQ(campo(t, cero), QStringLiteral("0")) << cero;

    // Group 3 shows neither box: field 13 keeps what was loaded.
    auto pedido = abrir({12, true, 0, 3}, v);
    EXPECT_FALSE(pedido->chkMueveStock.visible);
    EXPECT_EQ(campo(pedido->AplicarCambios(v), Com_MueveStockMomento), QStringLiteral("1"));
    EXPECT_EQ(campo(pedido->AplicarCambios(v), Com_TipoDocumentoMoverStock),
              campo(v, Com_TipoDocumentoMoverStock));
}

TEST_F(PropsTDoc, ClasificacionesSeisSieteYNueve)
{
    const QString v = ValoresCFGDefecto(false);
    auto nota = abrir({9, true, 1, 1}, v);
    QStringList contactos;
    for (const ItemLista &i : nota->cmbContacto.items())
        contactos << QString::number(i.codigo);
    EXPECT_EQ(contactos.join(u','), QStringLiteral("1,2")); // no "No mostrar"
    EXPECT_EQ(nota->cmbBuscarClientesPor.ItemData(0), 1);
    EXPECT_TRUE(nota->cmbDocCobrarCtas.visible);
    EXPECT_EQ(nota->cmbDocCobrarCtas.List(0), QStringLiteral("Recibo"));
    EXPECT_GE(nota->cmbConformeReporte.FindItem(QStringLiteral("Vale")), 1);
    EXPECT_LT(nota->cmbReporteAuxiliar.FindItem(QStringLiteral("Vale")), 0);
    EXPECT_FALSE(nota->chkImprimirConforme.visible);
    nota->cmbDocCobrarCtas.setListIndex(0);
    EXPECT_EQ(campo(nota->AplicarCambios(v), Com_CobrarCuotasCon), QStringLiteral("5"));

    auto credito = abrir({6, true, 1, 1}, v);
    EXPECT_TRUE(credito->chkImprimirConforme.visible);
    EXPECT_TRUE(credito->txtViasVauchers.visible);
    EXPECT_EQ(credito->txtViasVauchers.texto, QStringLiteral("1"));
    EXPECT_GE(credito->cmbConformeReporte.FindItem(QStringLiteral("Vaucher de tarjeta")), 1);
    EXPECT_GE(credito->cmbReporteAuxiliar.FindItem(QStringLiteral("Vale")), 1);
    EXPECT_LT(credito->cmbReporteAuxiliar.FindItem(QStringLiteral("Reporte interno")), 0); // -3
    EXPECT_FALSE(credito->cmbDocCobrarCtas.visible);
    // Not a credit: field 45 is written 0 whatever the list holds.
    EXPECT_EQ(campo(credito->AplicarCambios(v), Com_CobrarCuotasCon), QStringLiteral("0"));
}

TEST_F(PropsTDoc, ColorAvisoDeStockYRedondeo)
{
    QString v = ValoresCFGDefecto(false);
    v = ValorCFG2SET(v, Com_BackColor, vb::Variant(QStringLiteral("255")));
    v = ValorCFG2SET(v, Art_NotificarStock, vb::Variant(QStringLiteral("3")));
    v = ValorCFG2SET(v, Com_CtaRedondeo, vb::Variant(QStringLiteral("2")));
    v = ValorCFG2SET(v, Com_RedondearA, vb::Variant(QStringLiteral("0,5")));
    auto m = abrir(kFacturaContado, v, {{2, QStringLiteral("1.1 Caja")}});
    EXPECT_EQ(m->cmbColores.Text(), QStringLiteral("(Perzonalizado)"));
    EXPECT_EQ(m->colorMuestra, 255);
    EXPECT_EQ(m->cmbNStock.ListIndex(), 2);
    EXPECT_EQ(m->cmbNStock2.ListIndex(), 0);
    EXPECT_TRUE(m->cmbRedondearA.habilitado);
    EXPECT_EQ(m->cmbRedondearA.Text(), QStringLiteral("0,5"));
    QString a = m->AplicarCambios(v);
    EXPECT_EQ(campo(a, Com_BackColor), QStringLiteral("255"));
    EXPECT_EQ(campo(a, Art_NotificarStock), QStringLiteral("3"));
    EXPECT_EQ(campo(a, Com_RedondearA), QStringLiteral("0,5"));

    // A second custom colour changes the custom item instead of adding one.
    m->ElegirColorPersonalizado(65280);
    EXPECT_EQ(m->cmbColores.ListCount(), 12);
    m->cmbNStock.setListIndex(0); // "Ignorar" turns the companion off
    EXPECT_FALSE(m->cmbNStock2.habilitado);
    EXPECT_EQ(m->cmbNStock2.ListIndex(), -1);
    m->cmbColores.elegirCodigo(-1);
    a = m->AplicarCambios(v);
    EXPECT_EQ(campo(a, Com_BackColor), QStringLiteral("&HDECFCE"));
    EXPECT_EQ(campo(a, Art_NotificarStock), QStringLiteral("0"));
}

TEST_F(PropsTDoc, ReglasDeLasCasillasYContactos)
{
    const QString v = ValoresCFGDefecto(false);
    auto m = abrir(kFacturaContado, v);
    m->chkMostrarCantidad.setMarcada(false);
    EXPECT_FALSE(m->chkSaltearCampoQ.habilitado);
    EXPECT_TRUE(m->chkValorPorDefecto1.marcada());
    EXPECT_FALSE(m->chkValorPorDefecto1.habilitado);
    m->chkMostrarCantidad.setMarcada(true);
    EXPECT_TRUE(m->chkValorPorDefecto1.habilitado);
    EXPECT_TRUE(m->chkValorPorDefecto1.marcada());

    m->chkGuardarPDF.setMarcada(true);
    EXPECT_EQ(m->cmbPDFMail.codigo(), 0);
    EXPECT_TRUE(m->txtPDFGuardarEn.habilitado);

    m->chkDctoMercaderia.setMarcada(false);
    EXPECT_TRUE(m->txtCtaDescuento.habilitado);
    m->txtCtaDescuento.tag = QStringLiteral("5");
    m->chkDctoMercaderia.setMarcada(true);
    EXPECT_EQ(m->txtCtaDescuento.tag, QStringLiteral("0"));
    EXPECT_EQ(campo(m->AplicarCambios(v), Com_CtaDescuento), QStringLiteral("0"));

    // "No mostrar" clears and disables the contact settings; back to "Mostrar", the defaults.
    m->cmbContacto.elegirCodigo(0);
    EXPECT_FALSE(m->cmbBuscarClientesPor.haySeleccion());
    EXPECT_FALSE(m->chkMostrarDireccion.marcada());
    EXPECT_FALSE(m->chkValidarEnContacto.habilitado);
    m->cmbContacto.elegirCodigo(1);
    EXPECT_EQ(m->cmbBuscarClientesPor.codigo(), 0); // "No buscar", the first
    EXPECT_EQ(m->cmbMostrarInfoRenglones.Text(), QStringLiteral("1"));
    EXPECT_EQ(m->cmbUltCompIngresados.codigo(), 1);
    EXPECT_FALSE(m->chkModificarNombre.habilitado);
    m->cmbBuscarClientesPor.elegirCodigo(2);
    m->chkMostrarDireccion.setMarcada(true);
    EXPECT_TRUE(m->chkModificarDireccion.habilitado);
    m->chkModificarDireccion.setMarcada(true);
    m->chkMostrarDireccion.setMarcada(false);
    EXPECT_FALSE(m->chkModificarDireccion.marcada());
}

TEST_F(PropsTDoc, ValidacionEnOrden)
{
    const QString v = ValoresCFGDefecto(false);
    auto m = abrir(kFacturaContado, v);
    bool preguntado = false;
    auto existe = [](const QString &) { return false; };
    auto mantener = [&preguntado] {
        preguntado = true;
        return false;
    };
    auto fallo = [&] {
        const auto f = m->ValidarObligatorios(existe, mantener);
        return (f ? QStringLiteral("%1/%2").arg(f->tab).arg(f->control) : QStringLiteral("ok"))
            .toStdString();
    };
    EXPECT_EQ(fallo(), std::string("0/txtCtaPpal"));
    m->txtCtaPpal.tag = QStringLiteral("11");
    EXPECT_EQ(fallo(), std::string("0/txtCtaPagaCobra"));
    m->txtCtaPagaCobra.tag = QStringLiteral("2");
    // The default checks "apply the discounts to the cost of goods": no discount account asked.
    m->cmbMoneda.setListIndex(-1);
    EXPECT_EQ(fallo(), std::string("0/cmbMoneda"));
    m->cmbMoneda.setListIndex(0);
    m->chkMueveStock.setMarcada(false);
    m->cmbMueveStockCon.setListIndex(-1);
    EXPECT_EQ(fallo(), std::string("0/cmbMueveStockCon"));
    m->chkMueveStock.setMarcada(true);
    m->chkImprimirComprobante.setMarcada(true);
    EXPECT_EQ(fallo(), std::string("1/cmbReporte"));
    m->cmbReporte.setListIndex(1);
    m->txtViasReporte.texto = QStringLiteral("dos");
    EXPECT_EQ(fallo(), std::string("1/txtViasReporte"));
    m->txtViasReporte.texto = QStringLiteral("2");
    EXPECT_EQ(fallo(), std::string("1/txtQRenglones")); // empty is not a number
    m->txtQRenglones.texto = QStringLiteral("40");
    EXPECT_EQ(fallo(), std::string("ok"));

    // PDF to a folder that does not exist: the question, then the folder box.
    m->chkGuardarPDF.setMarcada(true);
    m->cmbPDFReporte.setListIndex(1);
    m->txtPDFGuardarEn.texto = QStringLiteral(" /no/existe ");
    EXPECT_EQ(fallo(), std::string("1/txtPDFGuardarEn"));
    EXPECT_TRUE(preguntado);
    EXPECT_EQ(m->txtPDFGuardarEn.texto, QStringLiteral("/no/existe/"));
    m->cmbPDFMail.elegirCodigo(2); // mailed: the folder is not looked up
    preguntado = false;
    EXPECT_EQ(fallo(), std::string("ok"));
    EXPECT_FALSE(preguntado);

    m->chkImpReporteAuxiliar.setMarcada(true);
    m->cmbReporteAuxiliar.setListIndex(0); // "(no utilizar)"
    EXPECT_EQ(fallo(), std::string("1/cmbReporteAuxiliar"));
}

TEST(CajasNumericas, RenglonesYVias)
{
    ModeloPropsTDoc m(kFacturaContado);
    const struct {
        const char *typed, *queda;
        bool valida;
    } renglones[] = {{" 300 ", "255", true}, {"12,6", "13", true}, {"2,5", "2", true},
                     {"-4", "-4", true},     {"abc", "", false},   {"", "", false}};
    for (const auto &c : renglones) {
        m.txtQRenglones.texto = QString::fromUtf8(c.typed);
        EXPECT_EQ(m.NormalizarRenglones(), c.valida) << c.typed;
        EXPECT_EQ(m.txtQRenglones.texto, QString::fromUtf8(c.queda)) << c.typed;
    }
    CajaPlana vias;
    for (const char *mala : {"", "x"}) {
        vias.texto = QString::fromUtf8(mala);
        EXPECT_FALSE(ModeloPropsTDoc::ValidarVias(vias));
        EXPECT_EQ(vias.texto, QStringLiteral("1"));
    }
    vias.texto = QStringLiteral("0,5");
    EXPECT_TRUE(ModeloPropsTDoc::ValidarVias(vias));
    EXPECT_EQ(vias.texto, QStringLiteral("0,5"));
}

TEST_F(PropsTDoc, ClasificacionesDeComentarios)
{
    // The seed's classifications by name: Cobranza 2, General 1, Importante 5, Reclamo 3,
    // Seguimiento 4.
    QString v = ValoresCFGDefecto(false);
    ModeloPropsTDoc nueva(kFacturaContado);
    nueva.CargarClasificaciones(*conexion, true);
    nueva.CargarFormulario(v, {});
    EXPECT_EQ(campo(nueva.AplicarCambios(v), Gen_ClaComArticulos), QStringLiteral("2,1,5,3,4"));
    EXPECT_EQ(campo(nueva.AplicarCambios(v), Gen_ClaComContactos), QStringLiteral("2,1,5,3,4"));

    // A stored list is read piece by piece as written: blanks, leading zeros and unknown codes
    // check nothing, a repeated code checks its row once; the list comes back in row order.
    v = ValorCFG2SET(v, Gen_ClaComArticulos, vb::Variant(QStringLiteral("3,2, 4,05,3,99")));
    ModeloPropsTDoc guardada(kFacturaContado);
    guardada.CargarClasificaciones(*conexion, false);
    guardada.CargarFormulario(v, {});
    QString a = guardada.AplicarCambios(v);
    EXPECT_EQ(campo(a, Gen_ClaComArticulos), QStringLiteral("2,3"));
    EXPECT_EQ(campo(a, Gen_ClaComContactos), QString());
    guardada.modificado = false;
    guardada.AlternarClasificacion(0, false);
    EXPECT_TRUE(guardada.modificado);
    a = guardada.AplicarCambios(v);
    EXPECT_EQ(campo(a, Gen_ClaComContactos), QStringLiteral("2"));
}

class CuentasDelTipo : public BaseDemoConIdioma {};

TEST_F(CuentasDelTipo, ArbolDeTiposFiltrosYReglas)
{
    // Two roots with children, one of which has a child of its own; a type of another class of
    // company is left out.
    ejecutar(QStringLiteral(
        "INSERT INTO sisTipoCuenta (TCuID, TCuNombre, TCuHijaDe, TCuSigno, TCuClaseEmpresa) VALUES "
        "(700, 'R1', NULL, 1, 1), (701, 'R2', NULL, 1, 1), (740, 'H1', 700, 1, 1), "
        "(741, 'H2', 701, 1, 1), (7410, 'N', 741, 1, 1), (742, 'Otra clase', 700, 1, 2)"));
    EXPECT_EQ(ExpandirTiposCuenta(*conexion, QStringLiteral("700,701")),
              QStringLiteral("700,701,740,741,7410"));
    EXPECT_EQ(ExpandirTiposCuenta(*conexion, QStringLiteral("7410")), QStringLiteral("7410"));

    CuentasTDoc nota(*conexion, 1, 9, true);
    EXPECT_EQ(nota.FiltroCuentas(TipoCuentaTDoc::PagaCobra),
              QStringLiteral("<filtro>And CueTipo IN (12)</filtro>"));
    EXPECT_EQ(nota.FiltroCuentas(TipoCuentaTDoc::PrimeraCuota), QString());
    EXPECT_EQ(
        nota.FiltroCuentas(TipoCuentaTDoc::Principal),
        QStringLiteral("<filtro>And CueTipo IN (29) And (CueMoneda = 0 Or CueMoneda = (Select "
                       "EmpMonedaContabilidad From cceEmpresas Where EmpID = 1))</filtro>"));
    EXPECT_TRUE(nota.FiltroCuentas(TipoCuentaTDoc::Redondeo)
                    .startsWith(QStringLiteral("<filtro>And CueTipo IN (4,5,29,")));
    CuentasTDoc recibida(*conexion, 1, 2, false);
    EXPECT_EQ(recibida.FiltroCuentas(TipoCuentaTDoc::PagaCobra),
              QStringLiteral("<filtro>And CueTipo IN (20,21)</filtro>"));
    EXPECT_TRUE(recibida.FiltroCuentas(TipoCuentaTDoc::Principal)
                    .startsWith(QStringLiteral("<filtro>And CueTipo IN (15,33,35) And")));
    EXPECT_EQ(CuentasTDoc(*conexion, 1, 1, true).FiltroCuentas(TipoCuentaTDoc::PagaCobra),
              QString());

    // Demo accounts: 11 Ventas (29), 5 Deudores (12), 2 Caja (8), 19 Redondeos (30),
    // 20 Descuentos concedidos (92), 13 Compras (33), 21 card debts (21).
    EXPECT_EQ(nota.ValidarCuentas(11, 19, 20, 5), 0);
    EXPECT_EQ(nota.ValidarCuentas(11, 0, 0, 2), 360);
    EXPECT_EQ(CuentasTDoc(*conexion, 1, 7, true).ValidarCuentas(11, 0, 0, 2), 355);
    // The main account is also the collecting one: only the collecting rule applies.
    EXPECT_EQ(CuentasTDoc(*conexion, 1, 7, true).ValidarCuentas(5, 0, 0, 5), 0);
    EXPECT_EQ(nota.ValidarCuentas(13, 0, 0, 5), 351);
    EXPECT_EQ(recibida.ValidarCuentas(13, 0, 0, 21), 0);
    EXPECT_EQ(recibida.ValidarCuentas(13, 0, 0, 5), 356);
    // Rounding and discount on the same account outside the result types: the rounding message.
    EXPECT_EQ(nota.ValidarCuentas(11, 2, 2, 5), 352);
    EXPECT_EQ(nota.ValidarCuentas(11, 0, 13, 5), 353); // cost of sales is left out
    EXPECT_EQ(nota.ValidarCuentas(0, 0, 0, 0), 0);

    // Accounts that cannot be read refuse the save instead of letting it through.
    conexion->close();
    EXPECT_THROW(nota.ValidarCuentas(11, 19, 20, 5), vb::Error);
}

class NumeracionTDoc : public BaseDemoConIdioma {};

TEST_F(NumeracionTDoc, NumeroOcupadoPorSerie)
{
    ejecutar(
        QStringLiteral("INSERT INTO cceComprobantes (ComID, ComIDEmpresa, ComSucursal, ComTipo, "
                       "ComNumero) VALUES (1, 1, 1, 1, 'A-1490'), (2, 1, 1, 1, 'AB-2000'), "
                       "(3, 1, 1, 2, 'A-9000'), (4, 1, 1, 1, 'A-X')"));
    QString serie = QStringLiteral("A");
    EXPECT_EQ(NumeroOcupado(*conexion, serie, 1501, 1, 1), -1);
    ejecutar(
        QStringLiteral("INSERT INTO cceComprobantes (ComID, ComIDEmpresa, ComSucursal, ComTipo, "
                       "ComNumero) VALUES (5, 1, 1, 1, 'A-1520')"));
    EXPECT_EQ(NumeroOcupado(*conexion, serie, 1501, 1, 1), 1520);
    EXPECT_EQ(NumeroOcupado(*conexion, serie, 1521, 1, 1), -1);
    QString conApostrofo = QStringLiteral("A'");
    EXPECT_EQ(NumeroOcupado(*conexion, conApostrofo, 1, 1, 1), 1520);
    EXPECT_EQ(conApostrofo, QStringLiteral("A"));
    // Wildcards in a series match only themselves; letter case does not count.
    for (const char *comodin : {"_", "%", "A%", "_B"}) {
        QString otra = QString::fromLatin1(comodin);
        EXPECT_EQ(NumeroOcupado(*conexion, otra, 1, 1, 1), -1) << comodin;
    }
    QString minuscula = QStringLiteral("ab");
    EXPECT_EQ(NumeroOcupado(*conexion, minuscula, 1, 1, 1), 2000);
}

class GuardadoTDoc : public BaseDemoConIdioma {
protected:
    QString valores(int32_t tipo)
    {
        const vb::Variant t(tipo);
        auto rs = conexion->openResultset(
            QStringLiteral("Select TCVValoresCFG, TCVSerie, TCVNumero From TipoComprobanteValores "
                           "Where TCVTipoComprobante = ? And TCVSucursal = 1"),
            db::CursorType::ForwardOnly, db::LockType::ReadOnly, {&t, 1});
        return rs->eof() ? QStringLiteral("(none)") : vb::CStr(rs->value(0));
    }
    vb::Variant columna(int32_t tipo, const QString &nombre)
    {
        const vb::Variant t(tipo);
        auto rs = conexion->openResultset(
            QStringLiteral("Select ") + nombre
                + QStringLiteral(" From TipoComprobanteValores Where TCVTipoComprobante = ? "
                                 "And TCVSucursal = 1"),
            db::CursorType::ForwardOnly, db::LockType::ReadOnly, {&t, 1});
        return rs->value(0);
    }
    const vb::Date ahora = vb::Date{46000.5};
};

TEST_F(GuardadoTDoc, AplicarATodosRespetaLasNotasDeCredito)
{
    ContactosTDoc c;
    c.contacto = 1;
    c.buscarPor = 0;
    c.modificarNombre = 0;
    c.mostrarDireccion = 1;
    c.infoRenglones = 2;
    c.ultimosIngresados = 1;
    GuardadoPropsTDoc g;
    g.tipo = 1;
    g.sucursal = 1;
    g.empresa = 1;
    g.valores = ValoresCFGDefecto(false);
    const QString nota = valores(3);
    const QString recibo = valores(5);
    GrabarConfiguracion(*conexion, g, ahora);
    AplicarContactosEnTodos(*conexion, 1, 1, c, ahora);
    // The own row was written before the copy, and takes it too.
    EXPECT_EQ(ValorCFG2(valores(1), Ent_MostrarInfoQReng), QStringLiteral("2"));
    // Classes 7 and 9 keep their contact and search modes and take the rest.
    for (const int32_t credito : {3, 4}) {
        EXPECT_EQ(ValorCFG2(valores(credito), Ent_MostrarInformacion),
                  ValorCFG2(nota, Ent_MostrarInformacion));
        EXPECT_EQ(ValorCFG2(valores(credito), Ent_BuscarPor), ValorCFG2(nota, Ent_BuscarPor));
        EXPECT_EQ(ValorCFG2(valores(credito), Ent_MostrarInfoQReng), QStringLiteral("2"));
    }
    EXPECT_EQ(ValorCFG2(valores(2), Ent_BuscarPor), QStringLiteral("0"));
    // A receipt holds other settings at those positions: its string stays as it was.
    EXPECT_EQ(valores(5), recibo);
}

TEST_F(GuardadoTDoc, TodoONadaYLaNumeracionSoloSiSeConfirmo)
{
    // A row that cannot be written midway (a trigger refuses type 4) undoes every row of the
    // copy; the type's own configuration, saved before it, stays.
    ejecutar(
        QStringLiteral("CREATE TRIGGER rechazo BEFORE UPDATE ON TipoComprobanteValores "
                       "WHEN NEW.TCVTipoComprobante = 4 BEGIN SELECT RAISE(ABORT, 'no'); END"));
    GuardadoPropsTDoc g;
    g.tipo = 1;
    g.sucursal = 1;
    g.empresa = 1;
    g.valores = QStringLiteral("nuevo");
    const QString antes2 = valores(2);
    GrabarConfiguracion(*conexion, g, ahora);
    EXPECT_THROW(AplicarContactosEnTodos(*conexion, 1, 1, ContactosTDoc{}, ahora), vb::Error);
    EXPECT_EQ(valores(1), QStringLiteral("nuevo"));
    EXPECT_EQ(valores(2), antes2);
    ejecutar(QStringLiteral("DROP TRIGGER rechazo"));

    // Another connection numbers a document after this one read the numbering: a save without
    // a confirmed numbering leaves the number as the other left it.
    const QString archivo = dir.filePath(QStringLiteral("demo.db"));
    db::Connection otra(dbsetup::connectString(archivo));
    otra.execute(QStringLiteral("UPDATE TipoComprobanteValores SET TCVNumero = 7 "
                                "WHERE TCVTipoComprobante = 1 And TCVSucursal = 1"));
    g.valores = ValoresCFGDefecto(false);
    GrabarConfiguracion(*conexion, g, ahora);
    EXPECT_EQ(vb::CLng(columna(1, QStringLiteral("TCVNumero"))), 7);
    g.serie = QStringLiteral("B");
    g.numero = 0;
    g.tope = 50;
    GrabarConfiguracion(*conexion, g, ahora);
    EXPECT_EQ(vb::CStr(columna(1, QStringLiteral("TCVSerie"))), QStringLiteral("B"));
    EXPECT_EQ(vb::CLng(columna(1, QStringLiteral("TCVNumeroTope"))), 50);

    // A type the branch lacks gets its row.
    g.tipo = 6;
    g.serie.reset();
    GrabarConfiguracion(*conexion, g, ahora);
    EXPECT_EQ(valores(6), ValoresCFGDefecto(false));
}

} // namespace
} // namespace doctypecfg::prueba
