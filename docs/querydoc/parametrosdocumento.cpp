/*
 * Reads the document's parameter string into ParametrosDocumento. It first undoes two escapes and
 * then splits the text at "|". The six known names go to their own fields, and every other item
 * with an identifier name becomes a script assignment line.
 */
#include "parametrosdocumento.h"

#include "common/literalscript.h"

#include "vb/conversion.h"
#include "vb/error.h"
#include "vb/variant.h"

namespace querydoc {

namespace {

bool esMarcadorSinLlenar(const QString &item)
{
    // The marker is recognised trimmed and in any case, either as "[prmprm]" or with its brackets
    // escaped as "%5B" and "%5D".
    const QString texto = item.trimmed();
    return texto.compare(QLatin1String("[prmprm]"), Qt::CaseInsensitive) == 0
           || texto.compare(QLatin1String("%5Bprmprm%5D"), Qt::CaseInsensitive) == 0;
}

vb::Variant numero(const QString &texto)
{
    // Val reads the text's leading number, so a value with no number gives 0; CInt or CLng then
    // raise the error when the number doesn't fit.
    return vb::Variant(vb::Val(texto));
}

} // namespace

void LeerParametrosEntrada(const QString &parametros, ParametrosDocumento &valores)
{
    QString texto = parametros;
    texto.replace(QLatin1String("%7C"), QLatin1String("|"));
    texto.replace(QLatin1String("%22"), QLatin1String("\""));
    // Only the request lines are reset, so the named fields keep any value the string does not
    // set.
    valores.lineasPedido.clear();
    for (const QString &item : texto.split(QLatin1Char('|'))) {
        if (item.isEmpty() || esMarcadorSinLlenar(item))
            continue;
        const qsizetype igual = item.indexOf(QLatin1Char('='));
        if (igual < 0)
            throw vb::Error(vb::err::SubscriptOutOfRange);
        const QString nombre = item.left(igual).trimmed();
        const QString clave = nombre.toLower();
        // The name is trimmed but the value is not. For example, "psNombreEmpresa= Acme " stores "
        // Acme " as it stands.
        const QString valor = item.mid(igual + 1);
        if (clave == u"psidqy")
            valores.idQuery = vb::CInt(numero(valor));
        else if (clave == u"psidempresa")
            valores.idEmpresa = vb::CLng(numero(valor));
        else if (clave == u"psnombreempresa")
            valores.nombreEmpresa = valor;
        else if (clave == u"psidusuario")
            valores.idUsuario = vb::CInt(numero(valor));
        else if (clave == u"psckey")
            valores.cKey = valor;
        else if (clave == u"pskeyinit")
            valores.keyInit = valor;
        else if (!item.trimmed().isEmpty() && common::EsIdentificador(nombre))
            valores.lineasPedido << nombre + QStringLiteral(" = ")
                                        + (common::EsLiteralScript(valor)
                                               ? valor.trimmed()
                                               : common::LiteralScript(valor));
    }
}

} // namespace querydoc
