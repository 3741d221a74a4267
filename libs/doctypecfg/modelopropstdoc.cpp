/*
 * Holds the document-type properties form as plain control models (boxes, lists, text fields) and
 * keeps the rules that tie them together. The constructor wires each control's callback either to
 * a flag-only handler or to a rule that also enables, disables or resets dependent controls. The
 * Cargar* fills put items into the lists from fixed resource texts, one union query and the
 * classification table. CargarFormulario then reads a stored configuration string into the
 * controls, selecting by code among the items those fills added, so the fills must come first.
 * CompletarAlAbrir supplies company defaults, ValidarObligatorios reports the first missing
 * required value, and AplicarCambios writes the controls back into a copy of the string.
 */
#include "modelopropstdoc.h"

#include "recursos.h"
#include "valorescfg.h"

#include "db/connection.h"
#include "db/resultset.h"
#include "vb/conversion.h"

#include <QStringList>

#include <array>

namespace doctypecfg {

namespace {

// A field as the dialog reads it: its text (-1 for an empty or missing numeric field) and
// the number it starts with.
struct Campo {
    // Empty when the stored value is empty, so an empty field and a missing one read the same.
    QString texto;
    // Always derived from `texto` by ValorNumerico, so the text and the number never disagree.
    double n = 0;
    // True only for exactly 1, so a stored 2 or -1 reads as an unchecked box.
    bool lee1() const { return n == 1; }
};

// Reads one indexed value of the configuration string. An empty Variant gives empty text instead
// of going through CStr. The number is then taken from that text.
Campo campo(const QString &valores, int32_t indice)
{
    const vb::Variant v = LeerValorCFG(valores, indice);
    Campo c;
    c.texto = v.isEmpty() ? QString() : vb::CStr(v);
    c.n = ValorNumerico(c.texto);
    return c;
}

// Goes through a Variant so the conversion is vb::CLng's, the same one applied to database values.
int32_t entero(double valor)
{
    return vb::CLng(vb::Variant(valor));
}

// Decimal text used both for the configuration string and for the tags kept on controls.
QString texto(int32_t valor)
{
    return QString::number(valor);
}

// Resource text number and color value for each palette entry. They are added to cmbColores in
// this order, after the default item.
const std::array<std::pair<int32_t, int32_t>, 10> kColores{{{94, 11200750},
                                                            {95, 13826810},
                                                            {96, 14599344},
                                                            {97, 11049823},
                                                            {98, 16119285},
                                                            {99, 14804223},
                                                            {100, 11788021},
                                                            {101, 6524371},
                                                            {102, 9419919},
                                                            {103, 9408444}}};

// The stored text that stands for the default color. It is matched without regard to case when
// loading and is written whenever code -1 or no color is chosen.
constexpr char kColorDefecto[] = "&HDECFCE";

} // namespace

// The callbacks are wired here, so they are in place before any list is filled or any value
// loaded.
ModeloPropsTDoc::ModeloPropsTDoc(const ContextoPropsTDoc &contexto) : m_contexto(contexto)
{
    conectarReglas();
}

// The controls in the two lists only raise `modificado`. The controls wired one by one below run a
// rule that recomputes their dependants, and every rule raises `modificado` itself.
void ModeloPropsTDoc::conectarReglas()
{
    // One shared handler for every control whose change affects nothing else.
    auto marcar = [this] { modificado = true; };
    for (CasillaPlana *c :
         {&chkAutorizarModArticulos, &chkAutorizarModificaciones, &chkCajonDinero,
          &chkCambiarEdoMercaderia,  &chkEjecutarCodigo,          &chkImpReporteAuxiliar,
          &chkImprimirComprobante,   &chkImprimirConforme,        &chkMostrarComentario,
          &chkMostrarFrmCambio,      &chkMostrarImagen,           &chkPedirAutoriza,
          &chkPedirComentarioComp,   &chkStockTraslados,          &chkUnidadesLote,
          &chkValorPorDefecto1,      &chkModificarNombre,         &chkModificarDireccion,
          &chkModificarRUC,          &chkValidarEnContacto,       &chkValidarAlGrabar})
        c->alPulsar = marcar;
    for (ListaPlana *l : {&cmbRedondearA,        &cmbMoneda,
                          &cmbTipoCotizacion,    &cmbTipoFecha,
                          &cmbDocCobrarCtas,     &cmbMueveStockCon,
                          &cmbEdoMercaderia,     &cmbVendedor,
                          &cmbReporte,           &cmbPDFReporte,
                          &cmbPDFMail,           &cmbConformeReporte,
                          &cmbReporteAuxiliar,   &cmbMostrarInfoRenglones,
                          &cmbUltCompIngresados, &cmbPrecioUnitario,
                          &cmbDescuento,         &cmbSubtotal,
                          &cmbAccYSust,          &cmbNStock2,
                          &cmbLstArticulos,      &cmbOtrosFecha,
                          &cmbOtrosMoneda,       &cmbOtrosTC,
                          &cmbOtrosTComp})
        l->alElegir = marcar;
    chkDctoMercaderia.alPulsar = [this] { reglaDctoMercaderia(); };
    chkMueveStock.alPulsar = [this] { reglaMueveStock(); };
    chkGuardarPDF.alPulsar = [this] { reglaGuardarPDF(); };
    chkMostrarCantidad.alPulsar = [this] { reglaMostrarCantidad(); };
    chkSaltearCampoQ.alPulsar = [this] { reglaSaltearCampoQ(); };
    chkMostrarDireccion.alPulsar = [this] { reglaMostrarDireccion(); };
    chkMostrarRUC.alPulsar = [this] { reglaMostrarRUC(); };
    cmbContacto.alElegir = [this] { reglaContacto(); };
    cmbBuscarClientesPor.alElegir = [this] { reglaBuscarPor(); };
    cmbNStock.alElegir = [this] { reglaNStock(); };
    cmbColores.alElegir = [this] { reglaColores(); };
    cmbNumeracionComp.alElegir = [this] { reglaNumeracion(); };
}

// The account box can be edited only when the discount box is unchecked and the type moves money.
// Checking the box clears the account and sets its tag to "0", so the account id read from the tag
// is 0 as well.
void ModeloPropsTDoc::reglaDctoMercaderia()
{
    txtCtaDescuento.habilitado = !chkDctoMercaderia.marcada() && m_contexto.muevePesos != 0;
    if (chkDctoMercaderia.marcada()) {
        txtCtaDescuento.texto.clear();
        txtCtaDescuento.tag = QStringLiteral("0");
    }
    modificado = true;
}

// The document list applies only while the box is unchecked. AplicarCambios writes code 0 for it
// when the box is checked.
void ModeloPropsTDoc::reglaMueveStock()
{
    cmbMueveStockCon.habilitado = !chkMueveStock.marcada();
    modificado = true;
}

// The enabling itself is delegated to ReglaGuardarPDF, with the box, the folder field and the mail
// list.
void ModeloPropsTDoc::reglaGuardarPDF()
{
    ReglaGuardarPDF(chkGuardarPDF, txtPDFGuardarEn, cmbPDFMail);
    modificado = true;
}

// Unchecking quantity disables both dependants and forces "skip" off and "default 1" on. Checking
// it enables "skip", and enables "default 1" only while "skip" is unchecked.
void ModeloPropsTDoc::reglaMostrarCantidad()
{
    const bool mostrar = chkMostrarCantidad.marcada();
    chkSaltearCampoQ.habilitado = mostrar;
    chkValorPorDefecto1.habilitado = mostrar && !chkSaltearCampoQ.marcada();
    if (!mostrar) {
        chkSaltearCampoQ.setMarcada(false);
        chkValorPorDefecto1.setMarcada(true);
    }
    modificado = true;
}

void ModeloPropsTDoc::reglaSaltearCampoQ()
{
    // When this box becomes disabled it is forced checked, so a skipped or hidden quantity field
    // still defaults to 1.
    chkValorPorDefecto1.habilitado = !chkSaltearCampoQ.marcada() && chkMostrarCantidad.marcada();
    if (!chkValorPorDefecto1.habilitado)
        chkValorPorDefecto1.setMarcada(true);
    modificado = true;
}

// With no contact chosen nothing changes, not even `modificado`. Code 0 disables every contact
// dependant and clears it. A nonzero code enables them. The tag keeps the previous code, so the
// starting choices below are given only when the previous code read 0. Moving from 1 to 2 keeps
// the current choices.
void ModeloPropsTDoc::reglaContacto()
{
    if (!cmbContacto.haySeleccion())
        return;
    const int32_t c = cmbContacto.codigo();
    cmbBuscarClientesPor.habilitado = c != 0;
    chkMostrarDireccion.habilitado = c != 0;
    chkMostrarRUC.habilitado = c != 0;
    // Runs with the search list's current choice, before the code-0 branch clears it, so the
    // modify boxes are recomputed first.
    reglaBuscarPor();
    for (ListaPlana *l : {&cmbMostrarInfoRenglones, &cmbUltCompIngresados})
        l->habilitado = c != 0;
    chkValidarEnContacto.habilitado = c != 0;
    chkValidarAlGrabar.habilitado = c != 0;
    if (c == 0) {
        cmbBuscarClientesPor.setListIndex(-1);
        for (CasillaPlana *k : {&chkModificarNombre, &chkMostrarDireccion, &chkModificarDireccion,
                                &chkMostrarRUC, &chkModificarRUC})
            k->setMarcada(false);
        cmbMostrarInfoRenglones.setListIndex(-1);
        cmbUltCompIngresados.setListIndex(-1);
        chkValidarEnContacto.setMarcada(false);
        chkValidarAlGrabar.setMarcada(false);
    } else if (ValorNumerico(cmbContacto.tag) == 0) {
        if (cmbBuscarClientesPor.ListCount() > 0)
            cmbBuscarClientesPor.setListIndex(0);
        cmbMostrarInfoRenglones.setListIndex(0);
        cmbUltCompIngresados.setListIndex(1);
    }
    // Remembered for the next call's test of the previous code.
    cmbContacto.tag = texto(c);
    modificado = true;
}

// A search code below 1 unchecks all three modify boxes and disables them. The address and RUC
// rules then run and keep their modify boxes disabled, because both also need a code above 0.
void ModeloPropsTDoc::reglaBuscarPor()
{
    const int32_t s = cmbBuscarClientesPor.codigo();
    chkModificarNombre.habilitado = s > 0;
    if (s < 1) {
        chkModificarNombre.setMarcada(false);
        chkModificarDireccion.setMarcada(false);
        chkModificarDireccion.habilitado = false;
        chkModificarRUC.setMarcada(false);
        chkModificarRUC.habilitado = false;
    }
    reglaMostrarDireccion();
    reglaMostrarRUC();
    modificado = true;
}

// Modifying the address needs the address shown and a search code above 0. Hiding the address also
// unchecks it.
void ModeloPropsTDoc::reglaMostrarDireccion()
{
    chkModificarDireccion.habilitado
        = chkMostrarDireccion.marcada() && cmbBuscarClientesPor.codigo() > 0;
    if (!chkMostrarDireccion.marcada())
        chkModificarDireccion.setMarcada(false);
    modificado = true;
}

void ModeloPropsTDoc::reglaMostrarRUC()
{
    // Same rule as the address, applied to the RUC boxes.
    chkModificarRUC.habilitado = chkMostrarRUC.marcada() && cmbBuscarClientesPor.codigo() > 0;
    if (!chkMostrarRUC.marcada())
        chkModificarRUC.setMarcada(false);
    modificado = true;
}

// The second list applies only when the first is not at index 0. Enabling it picks the first item
// when none is chosen, and disabling it clears the choice, so AplicarCambios sees a consistent
// pair.
void ModeloPropsTDoc::reglaNStock()
{
    modificado = true;
    cmbNStock2.habilitado = cmbNStock.ListIndex() != 0;
    if (cmbNStock2.habilitado)
        cmbNStock2.elegirPrimeroSiNinguno();
    else if (cmbNStock2.haySeleccion())
        cmbNStock2.setListIndex(-1);
}

void ModeloPropsTDoc::reglaColores()
{
    modificado = true;
    // Code -1 or no choice shows kColorForma. Any other code is the color itself.
    colorMuestra = cmbColores.codigo() == -1 || !cmbColores.haySeleccion() ? kColorForma
                                                                           : cmbColores.codigo();
}

void ModeloPropsTDoc::reglaNumeracion()
{
    // The link shows only for code 3, which CargarComboFijos adds only for issued types.
    // `numeracionCambiada` is raised on every choice, even when the same code is chosen again.
    lblLinkCambiarVisible = cmbNumeracionComp.codigo() == 3;
    numeracionCambiada = true;
    modificado = true;
}

// A color not yet among the items goes into a single custom item (resource 93). That item is added
// the first time and has its data replaced afterwards, so repeated custom picks never grow the
// list. The color is then selected by code.
void ModeloPropsTDoc::ElegirColorPersonalizado(int32_t color)
{
    colorMuestra = color;
    if (cmbColores.FindData(color) < 0) {
        const int personalizado = cmbColores.FindItem(TextoRecurso(93));
        if (personalizado < 0)
            cmbColores.AddItemData(TextoRecurso(93), color);
        else
            cmbColores.setItemData(personalizado, color);
    }
    cmbColores.elegirCodigo(color);
}

// Fills the lists that do not depend on the database, each from resource text and code pairs. For
// classes 7 and 9 (`credito`) code 0 is left out of the contact and search lists, so those types
// cannot turn contact information off.
void ModeloPropsTDoc::CargarComboFijos()
{
    LlenarConTextos(cmbTipoFecha, {{301, 1}, {302, 2}, {303, 3}});
    LlenarConTextos(cmbNumeracionComp, {{304, 1}, {305, 2}});
    if (m_contexto.emitido)
        cmbNumeracionComp.AddItemData(TextoRecurso(306), 3);
    LlenarConTextos(cmbVendedor, {{104, 0}, {105, 1}, {106, 2}});
    const bool credito = m_contexto.clasificacion == 7 || m_contexto.clasificacion == 9;
    LlenarConTextos(cmbContacto, {{107, 1}, {108, 2}});
    if (!credito)
        cmbContacto.AddItemData(TextoRecurso(109), 0);
    cmbBuscarClientesPor.Clear();
    if (!credito)
        cmbBuscarClientesPor.AddItemData(TextoRecurso(307), 0);
    for (const auto &[numero, codigo] : {std::pair{308, 1}, {309, 2}, {310, 3}, {311, 4}})
        cmbBuscarClientesPor.AddItemData(TextoRecurso(numero), codigo);
    LlenarConTextos(cmbUltCompIngresados, {{312, 0}, {313, 1}});
    // This list has no codes. Its index plus 1 is the stored number, both when loading and when
    // saving.
    cmbMostrarInfoRenglones.Clear();
    cmbMostrarInfoRenglones.AddItem(QStringLiteral("1"));
    cmbMostrarInfoRenglones.AddItem(QStringLiteral("2"));
    LlenarConTextos(cmbPrecioUnitario, {{312, 0}, {315, 1}, {316, 2}, {340, 3}});
    LlenarConTextos(cmbDescuento, {{312, 0}, {315, 1}, {316, 2}, {340, 3}});
    LlenarConTextos(cmbSubtotal, {{312, 0}, {317, 1}, {318, 2}});
    LlenarConTextos(cmbAccYSust, {{312, 0}, {319, 1}, {320, 2}, {321, 3}});
    // The notify lists start on code 2. A stored notify value outside 0 to 4 keeps these choices.
    LlenarConTextos(cmbNStock, {{332, 0}, {364, 1}, {365, 2}});
    cmbNStock.elegirCodigo(2);
    LlenarConTextos(cmbNStock2, {{330, 1}, {331, 2}});
    cmbNStock2.elegirCodigo(2);
    LlenarConTextos(cmbLstArticulos, {{336, 0}, {337, 1}, {338, 2}, {339, 3}});
    cmbLstArticulos.setListIndex(0);
    LlenarPasosRedondeo(cmbRedondearA);
    LlenarEnvioPDF(cmbPDFMail);
    LlenarConTextos(cmbOtrosFecha, {{110, 1}, {111, 2}, {112, 0}});
    // For stock group 4 these two lists get only code 0, so any stored code other than 0 finds
    // nothing to select.
    for (ListaPlana *l : {&cmbOtrosMoneda, &cmbOtrosTC}) {
        if (m_contexto.grupoStock == 4)
            LlenarConTextos(*l, {{7, 0}});
        else
            LlenarConTextos(*l, {{110, 1}, {111, 2}, {112, 0}});
    }
    LlenarConTextos(cmbOtrosTComp, {{110, 1}, {111, 2}});
}

// One union query brings every database list. Its Tipo column routes each row to a list, and ORDER
// BY Texto makes each list alphabetical after the items added first. The four report lists start
// with a code -1 "none" item, and the move-stock list starts with code 0.
void ModeloPropsTDoc::CargarCombosSQL(db::Connection &conexion, int16_t empresa, int32_t sucursal)
{
    for (ListaPlana *l :
         {&cmbMoneda, &cmbTipoCotizacion, &cmbEdoMercaderia, &cmbMueveStockCon, &cmbDocCobrarCtas})
        l->Clear();
    for (ListaPlana *l : {&cmbReporte, &cmbPDFReporte, &cmbConformeReporte, &cmbReporteAuxiliar}) {
        l->Clear();
        l->AddItemData(TextoRecurso(341), -1);
    }
    cmbMueveStockCon.AddItemData(TextoRecurso(66), 0);
    const int16_t clase = m_contexto.clasificacion;
    const bool credito = clase == 7 || clase == 9;
    QString sql = QStringLiteral(
        "Select 1 as Tipo, MonID as ID, MonSimbolo as Texto, 0 as Valor1 From genMonedas "
        "Where MonTipo = 1 UNION ALL "
        "Select 2 as Tipo, TCMCodigo as ID, TCMNombre as Texto, 0 as Valor1 "
        "From genTipoCotizacionMoneda UNION ALL "
        "Select 3 as Tipo, EStID as ID, EStNombre as Texto, EStTipo as Valor1 From EstadosStock "
        "Where EStTipo IN (1,2,9) UNION ALL "
        "Select 4 as Tipo, TCoCodigo as ID, TCoNombre as Texto, 0 as Valor1 From "
        "cceTipoComprobante "
        "Where TCoIDEmpresa = :empresa And TCoClasificacion IN (Select CCoMueveStockCon "
        "From sisClasificacionComprobante Where CCoCodigo = :clase) And TCoCodigo IN "
        "(Select TCVTipoComprobante from TipoComprobanteValores Where TCVSucursal = :sucursal) "
        "UNION ALL "
        "Select 5 as Tipo, Reportes.RepID as ID, Reportes.RepNombre as Texto, RepTipo as Valor1 "
        "From Reportes INNER JOIN ReportesCFG ON Reportes.RepConfiguracion = ReportesCFG.RepID "
        "Where RepTipo IN (-1, :clase) Or RepTipo < -1");
    // Only `credito` classes get the document list used to collect installments (Tipo 6).
    if (credito)
        sql += QStringLiteral(
            " UNION ALL Select 6 as Tipo, TCoCodigo as ID, TCoNombre as Texto, 0 as Valor1 "
            "From cceTipoComprobante Where TCoIDEmpresa = :empresa And TCoClasificacion = 8 "
            "And TCoCodigo IN (Select TCVTipoComprobante from TipoComprobanteValores "
            "Where TCVSucursal = :sucursal)");
    sql += QStringLiteral(" ORDER BY Texto");
    // Plain numbers of the caller, written as the statement's own digits.
    sql.replace(QStringLiteral(":empresa"), QString::number(empresa));
    sql.replace(QStringLiteral(":clase"), QString::number(clase));
    sql.replace(QStringLiteral(":sucursal"), QString::number(sucursal));
    auto rs = conexion.openResultset(sql);
    // The index of the last state with EStTipo 1 in name order. It becomes the default selection.
    int estadoNormal = -1;
    for (; !rs->eof(); rs->moveNext()) {
        const int32_t tipo = vb::CLng(rs->value(0));
        const int32_t id = vb::CLng(rs->value(1));
        // Names are trimmed, and a NULL name becomes empty text.
        const QString nombre = rs->value(2).isNull() ? QString() : vb::CStr(rs->value(2)).trimmed();
        const int32_t valor1 = vb::CLng(rs->value(3));
        switch (tipo) {
        case 1:
            cmbMoneda.AddItemData(nombre, id);
            break;
        case 2:
            cmbTipoCotizacion.AddItemData(nombre, id);
            break;
        case 3:
            cmbEdoMercaderia.AddItemData(nombre, id);
            if (valor1 == 1)
                estadoNormal = cmbEdoMercaderia.ListCount() - 1;
            break;
        case 4:
            cmbMueveStockCon.AddItemData(nombre, id);
            break;
        // Routing is by RepTipo. Non-negative types go to the main and PDF lists. -1 goes to the
        // conforme list for `credito` classes, and -5 goes there for class 6. -3 is dropped.
        // Everything else goes to the auxiliary list: RepTipo -1 under class 5, for example, lands
        // in the auxiliary list.
        case 5:
            if (valor1 > -1) {
                cmbReporte.AddItemData(nombre, id);
                cmbPDFReporte.AddItemData(nombre, id);
            } else if (valor1 == -1 && credito) {
                cmbConformeReporte.AddItemData(nombre, id);
            } else if (valor1 == -5 && clase == 6) {
                cmbConformeReporte.AddItemData(nombre, id);
            } else if (valor1 != -3) {
                cmbReporteAuxiliar.AddItemData(nombre, id);
            }
            break;
        case 6:
            cmbDocCobrarCtas.AddItemData(nombre, id);
            break;
        default:
            break;
        }
    }
    // Selected by default, so a type with no stored state still has one. CargarFormulario replaces
    // it when a state is stored.
    if (estadoNormal >= 0)
        cmbEdoMercaderia.setListIndex(estadoNormal);
}

void ModeloPropsTDoc::CargarComboColores()
{
    cmbColores.Clear();
    // Code -1 is the default color. Its stored form is kColorDefecto.
    cmbColores.AddItemData(TextoRecurso(92), -1);
    for (const auto &[numero, color] : kColores)
        cmbColores.AddItemData(TextoRecurso(numero), color);
}

// Numeric text returns true and is left as typed, spaces included. Empty or non-numeric text is
// replaced by "1" and the caller gets false.
bool ModeloPropsTDoc::ValidarVias(CajaPlana &vias)
{
    const QString texto = vias.texto.trimmed();
    if (!texto.isEmpty() && vb::IsNumeric(vb::Variant(texto)))
        return true;
    vias.texto = QStringLiteral("1");
    return false;
}

// Empty or non-numeric text is cleared and returns false. A number in range is rounded by vb::CInt
// and then capped. For example "300.4" becomes 300 and then "255", and "40000" stays as typed
// until the cap makes it "255". Negative numbers are not raised.
bool ModeloPropsTDoc::NormalizarRenglones()
{
    const QString texto = txtQRenglones.texto.trimmed();
    if (texto.isEmpty() || !vb::IsNumeric(vb::Variant(texto))) {
        txtQRenglones.texto.clear();
        return false;
    }
    const double valor = vb::CDbl(vb::Variant(texto));
    // Beyond a 16-bit whole number the text stays as typed; only the cap applies.
    if (valor >= -32768.5 && valor < 32767.5)
        txtQRenglones.texto = QString::number(vb::CInt(vb::Variant(valor)));
    if (valor > 255)
        txtQRenglones.texto = QStringLiteral("255");
    return true;
}

// One row per comment classification, in name order, with both flags starting at `marcar`.
// MarcarClasificaciones can only set flags, so a load with `marcar` true leaves every row checked
// whatever the stored lists say.
void ModeloPropsTDoc::CargarClasificaciones(db::Connection &conexion, bool marcar)
{
    clasificaciones.clear();
    auto rs = conexion.openResultset(QStringLiteral(
        "Select CCoCodigo, CCoNombre From ClasificacionComentarios Order By CCoNombre"));
    for (; !rs->eof(); rs->moveNext())
        clasificaciones.push_back({vb::CLng(rs->value(0)),
                                   rs->value(1).isNull() ? QString() : vb::CStr(rs->value(1)),
                                   marcar, marcar});
}

// `cadena` is a comma list of codes, and each piece is compared as decimal text with no trimming.
// So "5" matches code 5, but " 5" and "05" match nothing. Unknown codes are ignored, and a flag is
// only ever set, never cleared.
void ModeloPropsTDoc::MarcarClasificaciones(const QString &cadena, bool articulos)
{
    if (cadena.isEmpty())
        return;
    for (const QString &pieza : cadena.split(u',')) {
        for (FilaClasificacion &fila : clasificaciones) {
            if (QString::number(fila.codigo) == pieza) {
                (articulos ? fila.articulos : fila.contactos) = true;
                break;
            }
        }
    }
}

// The codes of the checked rows in row order. With rows 3 and 7 checked this gives "3,7", and with
// none checked it gives empty text.
QString ModeloPropsTDoc::ArmarCadenaClasificaciones(bool articulos) const
{
    QStringList codigos;
    for (const FilaClasificacion &fila : clasificaciones)
        if (articulos ? fila.articulos : fila.contactos)
            codigos << QString::number(fila.codigo);
    return codigos.join(u',');
}

void ModeloPropsTDoc::AlternarClasificacion(int fila, bool articulos)
{
    // An index outside the rows is ignored and leaves `modificado` as it was.
    if (fila < 0 || fila >= static_cast<int>(clasificaciones.size()))
        return;
    bool &marcada = articulos ? clasificaciones[fila].articulos : clasificaciones[fila].contactos;
    marcada = !marcada;
    modificado = true;
}

// The five account ids, read the same way CargarFormulario reads them, in the order principal,
// rounding, pay/collect, discount, first installment.
std::vector<int32_t> ModeloPropsTDoc::CuentasDe(const QString &valores)
{
    std::vector<int32_t> ids;
    for (const int32_t indice :
         {Com_CtaPrincipal, Com_CtaRedondeo, Com_CtaPagaCobra, Com_CtaDescuento, Com_CuentaCuota1})
        ids.push_back(entero(campo(valores, indice).n));
    return ids;
}

// Fills every control from the stored string. Dependent rules are called right after their source
// control is set, so enabled states follow the loaded values and not the previous ones.
void ModeloPropsTDoc::CargarFormulario(const QString &valores,
                                       const std::map<int32_t, QString> &cuentas)
{
    const ContextoPropsTDoc &k = m_contexto;
    auto f = [&valores](int32_t indice) { return campo(valores, indice); };
    // 1. Accounts: a box whose account is not offered stays empty and is written back as 0.
    for (const auto &[caja, indice] : {std::pair{&txtCtaPpal, int32_t(Com_CtaPrincipal)},
                                       {&txtCtaRedondeo, Com_CtaRedondeo},
                                       {&txtCtaPagaCobra, Com_CtaPagaCobra},
                                       {&txtCtaDescuento, Com_CtaDescuento},
                                       {&txtCtaPagaCobraCta1, Com_CuentaCuota1}}) {
        const auto encontrada = cuentas.find(entero(f(indice).n));
        caja->texto = encontrada == cuentas.end() ? QString() : encontrada->second;
        // A found account whose name is blank gets no tag either, so it is also written back as 0.
        caja->tag = caja->texto.trimmed().isEmpty() ? QString() : texto(encontrada->first);
    }
    // 2. Rounding.
    cmbRedondearA.habilitado = ValorNumerico(txtCtaRedondeo.tag) > 0;
    const Campo redondeo = f(Com_RedondearA);
    const int paso = cmbRedondearA.habilitado && !redondeo.texto.isEmpty()
                         ? cmbRedondearA.FindItem(redondeo.texto)
                         : 0;
    cmbRedondearA.setListIndex(paso);
    // 3.
    chkDctoMercaderia.setMarcada(f(Com_CtaDescuento).n <= 0);
    reglaDctoMercaderia();
    cmbMoneda.elegirCodigo(entero(f(Com_Moneda).n));
    cmbTipoCotizacion.elegirCodigo(entero(f(Com_TipoCotizacion).n));
    cmbTipoFecha.elegirCodigo(entero(f(Com_TipoFechaCotizacion).n));
    cmbVendedor.elegirCodigo(entero(f(Com_PedirVendedor).n));
    chkPedirAutoriza.setMarcada(f(Com_UsuarioAutoriza).lee1());
    // 4. Stock.
    chkStockTraslados.visible = k.grupoStock == 4;
    const bool conMueveStock = k.grupoStock != 3 && k.grupoStock != 4;
    chkMueveStock.visible = conMueveStock;
    cmbMueveStockCon.visible = conMueveStock;
    chkMueveStock.tag = conMueveStock ? QStringLiteral("1") : QStringLiteral("0");
    const bool mueve = f(Com_MueveStockMomento).lee1();
    if (k.grupoStock == 4)
        chkStockTraslados.setMarcada(mueve);
    else
        chkMueveStock.setMarcada(mueve);
    reglaMueveStock();
    // The document code is read only when the box is unchecked, because reglaMueveStock just
    // disabled the list otherwise.
    if (k.grupoStock != 4 && cmbMueveStockCon.habilitado)
        cmbMueveStockCon.elegirCodigo(entero(f(Com_TipoDocumentoMoverStock).n));
    // 5.
    if (const Campo e = f(Com_EstadoMercaderia); e.n > -1)
        cmbEdoMercaderia.elegirCodigo(entero(e.n));
    if (const Campo c = f(Com_CambiarEdoMercaderia); c.n > -1)
        chkCambiarEdoMercaderia.setMarcada(c.lee1());
    cmbDocCobrarCtas.elegirCodigo(entero(f(Com_CobrarCuotasCon).n));
    // 6. Printing, only for issued types.
    if (k.emitido) {
        if (const Campo c = f(Com_ImprimirComprobante); c.n != -1)
            chkImprimirComprobante.setMarcada(c.lee1());
        chkImprimirComprobante.pulsar();
        cmbReporte.elegirCodigo(entero(f(Com_Reporte).n));
        const Campo vias = f(COM_ReporteQVias);
        // A positive stored count keeps its text. Otherwise the count is "1".
        txtViasReporte.texto = vias.n > 0 ? vias.texto : QStringLiteral("1");
        chkGuardarPDF.setMarcada(f(Com_ExportarAlGrabar).n > 0);
        reglaGuardarPDF();
        if (const Campo r = f(Com_PDFReporte); r.n > 0)
            cmbPDFReporte.elegirCodigo(entero(r.n));
        // The folder and the mail code are taken only while saving to PDF. Otherwise the folder is
        // empty and the mail code is 0.
        txtPDFGuardarEn.texto
            = chkGuardarPDF.marcada() ? f(Com_PDFGuardarEn).texto.trimmed() : QString();
        const Campo correo = f(Com_EnviarPDFMail);
        if (!chkGuardarPDF.marcada())
            cmbPDFMail.elegirCodigo(0);
        else if (correo.n > 0)
            cmbPDFMail.elegirCodigo(entero(correo.n));
        chkImprimirConforme.setMarcada(f(Com_ConformesImprimir).lee1());
        cmbConformeReporte.elegirCodigo(entero(f(Com_ConformesReporte).n));
        if (k.clasificacion == 6) {
            const Campo v = f(COM_VauchersQVias);
            txtViasVauchers.texto = v.n > 0 ? v.texto : QStringLiteral("1");
        }
        const Campo renglones = f(Com_QRenglones);
        // Empty unless positive. For issued types an empty value then fails ValidarObligatorios as
        // non-numeric.
        txtQRenglones.texto = renglones.n > 0 ? renglones.texto : QString();
    } else {
        // These controls are only disabled. AplicarCambios writes fixed values for them in this
        // case.
        chkImprimirComprobante.habilitado = false;
        cmbReporte.habilitado = false;
        txtViasReporte.habilitado = false;
        chkGuardarPDF.habilitado = false;
        cmbPDFReporte.habilitado = false;
        txtPDFGuardarEn.habilitado = false;
        cmbPDFMail.habilitado = false;
    }
    // 7.
    cmbNumeracionComp.elegirCodigo(entero(f(COM_ModalidadNumeracion).n));
    chkImpReporteAuxiliar.setMarcada(f(Com_ImprimirAuxiliar).lee1());
    cmbReporteAuxiliar.elegirCodigo(entero(f(Com_ReporteAuxiliar).n));
    chkCajonDinero.setMarcada(f(Com_AbrirCajon).lee1());
    chkEjecutarCodigo.setMarcada(f(Com_EjecutarCodigo).lee1());
    cmbContacto.elegirCodigo(entero(f(Ent_MostrarInformacion).n));
    // The contact fields are read only when contact information is on. Each show box's rule runs
    // before its modify box is set, so the modify boxes are enabled according to the loaded show
    // values.
    if (cmbContacto.codigo() != 0) {
        const Campo buscar = f(Ent_BuscarPor);
        if (vb::IsNumeric(vb::Variant(buscar.texto)) && buscar.n != -1)
            cmbBuscarClientesPor.elegirCodigo(entero(buscar.n));
        chkModificarNombre.setMarcada(f(Ent_ModificarNombre).lee1());
        chkMostrarDireccion.setMarcada(f(Ent_MostrarDireccion).lee1());
        reglaMostrarDireccion();
        chkModificarDireccion.setMarcada(f(Ent_ModificarDireccion).lee1());
        chkMostrarRUC.setMarcada(f(Ent_MostrarRUC).lee1());
        reglaMostrarRUC();
        chkModificarRUC.setMarcada(f(Ent_ModificarRUC).lee1());
        if (const Campo r = f(Ent_MostrarInfoQReng); r.n != -1)
            cmbMostrarInfoRenglones.setListIndex(entero(r.n) - 1);
        if (const Campo u = f(Ent_UltimosCompIngresados); u.n != -1)
            cmbUltCompIngresados.elegirCodigo(entero(u.n));
        chkValidarEnContacto.setMarcada(f(Ent_ValidarContacto).lee1());
        chkValidarAlGrabar.setMarcada(f(Ent_ValidarAlGrabar).lee1());
    }
    // 8.
    chkValidarEnContacto.visible = k.emitido;
    chkValidarAlGrabar.visible = k.emitido;
    // 9. Articles and the rest.
    chkMostrarCantidad.setMarcada(f(Art_IngresarQ).lee1());
    reglaMostrarCantidad();
    chkSaltearCampoQ.setMarcada(f(Art_SaltearCampoQ).lee1());
    reglaSaltearCampoQ();
    chkValorPorDefecto1.setMarcada(f(Art_ValorPorDefecto1).lee1());
    chkMostrarComentario.setMarcada(f(Art_IngesarComentario).lee1());
    for (const auto &[lista, indice] : {std::pair{&cmbPrecioUnitario, int32_t(Art_PrecioUnitario)},
                                        {&cmbDescuento, Art_Descuento},
                                        {&cmbSubtotal, Art_Subtotal},
                                        {&cmbAccYSust, Art_AccesYSustit}})
        if (const Campo c = f(indice); c.n > -1)
            lista->elegirCodigo(entero(c.n));
    chkAutorizarModificaciones.setMarcada(f(Art_AutorizacionUsuario).lee1());
    // Decodes the notify value into the two lists: 0 gives index 0; 1 and 2 give index 1 with
    // second index 0 or 1; 3 and 4 give index 2 with second index 0 or 1. For example, 4 gives
    // indices 2 and 1, and AplicarCambios turns them back into 4.
    switch (const Campo s = f(Art_NotificarStock); s.n > -1 ? entero(s.n) : -1) {
    case 0:
        cmbNStock.setListIndex(0);
        break;
    case 1:
        cmbNStock.setListIndex(1);
        cmbNStock2.setListIndex(0);
        break;
    case 2:
        cmbNStock.setListIndex(1);
        cmbNStock2.setListIndex(1);
        break;
    case 3:
        cmbNStock.setListIndex(2);
        cmbNStock2.setListIndex(0);
        break;
    case 4:
        cmbNStock.setListIndex(2);
        cmbNStock2.setListIndex(1);
        break;
    default:
        break;
    }
    chkUnidadesLote.setMarcada(f(Art_MostrarUnidadesLote).lee1());
    if (const Campo l = f(Art_FormatoListaAyuda); l.n > -1)
        cmbLstArticulos.elegirCodigo(entero(l.n));
    chkMostrarImagen.setMarcada(f(Art_MostrarImagen).lee1());
    for (const auto &[lista, indice] : {std::pair{&cmbOtrosFecha, int32_t(Com_HabilitarFecha)},
                                        {&cmbOtrosTComp, Com_HabilitarTComp}}) {
        const Campo c = f(indice);
        // A missing value selects code 1.
        lista->elegirCodigo(c.n > -1 ? entero(c.n) : 1);
    }
    for (const auto &[lista, indice] : {std::pair{&cmbOtrosMoneda, int32_t(Com_HabilitarMoneda)},
                                        {&cmbOtrosTC, Com_HabilitarTC}}) {
        const Campo c = f(indice);
        // A missing value selects code 0 for types that move no money, code 1 otherwise.
        lista->elegirCodigo(c.n > -1 ? entero(c.n) : (k.muevePesos == 0 ? 0 : 1));
    }
    // Any nonzero value checks this box, unlike the lee1 reads.
    chkPedirComentarioComp.setMarcada(f(Com_PedirComentario).n != 0);
    const bool conCambio = k.muevePesos != 0 && k.emitido;
    if (conCambio)
        chkMostrarFrmCambio.setMarcada(f(Com_MostrarFrmCambio).lee1());
    chkMostrarFrmCambio.habilitado = conCambio;
    chkAutorizarModArticulos.setMarcada(f(Com_ModificarArticulos).lee1());
    const Campo color = f(Com_BackColor);
    // -1 or the default text selects the default item. A palette color is selected directly. Any
    // other color becomes the custom item.
    if (color.n == -1
        || color.texto.compare(QLatin1String(kColorDefecto), Qt::CaseInsensitive) == 0)
        cmbColores.elegirCodigo(-1);
    else if (cmbColores.FindData(entero(color.n)) >= 0)
        cmbColores.elegirCodigo(entero(color.n));
    else
        ElegirColorPersonalizado(entero(color.n));
    MarcarClasificaciones(f(Gen_ClaComArticulos).texto, true);
    MarcarClasificaciones(f(Gen_ClaComContactos).texto, false);
    // 10. What depends on the type.
    if (k.muevePesos == 0) {
        // Only the shown text is replaced. The tags loaded from the account fields stay, so the
        // stored ids are written back unchanged.
        for (CajaPlana *c : {&txtCtaPpal, &txtCtaRedondeo, &txtCtaPagaCobra, &txtCtaDescuento}) {
            c->habilitado = false;
            c->texto = TextoRecurso(7);
        }
        cmbRedondearA.habilitado = false;
        chkDctoMercaderia.habilitado = false;
    }
    if (k.grupoStock == 4) {
        // Group 4 forces price, discount and subtotal to code 0 and locks them.
        for (ListaPlana *l : {&cmbPrecioUnitario, &cmbDescuento, &cmbSubtotal}) {
            l->habilitado = false;
            l->elegirCodigo(0);
        }
        cmbOtrosMoneda.habilitado = false;
        cmbOtrosTC.habilitado = false;
    }
    const bool conConforme = k.clasificacion == 6 || k.clasificacion == 7;
    chkImprimirConforme.visible = conConforme;
    cmbConformeReporte.visible = conConforme;
    txtViasVauchers.visible = k.clasificacion == 6;
    txtQRenglones.visible = k.emitido;
    const bool credito = k.clasificacion == 7 || k.clasificacion == 9;
    cmbDocCobrarCtas.visible = credito;
    txtCtaPagaCobraCta1.visible = credito;
    // Tag "1" lets AplicarCambios write the installment document, and the other classes get 0
    // written there.
    cmbDocCobrarCtas.tag = credito ? QStringLiteral("1") : QStringLiteral("0");
}

// When any of currency, quote type or date type is unselected, all three are taken from the
// company's record, which overrides choices already made. The date type is taken only when it is
// not NULL. A new type also gets contact code 1 and the first info row count.
void ModeloPropsTDoc::CompletarAlAbrir(db::Connection &conexion, int16_t empresa, bool nueva)
{
    if (!cmbMoneda.haySeleccion() || !cmbTipoCotizacion.haySeleccion()
        || !cmbTipoFecha.haySeleccion()) {
        const vb::Variant id{int32_t(empresa)};
        auto rs = conexion.openResultset(
            QStringLiteral("Select EmpMonedaContabilidad, EmpTipoTCComprobantes, "
                           "EmpFechaCotizacion From cceEmpresas Where EmpID = ?"),
            db::CursorType::ForwardOnly, db::LockType::ReadOnly, {&id, 1});
        if (!rs->eof()) {
            cmbMoneda.elegirCodigo(vb::CLng(rs->value(0)));
            cmbTipoCotizacion.elegirCodigo(vb::CLng(rs->value(1)));
            if (!rs->value(2).isNull())
                cmbTipoFecha.elegirCodigo(vb::CLng(rs->value(2)));
        }
    }
    if (nueva) {
        cmbContacto.elegirCodigo(1);
        cmbMostrarInfoRenglones.setListIndex(0);
    }
}

// Starts from `original` and replaces one field at a time with ValorCFG2SET, so fields not touched
// here keep their stored text. The controls are only read.
QString ModeloPropsTDoc::AplicarCambios(const QString &original) const
{
    const ContextoPropsTDoc &k = m_contexto;
    QString v = original;
    auto poner = [&v](int32_t indice, const QString &valor) {
        v = ValorCFG2SET(v, indice, vb::Variant(valor));
    };
    auto numero = [&poner](int32_t indice, int32_t valor) { poner(indice, texto(valor)); };
    auto casilla = [&numero](int32_t indice, const CasillaPlana &c) { numero(indice, c.valor()); };
    // The chosen code; the field keeps its text when nothing is chosen.
    auto elegido = [&numero](int32_t indice, const ListaPlana &l) {
        // With nothing chosen the field is not rewritten and keeps its stored text.
        if (l.haySeleccion())
            numero(indice, l.codigo());
    };
    // Writes `ninguno` when nothing is chosen, so the field always gets a value.
    auto elegidoO = [&numero](int32_t indice, const ListaPlana &l, int32_t ninguno) {
        numero(indice, l.haySeleccion() ? l.codigo() : ninguno);
    };
    // An account box's id comes from its tag, not from its shown text.
    auto id = [](const CajaPlana &c) { return entero(ValorNumerico(c.tag)); };

    numero(Com_CtaPrincipal, id(txtCtaPpal));
    numero(Com_CtaRedondeo, id(txtCtaRedondeo));
    // Index 0 writes empty text. Any other step is stored by its shown text, which
    // CargarFormulario looks up by text.
    poner(Com_RedondearA, cmbRedondearA.ListIndex() == 0 ? QString() : cmbRedondearA.Text());
    numero(Com_CtaPagaCobra, id(txtCtaPagaCobra));
    // A non-positive installment account is written as 0.
    numero(Com_CuentaCuota1, id(txtCtaPagaCobraCta1) > 0 ? id(txtCtaPagaCobraCta1) : 0);
    numero(Com_CtaDescuento, chkDctoMercaderia.marcada() ? 0 : id(txtCtaDescuento));
    elegido(Com_Moneda, cmbMoneda);
    elegido(Com_TipoCotizacion, cmbTipoCotizacion);
    elegido(Com_TipoFechaCotizacion, cmbTipoFecha);
    elegidoO(Com_PedirVendedor, cmbVendedor, 0);
    casilla(Com_UsuarioAutoriza, chkPedirAutoriza);
    // Group 3 shows neither box; its field 13 comes from the box that was loaded.
    if (k.grupoStock == 4) {
        casilla(Com_MueveStockMomento, chkStockTraslados);
    } else {
        casilla(Com_MueveStockMomento, chkMueveStock);
        if (k.grupoStock != 3) {
            if (chkMueveStock.marcada())
                numero(Com_TipoDocumentoMoverStock, 0);
            else
                elegido(Com_TipoDocumentoMoverStock, cmbMueveStockCon);
        }
    }
    elegido(Com_EstadoMercaderia, cmbEdoMercaderia);
    casilla(Com_CambiarEdoMercaderia, chkCambiarEdoMercaderia);
    // Written only for `credito` types with a document chosen, and 0 otherwise.
    numero(Com_CobrarCuotasCon,
           cmbDocCobrarCtas.tag == QLatin1String("1") && cmbDocCobrarCtas.haySeleccion()
               ? cmbDocCobrarCtas.codigo()
               : 0);
    if (k.emitido) {
        casilla(Com_ImprimirComprobante, chkImprimirComprobante);
        elegidoO(Com_Reporte, cmbReporte, -1);
        // With no report chosen the copy count is 0, whatever the field says.
        numero(COM_ReporteQVias,
               cmbReporte.haySeleccion() ? entero(ValorNumerico(txtViasReporte.texto)) : 0);
        casilla(Com_ExportarAlGrabar, chkGuardarPDF);
        elegidoO(Com_PDFReporte, cmbPDFReporte, -1);
        poner(Com_PDFGuardarEn,
              chkGuardarPDF.marcada() ? txtPDFGuardarEn.texto.trimmed() : QString());
        numero(Com_EnviarPDFMail, chkGuardarPDF.marcada() ? cmbPDFMail.codigo() : 0);
        casilla(Com_ConformesImprimir, chkImprimirConforme);
        elegidoO(Com_ConformesReporte, cmbConformeReporte, -1);
        if (k.clasificacion == 6) {
            const int32_t vias = entero(ValorNumerico(txtViasVauchers.texto));
            // The voucher count is never below 1.
            numero(COM_VauchersQVias, vias > 0 ? vias : 1);
        }
    } else {
        numero(Com_ImprimirComprobante, 0);
        numero(Com_Reporte, -1);
        numero(COM_ReporteQVias, 0);
        numero(Com_ExportarAlGrabar, 0);
        numero(Com_PDFReporte, -1);
        poner(Com_PDFGuardarEn, QString());
        numero(Com_EnviarPDFMail, 0);
        numero(Com_ConformesImprimir, 0);
        numero(Com_ConformesReporte, -1);
    }
    elegido(COM_ModalidadNumeracion, cmbNumeracionComp);
    numero(Com_QRenglones, entero(ValorNumerico(txtQRenglones.texto)));
    casilla(Com_ImprimirAuxiliar, chkImpReporteAuxiliar);
    elegidoO(Com_ReporteAuxiliar, cmbReporteAuxiliar, 0);
    casilla(Com_AbrirCajon, chkCajonDinero);
    casilla(Com_EjecutarCodigo, chkEjecutarCodigo);
    // A contact list with nothing chosen counts as code 0 and writes nothing.
    if (cmbContacto.haySeleccion())
        numero(Ent_MostrarInformacion, cmbContacto.codigo());
    elegidoO(Ent_BuscarPor, cmbBuscarClientesPor, -1);
    casilla(Ent_ModificarNombre, chkModificarNombre);
    casilla(Ent_MostrarDireccion, chkMostrarDireccion);
    casilla(Ent_ModificarDireccion, chkModificarDireccion);
    casilla(Ent_MostrarRUC, chkMostrarRUC);
    casilla(Ent_ModificarRUC, chkModificarRUC);
    // The index is stored 1-based, so an index of -1 writes 0.
    numero(Ent_MostrarInfoQReng, cmbMostrarInfoRenglones.ListIndex() + 1);
    elegidoO(Ent_UltimosCompIngresados, cmbUltCompIngresados, 0);
    casilla(Ent_ValidarContacto, chkValidarEnContacto);
    casilla(Ent_ValidarAlGrabar, chkValidarAlGrabar);
    casilla(Art_IngresarQ, chkMostrarCantidad);
    casilla(Art_SaltearCampoQ, chkSaltearCampoQ);
    casilla(Art_ValorPorDefecto1, chkValorPorDefecto1);
    casilla(Art_IngesarComentario, chkMostrarComentario);
    elegido(Art_PrecioUnitario, cmbPrecioUnitario);
    elegido(Art_Descuento, cmbDescuento);
    elegido(Art_Subtotal, cmbSubtotal);
    elegido(Art_AccesYSustit, cmbAccYSust);
    casilla(Art_AutorizacionUsuario, chkAutorizarModificaciones);
    const int nstock = cmbNStock.ListIndex();
    const bool advertirSolo = cmbNStock2.ListIndex() != 0;
    // For example, index 2 with the second list on index 1 writes 4. Index 0 writes 0 whatever the
    // second list holds.
    numero(Art_NotificarStock, nstock == 1   ? (advertirSolo ? 2 : 1)
                               : nstock == 2 ? (advertirSolo ? 4 : 3)
                                             : 0);
    casilla(Art_MostrarUnidadesLote, chkUnidadesLote);
    // The index is written, and CargarFormulario selects it back as a code. This works because
    // CargarComboFijos gives codes 0 to 3 in index order.
    numero(Art_FormatoListaAyuda, cmbLstArticulos.ListIndex());
    casilla(Art_MostrarImagen, chkMostrarImagen);
    elegido(Com_HabilitarFecha, cmbOtrosFecha);
    elegido(Com_HabilitarMoneda, cmbOtrosMoneda);
    elegido(Com_HabilitarTC, cmbOtrosTC);
    elegido(Com_HabilitarTComp, cmbOtrosTComp);
    casilla(Com_PedirComentario, chkPedirComentarioComp);
    casilla(Com_MostrarFrmCambio, chkMostrarFrmCambio);
    casilla(Com_ModificarArticulos, chkAutorizarModArticulos);
    const int32_t color = cmbColores.haySeleccion() ? cmbColores.codigo() : -1;
    // Code -1 or no choice writes the default color text instead of a number.
    poner(Com_BackColor, color == -1 ? QLatin1String(kColorDefecto) : texto(color));
    poner(Gen_ClaComArticulos, ArmarCadenaClasificaciones(true));
    poner(Gen_ClaComContactos, ArmarCadenaClasificaciones(false));
    return v;
}

// Checks the required values in a fixed order and returns the first failure: its tab (0 or 1), the
// control's name and message 350. Returns nothing when every check passes. It may append a
// separator to the PDF folder.
std::optional<FalloPropsTDoc>
ModeloPropsTDoc::ValidarObligatorios(const std::function<bool(const QString &)> &existeCarpeta,
                                     const std::function<bool()> &mantener)
{
    const ContextoPropsTDoc &k = m_contexto;
    auto id = [](const CajaPlana &c) { return ValorNumerico(c.tag); };
    auto falla = [](int tab, const QString &control) { return FalloPropsTDoc{tab, control, 350}; };
    // Only a value of exactly 1 counts as moving money here. Other nonzero values skip the account
    // checks.
    const bool dinero = k.muevePesos == 1;
    if (dinero && id(txtCtaPpal) == 0)
        return falla(0, txtCtaPpal.nombre);
    if (dinero && id(txtCtaPagaCobra) == 0)
        return falla(0, txtCtaPagaCobra.nombre);
    if ((k.clasificacion == 7 || k.clasificacion == 9)) {
        if (!cmbDocCobrarCtas.haySeleccion())
            return falla(0, cmbDocCobrarCtas.nombre);
        if (!(id(txtCtaPagaCobraCta1) > 0))
            return falla(0, txtCtaPagaCobraCta1.nombre);
    }
    if (!chkDctoMercaderia.marcada() && dinero && !(id(txtCtaDescuento) > 0))
        return falla(0, txtCtaDescuento.nombre);
    for (const ListaPlana *l : {&cmbMoneda, &cmbTipoCotizacion, &cmbTipoFecha}) {
        if (!l->haySeleccion())
            return falla(0, l->nombre);
    }
    // Tag "1" is set by CargarFormulario when the move-stock box is shown. A hidden box never
    // requires the document.
    if (chkMueveStock.tag == QLatin1String("1") && !chkMueveStock.marcada()
        && !cmbMueveStockCon.haySeleccion())
        return falla(0, cmbMueveStockCon.nombre);
    if (!cmbEdoMercaderia.haySeleccion())
        return falla(0, cmbEdoMercaderia.nombre);
    if (chkImprimirComprobante.marcada() && k.emitido) {
        if (!cmbReporte.haySeleccion())
            return falla(1, cmbReporte.nombre);
        if (!vb::IsNumeric(vb::Variant(txtViasReporte.texto.trimmed())))
            return falla(1, txtViasReporte.nombre);
    }
    if (chkImpReporteAuxiliar.marcada() && !cmbReporteAuxiliar.haySeleccion())
        return falla(1, cmbReporteAuxiliar.nombre);
    if (k.emitido && !vb::IsNumeric(vb::Variant(txtQRenglones.texto.trimmed())))
        return falla(1, txtQRenglones.nombre);
    if (chkGuardarPDF.marcada() && k.emitido) {
        const QString carpeta = txtPDFGuardarEn.texto.trimmed();
        // The separator is added only to a non-empty folder whose untrimmed text does not end in
        // one, and the result is the trimmed folder plus '/'. For example "out " becomes "out/".
        if (!carpeta.isEmpty() && !txtPDFGuardarEn.texto.endsWith(u'\\')
            && !txtPDFGuardarEn.texto.endsWith(u'/'))
            txtPDFGuardarEn.texto = carpeta + u'/';
        if (!cmbPDFReporte.haySeleccion())
            return falla(1, cmbPDFReporte.nombre);
        // A missing folder matters only when the PDF is not mailed. `mantener` is asked only then,
        // and true lets the check pass.
        if (cmbPDFMail.codigo() == 0 && !existeCarpeta(txtPDFGuardarEn.texto) && !mantener())
            return falla(1, txtPDFGuardarEn.nombre);
    }
    // An index below 1 also rejects the first item, the "none" entry that CargarCombosSQL adds
    // before the reports.
    if ((k.clasificacion == 7 || k.clasificacion == 6) && chkImprimirConforme.marcada()
        && cmbConformeReporte.ListIndex() < 1)
        return falla(1, cmbConformeReporte.nombre);
    // Like the conforme check, this also rejects the auxiliary list's "none" item, which passed
    // the selection check above.
    if (chkImpReporteAuxiliar.marcada() && cmbReporteAuxiliar.ListIndex() < 1)
        return falla(1, cmbReporteAuxiliar.nombre);
    return std::nullopt;
}

} // namespace doctypecfg
