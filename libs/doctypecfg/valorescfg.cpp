/*
 * Reads and writes the fields of the pipe-joined configuration string by position. LeerValorCFG
 * falls back on ValorCFGDefecto for a string that is wholly empty. It also uses ValorCFGDefecto to
 * decide whether a missing field reads as empty text or as -1. The receipt reader and ValorCFG2
 * return the raw text, and ValorCFG2SET splits, pads and rejoins.
 */
#include "valorescfg.h"

#include "vb/conversion.h"
#include "vb/error.h"

#include <QStringList>

namespace doctypecfg {

namespace {

const QChar kSeparador = u'|';

// VB's Split: an empty string has no fields at all.
QStringList campos(const QString &valores)
{
    return valores.isEmpty() ? QStringList() : valores.split(kSeparador);
}

QString campoTexto(const QString &valores, int32_t indice)
{
    const QStringList lista = campos(valores);
    // A negative or past-the-end index gives a null text, e.g. "5|0" at 2.
    return indice >= 0 && indice < lista.size() ? lista.at(indice) : QString();
}

bool esTextoLibre(int32_t indice)
{
    return indice == Gen_ClaComArticulos || indice == Gen_ClaComContactos
           || indice == Com_RedondearA || indice == Com_PDFGuardarEn;
}

} // namespace

vb::Variant ValorCFGDefecto(int32_t indice)
{
    // The checks run in order: out of range, then the four text fields, then the Empty ranges,
    // then the switch. For example, 67 is Empty by the first check and 48 by the third.
    if (indice < 0 || indice > Com_HabilitarTComp)
        return {};
    if (esTextoLibre(indice))
        return QString();
    if ((indice >= Com_CuentaCuota1 && indice <= Com_ExportarAlGrabar)
        || (indice >= Com_QRenglones && indice <= Art_MostrarImagen))
        return {};
    switch (indice) {
    case Com_EstadoMercaderia:
        return int16_t(-1);
    case Ent_BuscarPor:
        return int16_t(4);
    case Com_TipoFechaCotizacion:
    case Com_MueveStockMomento:
    case Com_CambiarEdoMercaderia:
    case COM_ReporteQVias:
    case COM_ModalidadNumeracion:
    case Ent_MostrarInformacion:
    case Ent_MostrarRUC:
    case Ent_ModificarRUC:
    case Ent_MostrarInfoQReng:
    case Ent_UltimosCompIngresados:
    case Art_IngresarQ:
    case Art_ValorPorDefecto1:
    case Art_PrecioUnitario:
    case Art_Subtotal:
    case Art_AccesYSustit:
    case Art_NotificarStock:
    case Com_HabilitarFecha:
    case Com_HabilitarMoneda:
    case Com_HabilitarTC:
    case Com_HabilitarTComp:
        return int16_t(1);
    default:
        return int16_t(0);
    }
}

vb::Variant LeerValorCFG(const QString &valores, int32_t indice)
{
    if (valores.isEmpty())
        return ValorCFGDefecto(indice);
    const QString texto = campoTexto(valores, indice);
    // A missing field with a numeric default reads as -1: "5|0" at 2 has the default Integer 0, so
    // it answers -1. At 10 the default is a text, so it answers an empty text.
    if (texto.isEmpty() && !ValorCFGDefecto(indice).isString())
        return int16_t(-1);
    return texto;
}

vb::Variant LeerValorCFGRecibo(const QString &valores, int32_t indice)
{
    return campoTexto(valores, indice);
}

QString ValoresCFGDefecto(bool recibo)
{
    if (recibo)
        return QStringLiteral("||0|0|1|0|9|0|1|0||0|0||0|0||0|0|0|0|0||0||0|0|0");
    return QStringLiteral("0|0|9|0|0|0|0|0|-1|0|||1|1|0|0||1|1|4|0|1|0|1|0|1|1|1|0|0|1|2|2|1|0|"
                          "0||0|||0|0||0|0|0|0|0|9|0|0|0|0|-1|0|0|0|0|0|0|1|0|1|1|1|1|1|0");
}

QString ValorCFG2(const QString &valores, int32_t idValor)
{
    return campoTexto(valores, idValor);
}

QString ValorCFG2SET(const QString &valores, int32_t idValor, const vb::Variant &valor)
{
    // Far beyond any field list: the string would take gigabytes, so it stays as it was, as it
    // would when the lengthening fails.
    constexpr int32_t kMaximoCampos = 65536;
    if (idValor < 0 || idValor >= kMaximoCampos || valor.isNull())
        return valores;
    QString texto;
    try {
        // CStr may raise for a value that has no text form; the string is then returned unchanged.
        texto = vb::CStr(valor);
    } catch (const vb::Error &) {
        return valores;
    }
    QStringList lista = campos(valores);
    // For example, "0|1|2" at 5 gains fields 3, 4 and 5 before field 5 is set, giving "0|1|2|||X".
    while (lista.size() <= idValor)
        lista << QString();
    lista[idValor] = texto;
    return lista.join(kSeparador);
}

} // namespace doctypecfg
