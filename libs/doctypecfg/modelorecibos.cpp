/*
 * Backs the receipt-type properties dialog without its widgets. It fills the lists from fixed
 * texts and from one database query, shows a receipt configuration string in the controls and
 * keeps the enablement rules between the moras block (debit notes) and the descuentos block
 * (credit notes). It also writes the controls back over the string, checks the mandatory values
 * and builds the save record. CargarFormulario picks items by code in the lists, so
 * CargarComboFijos and CargarCombosSQL fill them first. Each note numbering list depends on
 * whether its chosen note type lacks a main account. The constructor's callback answers that, and
 * the list's tag records the answer. The three database reads at the end fall back to a default
 * value on a vb::Error.
 */
#include "modelorecibos.h"

#include "formularios.h"
#include "recursos.h"
#include "valorescfg.h"

#include "db/connection.h"
#include "db/resultset.h"
#include "ui/hourglass.h"
#include "vb/conversion.h"
#include "vb/error.h"

#include <QStringList>

#include <array>

namespace doctypecfg {

namespace {

using R = VALORCFGREC_ENUM;

// Report types from the query's third branch. They send each report to the receipt (0), debit (1)
// or credit (2) print and PDF lists.
constexpr int32_t kReporteRecibo = 8;
constexpr int32_t kReporteDebito = 7;
constexpr int32_t kReporteCredito = 9;
// Code of the third item (text 306) in every numbering list. Validation requires a series for it,
// and the save carries numbering data only with it.
constexpr int32_t kAutomatica = 3;

// Reads a field of a receipt configuration string as text, using the receipt reader and the
// index's field number.
QString leer(const QString &valores, R indice)
{
    return vb::CStr(LeerValorCFGRecibo(valores, campo(indice)));
}

// Judges the text with vb::IsNumeric through a Variant, the same test used everywhere this file
// checks stored text.
bool numerico(const QString &texto)
{
    return vb::IsNumeric(vb::Variant(texto));
}

int32_t entero(double valor)
{
    return vb::CLng(vb::Variant(valor));
}

// The account id is read from the tag, never from the shown text. CargarFormulario sets the tag
// only when the account has display text.
int32_t cuentaDe(const CajaPlana &caja)
{
    return entero(ValorNumerico(caja.tag));
}

// Sets a check box from a stored value and runs its click rule even when it keeps its value,
// as the load does.
void marcar(CasillaPlana &casilla, bool marcada)
{
    if (casilla.marcada() == marcada)
        casilla.pulsar();
    else
        casilla.setMarcada(marcada);
}

// A report chosen: a selection before the last item, which is "(No imprimir)".
bool reporteElegido(const ListaPlana &lista)
{
    // Example: three reports plus the closing item make ListCount 4. Indexes 0 to 2 count as
    // chosen; index 3 and -1 do not.
    return lista.ListIndex() >= 0 && lista.ListIndex() < lista.ListCount() - 1;
}

// Stored form of an article. For example, id 120 with variety 3 gives "120:3". An emptied box
// gives "0:0", because textoCambiado zeroes both.
QString articulo(const ArticuloPlano &a)
{
    return QString::number(a.id) + u':' + QString::number(a.variedad);
}

// Reverse of articulo. Only a value with exactly one colon reaches the caller's cargar; "120:3"
// calls cargar(caja, 120, 3). An empty field or a missing callback leaves the box as it is.
void cargarArticuloDe(const QString &valor, ArticuloPlano &caja,
                      const std::function<void(ArticuloPlano &, int32_t, int16_t)> &cargar)
{
    const QStringList partes = valor.split(u':');
    if (partes.size() == 2 && cargar)
        cargar(caja, entero(ValorNumerico(partes.at(0))),
               static_cast<int16_t>(entero(ValorNumerico(partes.at(1)))));
}

} // namespace

// Typing in an article box drops the picked article. A nonzero tag goes back to "0", so
// ValidarArticulo treats the next positive id as a new pick.
void ArticuloPlano::textoCambiado(const QString &nuevo)
{
    texto = nuevo;
    id = 0;
    variedad = 0;
    if (ValorNumerico(tag) != 0)
        tag = QStringLiteral("0");
}

// With a null sinCuentaPrincipal, reglaTipoNota treats every note type as lacking a main account.
ModeloPropsRecibos::ModeloPropsRecibos(std::function<bool(int32_t)> sinCuentaPrincipal)
    : m_sinCuentaPrincipal(std::move(sinCuentaPrincipal))
{
    conectarReglas();
    // The note numbering lists start disabled. Afterwards only reglaMoras, reglaDescuentos and
    // reglaTipoNota set them, and only with the block's box checked and a tag of "1".
    cmbNumeracionNDe.habilitado = false;
    cmbNumeracionNCr.habilitado = false;
}

// CargarFormulario reaches these click rules through marcar, so the enablement after a load comes
// from them.
void ModeloPropsRecibos::conectarReglas()
{
    chkMoras.alPulsar = [this] { reglaMoras(); };
    chkHacerDescuento.alPulsar = [this] { reglaDescuentos(); };
    chkGuardarPDF.alPulsar
        = [this] { ReglaGuardarPDF(chkGuardarPDF, txtPDFGuardarEn, cmbPDFMail); };
    cmbMoraTipoDoc.alElegir = [this] { reglaTipoNota(cmbMoraTipoDoc, cmbNumeracionNDe, chkMoras); };
    cmbDtoTipoDoc.alElegir
        = [this] { reglaTipoNota(cmbDtoTipoDoc, cmbNumeracionNCr, chkHacerDescuento); };
    cmbIMPReporteREC.alElegir = [this] { reglaReporte(cmbIMPReporteREC, txtViasRec); };
    cmbIMPReporteNDe.alElegir = [this] { reglaReporte(cmbIMPReporteNDe, txtViasNDe); };
    cmbIMPReporteNCr.alElegir = [this] { reglaReporte(cmbIMPReporteNCr, txtViasNCr); };
}

// The numbering list also needs tag "1", set by reglaTipoNota. While the chosen debit type has its
// own main account, the list stays disabled even with moras on.
void ModeloPropsRecibos::reglaMoras()
{
    const bool on = chkMoras.marcada();
    for (ListaPlana *l : {&cmbMoraTipoDoc, &cmbRedondearA, &cmbIMPReporteNDe, &cmbPDFReporteNDe})
        l->habilitado = on;
    txtMoraCuenta.habilitado = on;
    txtArticuloMoras.habilitado = on;
    txtViasNDe.habilitado = on;
    cmbNumeracionNDe.habilitado = on && ValorNumerico(cmbNumeracionNDe.tag) == 1;
}

// Mirrors reglaMoras for the credit-note controls. It has no rounding list.
void ModeloPropsRecibos::reglaDescuentos()
{
    const bool on = chkHacerDescuento.marcada();
    for (ListaPlana *l : {&cmbDtoTipoDoc, &cmbIMPReporteNCr, &cmbPDFReporteNCr})
        l->habilitado = on;
    txtDtoCuenta.habilitado = on;
    txtArticuloDtos.habilitado = on;
    txtViasNCr.habilitado = on;
    cmbNumeracionNCr.habilitado = on && ValorNumerico(cmbNumeracionNCr.tag) == 1;
}

// Records in the numbering list's tag whether the chosen type lacks a main account: "1" if it
// lacks one, "0" if it has one. The block rules read this tag later. Example: a type with a main
// account gives tag "0" and a disabled list, whatever the block's box.
void ModeloPropsRecibos::reglaTipoNota(ListaPlana &tipo, ListaPlana &numeracion,
                                       const CasillaPlana &bloque)
{
    if (!tipo.haySeleccion())
        return;
    const bool sinCuenta = !m_sinCuentaPrincipal || m_sinCuentaPrincipal(tipo.codigo());
    numeracion.tag = sinCuenta ? QStringLiteral("1") : QStringLiteral("0");
    numeracion.habilitado = bloque.marcada() && sinCuenta;
}

// Example: copies "0" or empty with a real report become "1". Any copies are emptied when the
// closing item (code 0, added last by CargarCombosSQL) is chosen.
void ModeloPropsRecibos::reglaReporte(const ListaPlana &reporte, CajaPlana &vias)
{
    if (!reporte.haySeleccion())
        return;
    if (ValorNumerico(vias.texto) <= 0)
        vias.texto = QStringLiteral("1");
    if (reporte.codigo() == 0)
        vias.texto.clear();
}

void ModeloPropsRecibos::CargarComboFijos()
{
    // Text numbers pair with item codes: 301 to 303 give dates 1 to 3. Each numbering list gets
    // codes 1, 2 and kAutomatica.
    LlenarConTextos(cmbTipoFecha, {{301, 1}, {302, 2}, {303, 3}});
    for (ListaPlana *l : {&cmbNumeracionRec, &cmbNumeracionNDe, &cmbNumeracionNCr})
        LlenarConTextos(*l, {{304, 1}, {305, 2}, {306, kAutomatica}});
    LlenarPasosRedondeo(cmbRedondearA);
    LlenarEnvioPDF(cmbPDFMail);
}

// One UNION query, ordered by text, feeds every database list. Its Tipo column routes each row: 2
// to quote types, 3 to reports split by RepTipo, 4 to the company's document types split by
// classification.
void ModeloPropsRecibos::CargarCombosSQL(db::Connection &conexion, int16_t empresa)
{
    // Shows the wait cursor until the function leaves, including when a vb::Error is thrown.
    ui::HourglassCursor reloj;
    ListaPlana *impresion[] = {&cmbIMPReporteREC, &cmbIMPReporteNDe, &cmbIMPReporteNCr};
    ListaPlana *pdf[] = {&cmbPDFReporteRec, &cmbPDFReporteNDe, &cmbPDFReporteNCr};
    // These lists are cleared first, so a repeated call does not duplicate their items.
    cmbTipoCotizacion.Clear();
    for (ListaPlana *l : impresion)
        l->Clear();
    for (ListaPlana *l : pdf)
        l->Clear();
    // The company id is the only bound parameter, used by the TCoIDEmpresa condition.
    const vb::Variant idEmpresa{int32_t(empresa)};
    auto rs = conexion.openResultset(
        QStringLiteral(
            "Select 1 as Tipo, MonID as ID, MonSimbolo as Texto, 0 as Valor1 From genMonedas "
            "Where MonTipo = 1 UNION ALL "
            "Select 2 as Tipo, TCMCodigo as ID, TCMNombre as Texto, 0 as Valor1 "
            "From genTipoCotizacionMoneda UNION ALL "
            "Select 3 as Tipo, Reportes.RepID as ID, Reportes.RepNombre as Texto, RepTipo as Valor1 "
            "From Reportes INNER JOIN ReportesCFG ON Reportes.RepConfiguracion = ReportesCFG.RepID "
            "Where RepTipo IN (8,7,9) UNION ALL "
            "Select 4 as Tipo, TCoCodigo as ID, TCoNombre as Texto, TCoClasificacion as Valor1 "
            "From cceTipoComprobante Where TCoIDEmpresa = ? And TCoClasificacion IN (7,9) "
            "ORDER BY Texto"),
        db::CursorType::ForwardOnly, db::LockType::ReadOnly, {&idEmpresa, 1});
    for (; !rs->eof(); rs->moveNext()) {
        const int32_t tipo = vb::CLng(rs->value(QStringLiteral("Tipo")));
        const int32_t id = vb::CLng(rs->value(QStringLiteral("ID")));
        const vb::Variant t = rs->value(QStringLiteral("Texto"));
        // A null name becomes empty item text instead of going through CStr.
        const QString texto = t.isNull() ? QString() : vb::CStr(t);
        const int32_t valor = vb::CLng(rs->value(QStringLiteral("Valor1")));
        if (tipo == 2) {
            cmbTipoCotizacion.AddItemData(texto, id);
        } else if (tipo == 3) {
            // Example: a row with RepTipo 7 goes to index 1, the debit print and PDF lists. The -1
            // branch only guards values outside the three constants.
            const int lado = valor == kReporteRecibo    ? 0
                             : valor == kReporteDebito  ? 1
                             : valor == kReporteCredito ? 2
                                                        : -1;
            if (lado >= 0) {
                impresion[lado]->AddItemData(texto, id);
                pdf[lado]->AddItemData(texto, id);
            }
        } else if (tipo == 4) {
            // Classification 7 feeds the moras note types and 9 feeds the discount note types;
            // other values are ignored.
            if (valor == 7)
                cmbMoraTipoDoc.AddItemData(texto, id);
            else if (valor == 9)
                cmbDtoTipoDoc.AddItemData(texto, id);
        }
    }
    rs->close();
    // The closing items are added after every row with code 0, so they stay last. reporteElegido
    // and reglaReporte rely on that position.
    for (ListaPlana *l : impresion)
        l->AddItemData(TextoRecurso(532), 0);
    for (ListaPlana *l : pdf)
        l->AddItemData(TextoRecurso(533), 0);
}

// Order: cobra, NCR and NDE accounts, the same fields CargarFormulario looks up. The caller turns
// these ids into the cuentas map.
std::vector<int32_t> ModeloPropsRecibos::CuentasDe(const QString &valores)
{
    std::vector<int32_t> ids;
    for (const R indice : {R::COM_CtaCobra, R::NCR_Cuenta, R::NDE_Cuenta})
        ids.push_back(entero(ValorNumerico(leer(valores, indice))));
    return ids;
}

// numeracionNDe and numeracionNCr are the note types' own numbering modes. Each replaces the
// default when nonzero.
void ModeloPropsRecibos::CargarFormulario(
    const QString &valores, uint8_t numeracionNDe, uint8_t numeracionNCr,
    const std::map<int32_t, QString> &cuentas,
    const std::function<void(ArticuloPlano &, int32_t, int16_t)> &cargarArticulo)
{
    auto val = [&valores](R indice) { return ValorNumerico(leer(valores, indice)); };
    // Every numbering list starts at code 1, so a string without a stored mode still shows one.
    for (ListaPlana *l : {&cmbNumeracionRec, &cmbNumeracionNDe, &cmbNumeracionNCr})
        l->elegirCodigo(1);

    const std::pair<R, CajaPlana *> cajas[] = {
        {R::COM_CtaCobra, &txtCtaPagaCobra},
        {R::NCR_Cuenta, &txtDtoCuenta},
        {R::NDE_Cuenta, &txtMoraCuenta}};
    // Text is set only for a nonzero id found in cuentas. The tag is set only when that text is
    // not blank. An account without display text keeps its tag, so it can still fail the account
    // check in ValidarObligatorios.
    for (const auto &[indice, caja] : cajas) {
        const auto cuenta = cuentas.find(entero(val(indice)));
        if (cuenta != cuentas.end() && cuenta->first != 0) {
            caja->texto = cuenta->second;
            if (!cuenta->second.trimmed().isEmpty())
                caja->tag = QString::number(cuenta->first);
        }
    }

    if (const QString c = leer(valores, R::GEN_TipoCotizacion); numerico(c))
        cmbTipoCotizacion.elegirCodigo(entero(ValorNumerico(c)));
    if (const QString f = leer(valores, R::GEN_TipoFechaCotizacion); numerico(f))
        cmbTipoFecha.elegirCodigo(entero(ValorNumerico(f)));

    // Moras is on when the stored debit type is above 0. AplicarCambios writes -1 there when moras
    // is off.
    marcar(chkMoras, val(R::NDE_TipoDocumento) > 0);
    if (chkMoras.marcada()) {
        if (const QString t = leer(valores, R::NDE_TipoDocumento); numerico(t))
            cmbMoraTipoDoc.elegirCodigo(entero(ValorNumerico(t)));
        cargarArticuloDe(leer(valores, R::NDE_ArticuloMora), txtArticuloMoras, cargarArticulo);
        const QString redondeo = leer(valores, R::GEN_Redondear);
        // AplicarCambios stores an empty field for index 0, so an empty field maps back to index 0
        // here. Any other value picks the item with that text.
        cmbRedondearA.setListIndex(redondeo.isEmpty() ? 0 : cmbRedondearA.FindItem(redondeo));
    }
    // The discount account, not the note type, tells whether discounts are on.
    marcar(chkHacerDescuento, val(R::NCR_Cuenta) > 0);
    if (chkHacerDescuento.marcada()) {
        if (const QString t = leer(valores, R::NCR_TipoDocumento); numerico(t))
            cmbDtoTipoDoc.elegirCodigo(entero(ValorNumerico(t)));
        cargarArticuloDe(leer(valores, R::NCR_ArticuloDescuento), txtArticuloDtos,
                         cargarArticulo);
    }
    marcar(chkPedirCobrador, val(R::Com_PedirCobrador) > 0);
    marcar(chkImprimirComprobante, val(R::Com_ImprimirAlGrabar) > 0);

    // Selects the stored report. Copies are loaded only when a report above 0 is stored and the
    // copies field is numeric; otherwise the box keeps its text.
    auto reporte = [&](ListaPlana &lista, CajaPlana &vias, R indice, R copias) {
        lista.elegirCodigo(entero(val(indice)));
        if (val(indice) > 0 && numerico(leer(valores, copias)))
            vias.texto = leer(valores, copias);
    };
    reporte(cmbIMPReporteREC, txtViasRec, R::Com_Reporte, R::COM_ReporteQVias);
    // Note reports load only with their block on, so a block that is off keeps the lists' prior
    // selection.
    if (chkMoras.marcada())
        reporte(cmbIMPReporteNDe, txtViasNDe, R::NDE_Reporte, R::NDE_ReporteQVias);
    if (chkHacerDescuento.marcada())
        reporte(cmbIMPReporteNCr, txtViasNCr, R::NCR_Reporte, R::NCR_ReporteQVias);

    marcar(chkGuardarPDF, val(R::Com_ExportarAlGrabar) > 0);
    cmbPDFReporteRec.elegirCodigo(entero(val(R::COM_ReportePDF)));
    if (chkMoras.marcada())
        cmbPDFReporteNDe.elegirCodigo(entero(val(R::NDE_ReportePDF)));
    if (chkHacerDescuento.marcada())
        cmbPDFReporteNCr.elegirCodigo(entero(val(R::NCR_ReportePDF)));
    // Folder and mail choice are read only with PDF saving on, matching AplicarCambios, which
    // clears them otherwise.
    if (chkGuardarPDF.marcada()) {
        txtPDFGuardarEn.texto = leer(valores, R::GEN_UbicacionPDFS);
        if (const QString m = leer(valores, R::GEN_EnviarPDFMail); numerico(m))
            cmbPDFMail.elegirCodigo(entero(ValorNumerico(m)));
    }

    // Only the receipt mode comes from the string; the note modes come from the parameters just
    // below.
    if (const QString n = leer(valores, R::COM_ModalidadNumeracion); numerico(n))
        cmbNumeracionRec.elegirCodigo(entero(ValorNumerico(n)));
    if (numeracionNCr != 0)
        cmbNumeracionNCr.elegirCodigo(numeracionNCr);
    if (numeracionNDe != 0)
        cmbNumeracionNDe.elegirCodigo(numeracionNDe);

    // Read as document-type fields: a missing field is clear, an empty string takes the
    // document-type defaults of those positions.
    auto uno = [&valores](R indice) {
        const vb::Variant v = LeerValorCFG(valores, campo(indice));
        // Example: field "1" checks the box, while "0", "2" or an empty Variant leaves it clear.
        return !v.isEmpty() && ValorNumerico(vb::CStr(v)) == 1;
    };
    marcar(chkCajonDinero, uno(R::GEN_AbrirCajon));
    marcar(chkMostrarFrmCambio, uno(R::GEN_MostrarFrmCambio));
}

// Writes over `original`, so fields the dialog does not own survive. A block that is off writes -1
// in its type and account fields. receta always goes to NDE_Receta, but reaches NCR_Receta only
// with discounts on.
QString ModeloPropsRecibos::AplicarCambios(const QString &original, int32_t receta) const
{
    QString v = original;
    auto poner = [&v](R indice, const vb::Variant &valor) {
        v = ValorCFG2SET(v, campo(indice), valor);
    };
    // Copies are written as the number's text in QString::number's default format: 2 gives "2",
    // 2.5 gives "2.5".
    auto numero = [](double n) { return vb::Variant(QString::number(n)); };
    const bool moras = chkMoras.marcada();
    const bool descuentos = chkHacerDescuento.marcada();
    const vb::Variant menosUno{int32_t(-1)};

    poner(R::GEN_TipoCotizacion, cmbTipoCotizacion.codigo());
    poner(R::GEN_TipoFechaCotizacion, cmbTipoFecha.codigo());
    poner(R::COM_CtaCobra, cuentaDe(txtCtaPagaCobra));
    poner(R::NDE_TipoDocumento, moras ? vb::Variant(cmbMoraTipoDoc.codigo()) : menosUno);
    poner(R::NDE_Cuenta, moras ? vb::Variant(cuentaDe(txtMoraCuenta)) : menosUno);
    poner(R::NDE_Receta, receta);
    poner(R::NDE_ArticuloMora, articulo(txtArticuloMoras));
    // Index 0 stores an empty field, which CargarFormulario reads back as index 0.
    poner(R::GEN_Redondear, cmbRedondearA.ListIndex() > 0 ? cmbRedondearA.Text() : QString());
    poner(R::NCR_TipoDocumento, descuentos ? vb::Variant(cmbDtoTipoDoc.codigo()) : menosUno);
    poner(R::NCR_Cuenta, descuentos ? vb::Variant(cuentaDe(txtDtoCuenta)) : menosUno);
    poner(R::NCR_Receta, descuentos ? vb::Variant(receta) : menosUno);
    poner(R::NCR_ArticuloDescuento, articulo(txtArticuloDtos));
    poner(R::Com_PedirCobrador, chkPedirCobrador.valor());
    poner(R::Com_ImprimirAlGrabar, chkImprimirComprobante.valor());

    // A report counts only when selected and, for notes, when its list is enabled; otherwise it
    // writes -1 and 0 copies. Example: an NDe report chosen with moras off writes NDE_Reporte -1
    // and NDE_ReporteQVias 0.
    auto reporte = [&](const ListaPlana &lista, const CajaPlana &vias, R indice, R copias,
                       bool usable) {
        const bool elegido = lista.haySeleccion() && usable;
        poner(indice, elegido ? vb::Variant(lista.codigo()) : menosUno);
        poner(copias, elegido ? numero(ValorNumerico(vias.texto)) : vb::Variant(int32_t(0)));
    };
    reporte(cmbIMPReporteREC, txtViasRec, R::Com_Reporte, R::COM_ReporteQVias, true);
    reporte(cmbIMPReporteNDe, txtViasNDe, R::NDE_Reporte, R::NDE_ReporteQVias,
            cmbIMPReporteNDe.habilitado);
    reporte(cmbIMPReporteNCr, txtViasNCr, R::NCR_Reporte, R::NCR_ReporteQVias,
            cmbIMPReporteNCr.habilitado);
    poner(R::Com_ExportarAlGrabar, chkGuardarPDF.valor());
    auto pdf = [&](const ListaPlana &lista, R indice, bool usable) {
        poner(indice, lista.haySeleccion() && usable ? vb::Variant(lista.codigo()) : menosUno);
    };
    pdf(cmbPDFReporteRec, R::COM_ReportePDF, true);
    pdf(cmbPDFReporteNDe, R::NDE_ReportePDF, cmbPDFReporteNDe.habilitado);
    pdf(cmbPDFReporteNCr, R::NCR_ReportePDF, cmbPDFReporteNCr.habilitado);
    const bool guardarPdf = chkGuardarPDF.marcada();
    // With PDF saving off, the folder is stored empty and the mail choice as -1, whatever the
    // controls hold.
    poner(R::GEN_UbicacionPDFS, guardarPdf ? txtPDFGuardarEn.texto.trimmed() : QString());
    poner(R::GEN_EnviarPDFMail, guardarPdf ? vb::Variant(cmbPDFMail.codigo()) : menosUno);
    poner(R::COM_ModalidadNumeracion, cmbNumeracionRec.codigo());
    poner(R::GEN_AbrirCajon, chkCajonDinero.valor());
    poner(R::GEN_MostrarFrmCambio, chkMostrarFrmCambio.valor());
    return v;
}

// Returns the first failing check with its tab (0 general, 1 printing) and control name. The
// folder check alone returns false in the third field. That check is also the only one that
// changes a control, when it adds a trailing slash to the folder.
std::optional<FalloRecibo>
ModeloPropsRecibos::ValidarObligatorios(const SeriesRecibo &series,
                                        const std::function<bool(const QString &)> &existeCarpeta,
                                        const std::function<bool()> &mantener)
{
    auto falla = [](int tab, const QString &control) { return FalloRecibo{tab, control, true}; };
    auto sinCuenta = [](const CajaPlana &c) { return ValorNumerico(c.tag) <= 0; };
    auto sinVias = [](const CajaPlana &c) { return ValorNumerico(c.texto) <= 0; };
    const bool moras = chkMoras.marcada();
    const bool imprimir = chkImprimirComprobante.marcada();
    const bool pdf = chkGuardarPDF.marcada();

    if (sinCuenta(txtCtaPagaCobra))
        return falla(0, txtCtaPagaCobra.nombre);
    if (moras && !cmbMoraTipoDoc.haySeleccion())
        return falla(0, cmbMoraTipoDoc.nombre);
    if (moras && sinCuenta(txtMoraCuenta))
        return falla(0, txtMoraCuenta.nombre);
    if (moras && txtArticuloMoras.id == 0)
        return falla(0, txtArticuloMoras.nombre);
    if (!cmbTipoCotizacion.haySeleccion())
        return falla(0, cmbTipoCotizacion.nombre);
    if (!cmbTipoFecha.haySeleccion())
        return falla(0, cmbTipoFecha.nombre);
    // The discount checks go by enablement, which reglaDescuentos ties to chkHacerDescuento.
    if (cmbDtoTipoDoc.habilitado && !cmbDtoTipoDoc.haySeleccion())
        return falla(0, cmbDtoTipoDoc.nombre);
    if (txtDtoCuenta.habilitado && sinCuenta(txtDtoCuenta))
        return falla(0, txtDtoCuenta.nombre);
    if (txtArticuloDtos.habilitado && txtArticuloDtos.id == 0)
        return falla(0, txtArticuloDtos.nombre);
    if (imprimir && !cmbIMPReporteREC.haySeleccion())
        return falla(1, cmbIMPReporteREC.nombre);
    // Copies are required only for a real report, not for the closing item.
    if (reporteElegido(cmbIMPReporteREC) && sinVias(txtViasRec))
        return falla(1, txtViasRec.nombre);
    const std::pair<const ListaPlana *, const CajaPlana *> notas[]
        = {{&cmbIMPReporteNDe, &txtViasNDe}, {&cmbIMPReporteNCr, &txtViasNCr}};
    for (const auto &[reporte, vias] : notas) {
        if (imprimir && reporte->habilitado && !reporte->haySeleccion())
            return falla(1, reporte->nombre);
        if (reporte->habilitado && reporteElegido(*reporte) && sinVias(*vias))
            return falla(1, vias->nombre);
    }
    if (pdf && !cmbPDFReporteRec.haySeleccion())
        return falla(1, cmbPDFReporteRec.nombre);
    for (const ListaPlana *l : {&cmbPDFReporteNDe, &cmbPDFReporteNCr})
        if (pdf && l->habilitado && !l->haySeleccion())
            return falla(1, l->nombre);

    // An enabled numbering list needs a mode, and the automatic mode also needs a series from
    // `series`. Note lists left disabled by reglaTipoNota are skipped.
    const std::pair<const ListaPlana *, const QString *> numeraciones[]
        = {{&cmbNumeracionRec, &series.recibo},
           {&cmbNumeracionNDe, &series.debito},
           {&cmbNumeracionNCr, &series.credito}};
    for (const auto &[lista, serie] : numeraciones)
        if (lista->habilitado
            && (!lista->haySeleccion() || (lista->codigo() == kAutomatica && serie->isEmpty())))
            return falla(1, lista->nombre);

    // Example: "C:\pdf" becomes "C:\pdf/". A folder ending in either slash keeps its text, and an
    // empty folder skips both steps.
    if (pdf) {
        const QString carpeta = txtPDFGuardarEn.texto.trimmed();
        if (!carpeta.isEmpty() && !txtPDFGuardarEn.texto.endsWith(u'\\')
            && !txtPDFGuardarEn.texto.endsWith(u'/'))
            txtPDFGuardarEn.texto = carpeta + u'/';
        // A stored configuration without a mail choice counts as "No enviar".
        if (cmbPDFMail.codigo() == 0 && !carpeta.isEmpty()
            && !existeCarpeta(txtPDFGuardarEn.texto) && !mantener())
            return FalloRecibo{1, txtPDFGuardarEn.nombre, false};
    }
    return std::nullopt;
}

// Numbering data goes out only when that numbering was changed and its mode is automatic. The nota
// lambda also writes the chosen mode into datos.NDENumeracion or NCRNumeracion, which is why datos
// is not const.
GuardadoRecibo ModeloPropsRecibos::ArmarGuardado(DatosPropsRecibos &datos) const
{
    GuardadoRecibo g;
    g.tipo = datos.DocCodigo;
    g.sucursal = datos.IDSucursal;
    g.valores = datos.ValoresCFG;
    if (cambioNumeracionRec && cmbNumeracionRec.codigo() == kAutomatica)
        g.numeracion = NumeracionGuardada{datos.DOCSerie, datos.DOCNumero, datos.DOCNumeroTope};
    auto nota = [](const ListaPlana &tipo, const ListaPlana &numeracion, bool cambio,
                   uint8_t &modo, const NumeracionGuardada &actual) {
        std::optional<NotaGuardada> n;
        // A note type configured with its own main account keeps its own numbering.
        if (!tipo.haySeleccion() || !tipo.habilitado || !numeracion.habilitado)
            return n;
        // The mode goes both into the returned note and into datos through `modo`.
        modo = static_cast<uint8_t>(numeracion.codigo());
        n = NotaGuardada{tipo.codigo(), modo, std::nullopt};
        if (cambio && numeracion.codigo() == kAutomatica)
            n->numeracion = actual;
        return n;
    };
    g.debito = nota(cmbMoraTipoDoc, cmbNumeracionNDe, cambioNumeracionNDe, datos.NDENumeracion,
                    {datos.NDESerie, datos.NDENumero, datos.NDENumeroTope});
    g.credito = nota(cmbDtoTipoDoc, cmbNumeracionNCr, cambioNumeracionNCr, datos.NCRNumeracion,
                     {datos.NCRSerie, datos.NCRNumero, datos.NCRNumeroTope});
    return g;
}

// The tag holds the last accepted id. A new positive id is accepted once: avisar is called when
// mueveStock says the article moves stock, and the id goes into the tag. Example: tag "0" and id
// 120 give Aceptado and tag "120". A repeat gives Avanzar when moverFoco, otherwise Nada.
ChequeoArticulo ModeloPropsRecibos::ValidarArticulo(ArticuloPlano &a, bool moverFoco,
                                                    const std::function<bool(int32_t)> &mueveStock,
                                                    const std::function<void()> &avisar)
{
    if (a.id <= 0)
        return ChequeoArticulo::Nada;
    if (a.id != entero(ValorNumerico(a.tag))) {
        if (mueveStock && mueveStock(a.id) && avisar)
            avisar();
        a.tag = QString::number(a.id);
        return ChequeoArticulo::Aceptado;
    }
    return moverFoco ? ChequeoArticulo::Avanzar : ChequeoArticulo::Nada;
}

// Uses the same IsNumeric test that the load applies to stored copies.
bool ModeloPropsRecibos::ViasNumericas(const CajaPlana &vias)
{
    return numerico(vias.texto);
}

// Returns true when the type has no stored row, when its Com_CtaPrincipal field is not above 0, or
// when the query fails.
bool TipoSinCuentaPrincipal(db::Connection &conexion, int32_t sucursal, int32_t tipo)
{
    try {
        ui::HourglassCursor reloj;
        const std::array<vb::Variant, 2> claves{vb::Variant(sucursal), vb::Variant(tipo)};
        auto rs = conexion.openResultset(
            QStringLiteral("Select TCVValoresCFG From TipoComprobanteValores "
                           "Where TCVSucursal = ? And TCVTipoComprobante = ?"),
            db::CursorType::ForwardOnly, db::LockType::ReadOnly, claves);
        if (rs->eof())
            return true;
        const vb::Variant v = rs->value(0);
        const QString valores = v.isNull() ? QString() : vb::CStr(v);
        return !(ValorNumerico(ValorCFG2(valores, Com_CtaPrincipal)) > 0);
    } catch (const vb::Error &) {
        return true;
    }
}

// Reads the defRecetaImpuesto parameter. A missing row, a null value or a failed query gives 0.
int32_t LeerRecetaImpuesto(db::Connection &conexion)
{
    try {
        ui::HourglassCursor reloj;
        auto rs = conexion.openResultset(QStringLiteral(
            "Select ParValor From genParametros Where ParNombre = 'defRecetaImpuesto'"));
        if (rs->eof() || rs->value(0).isNull())
            return 0;
        return vb::CLng(rs->value(0));
    } catch (const vb::Error &) {
        return 0;
    }
}

// Returns false for an unknown article, a null flag or a failed query.
bool ArticuloMueveStock(db::Connection &conexion, int32_t articulo)
{
    try {
        ui::HourglassCursor reloj;
        const vb::Variant id{articulo};
        auto rs = conexion.openResultset(
            QStringLiteral("Select TArMueveStock From (Articulo Inner Join TipoArticulo On "
                           "TipoArticulo.TArID = Articulo.ArtTipo) Where ArtID = ?"),
            db::CursorType::ForwardOnly, db::LockType::ReadOnly, {&id, 1});
        // A bit column: stored 1 reads as True.
        return !rs->eof() && !rs->value(0).isNull() && vb::CBool(rs->value(0));
    } catch (const vb::Error &) {
        return false;
    }
}

// Wraps the account-type condition in the filter tags. Classes 1 and 2 each restrict CueTipo; any
// other class gives an empty condition.
QString FiltroCuentasRecibo(uint8_t clase)
{
    QString condicion;
    if (clase == 1)
        condicion = QStringLiteral("And CueTipo IN(29,30,31,32,47,91)");
    else if (clase == 2)
        condicion = QStringLiteral("And CueTipo IN(33,34,35,36,37,38,39,40,48,92)");
    return QStringLiteral("<filtro>") + condicion + QStringLiteral("</filtro>");
}

} // namespace doctypecfg
