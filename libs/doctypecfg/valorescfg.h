#pragma once

#include "vb/variant.h"

#include <QString>

#include <cstdint>

// The packed configuration string of a document or receipt type in a branch
// (TipoComprobanteValores.TCVValoresCFG): fields joined by "|", addressed by position only,
// with no quoting, so a value can never hold a "|".
namespace doctypecfg {

// The fields of a document type's string.
enum VALORCFG_ENUM : int32_t {
    Com_CtaPrincipal = 0,
    Com_CtaPagaCobra = 1,
    Com_CambiarCtaPagaCobra = 2,
    Com_CtaRedondeo = 3,
    Com_CtaDescuento = 4,
    Com_Moneda = 5,
    Com_TipoCotizacion = 6,
    Com_TipoDocumentoMoverStock = 7,
    Com_EstadoMercaderia = 8,
    Com_Reporte = 9,
    Gen_ClaComArticulos = 10,
    Gen_ClaComContactos = 11,
    Com_TipoFechaCotizacion = 12,
    Com_MueveStockMomento = 13,
    Com_CambiarEdoMercaderia = 14,
    Com_ImprimirComprobante = 15,
    COM_ReporteQVias = 16,
    COM_ModalidadNumeracion = 17,
    Ent_MostrarInformacion = 18,
    Ent_BuscarPor = 19,
    Ent_ModificarNombre = 20,
    Ent_MostrarDireccion = 21,
    Ent_ModificarDireccion = 22,
    Ent_MostrarRUC = 23,
    Ent_ModificarRUC = 24,
    Ent_MostrarInfoQReng = 25,
    Ent_UltimosCompIngresados = 26,
    Art_IngresarQ = 27,
    Art_SaltearCampoQ = 28,
    Art_ValorPorDefecto1 = 29,
    Art_IngesarComentario = 30,
    Art_PrecioUnitario = 31,
    Art_Descuento = 32,
    Art_Subtotal = 33,
    Art_AccesYSustit = 34,
    Art_AutorizacionUsuario = 35,
    Com_RedondearA = 36,
    Com_PedirVendedor = 37,
    Com_PDFReporte = 38,
    Com_PDFGuardarEn = 39,
    Com_EnviarPDFMail = 40,
    Com_ConformesImprimir = 41,
    Com_ConformesReporte = 42,
    Art_NotificarStock = 43,
    Art_MostrarUnidadesLote = 44,
    Com_CobrarCuotasCon = 45,
    Com_CtaPagaCobraTipoControl = 46,
    Com_CuentaCuota1 = 47,
    Com_CuentaCuota1Cambiar = 48,
    Com_CuentaCuota1TipoControl = 49,
    Com_ExportarAlGrabar = 50,
    Com_UsuarioAutoriza = 51,
    Com_QRenglones = 52,
    Com_BackColor = 53,
    Com_ImprimirAuxiliar = 54,
    Com_ReporteAuxiliar = 55,
    Ent_ValidarContacto = 56,
    Ent_ValidarAlGrabar = 57,
    Art_FormatoListaAyuda = 58,
    Ultimo = 58, // a second name of field 58, not the last field
    Com_AbrirCajon = 59,
    Com_EjecutarCodigo = 60,
    COM_VauchersQVias = 61,
    Art_MostrarImagen = 62,
    Com_HabilitarFecha = 63,
    Com_HabilitarMoneda = 64,
    Com_HabilitarTC = 65,
    Com_HabilitarTComp = 66,
    Com_PedirComentario = 67,
    Com_MostrarFrmCambio = 68,
    Com_ModificarArticulos = 69,
};

// The fields of a receipt type's string; position 0 is always empty. Scoped, since several
// members share their name with a document-type field of another position.
enum class VALORCFGREC_ENUM : int32_t {
    GEN_UbicacionPDFS = 1,
    GEN_EnviarPDFMail = 2,
    GEN_TipoCotizacion = 3,
    GEN_TipoFechaCotizacion = 4,
    COM_CtaCobra = 5,
    COM_CtaCobraCambiar = 6,
    COM_CtaCobraTipoControl = 7,
    COM_ModalidadNumeracion = 8,
    Com_Reporte = 9,
    COM_ReporteQVias = 10,
    COM_ReportePDF = 11,
    NDE_TipoDocumento = 12,
    NDE_Receta = 13,
    NDE_Cuenta = 14,
    NDE_Reporte = 15,
    NDE_ReporteQVias = 16,
    NDE_ReportePDF = 17,
    NCR_TipoDocumento = 18,
    NCR_Receta = 19,
    NCR_Cuenta = 20,
    NCR_Reporte = 21,
    NCR_ReporteQVias = 22,
    NCR_ReportePDF = 23,
    GEN_Redondear = 24,
    Com_ImprimirAlGrabar = 25,
    Com_ExportarAlGrabar = 26,
    NDE_ArticuloMora = 27,
    NCR_ArticuloDescuento = 28,
    Com_PedirCobrador = 29,
    GEN_AbrirCajon = 30,
    GEN_MostrarFrmCambio = 31,
};

constexpr int32_t campo(VALORCFGREC_ENUM valor)
{
    return static_cast<int32_t>(valor);
}

// Field `indice` of a document type's string. An empty string answers ValorCFGDefecto; an
// empty or missing field answers -1 (Integer: not set), except the text fields 10, 11, 36 and
// 39, which answer an empty text; any other field answers its text.
vb::Variant LeerValorCFG(const QString &valores, int32_t indice);
// Field `indice` of a receipt type's string as text; empty when empty or missing.
vb::Variant LeerValorCFGRecibo(const QString &valores, int32_t indice);
// The default of a document-type field for a string that is empty altogether: an Integer
// (0, 1, 4 or -1), an empty text, or Empty (fields 47 to 50, 52 to 62, and outside 0 to 66).
vb::Variant ValorCFGDefecto(int32_t indice);
// The string a new document type (false) or receipt type (true) starts from.
QString ValoresCFGDefecto(bool recibo);

// Field `idValor` of any string, as stored, without defaults; empty outside the string.
QString ValorCFG2(const QString &valores, int32_t idValor);
// `valores` with field `idValor` set to the text of `valor`, lengthened with empty fields when
// needed; unchanged for a negative index or a value without a text form (Null).
QString ValorCFG2SET(const QString &valores, int32_t idValor, const vb::Variant &valor);

} // namespace doctypecfg
