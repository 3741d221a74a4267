/*
 * Splits the shell's parameter string into a ParametrosGrafica. It undoes three escapes, cuts the
 * text at bars and sends each known key to its typed field. Any other item goes through asignacion
 * and becomes a script line in `extras`. The extras list is emptied on entry and again at each
 * placeholder item, so only the assignments after the last placeholder survive.
 */
#include "parametrosgrafica.h"

#include "common/literalscript.h"

#include "vb/conversion.h"
#include "vb/error.h"
#include "vb/variant.h"

namespace chartdoc {

namespace {

bool esMarcador(const QString &texto)
{
    // Both the encoded and the plain form are checked, anywhere in the item and in any case,
    // because the decoding step below never touches "%5B" or "%5D".
    return texto.contains(QLatin1String("%5Bprmprm%5D"), Qt::CaseInsensitive)
           || texto.contains(QLatin1String("[prmprm]"), Qt::CaseInsensitive);
}

// A numeric parameter: the text must read as a number as a whole (VB's conversion of a text).
vb::Variant numero(const QString &texto)
{
    return vb::Variant(texto);
}

QString asignacion(const QString &item)
{
    // Without an "=" the item yields an empty text, which the caller drops.
    const qsizetype igual = item.indexOf(QLatin1Char('='));
    if (igual < 0)
        return {};
    const QString nombre = item.left(igual).trimmed();
    if (!common::EsIdentificador(nombre))
        return {};
    QString valor = item.mid(igual + 1);
    // The value stops at a second "=": "a=1=2" gives the value "1", so the line becomes "a = 1"
    // when that text counts as a literal.
    const qsizetype otro = valor.indexOf(QLatin1Char('='));
    if (otro >= 0)
        valor.truncate(otro);
    return nombre + QStringLiteral(" = ")
           + (common::EsLiteralScript(valor) ? valor.trimmed() : common::LiteralScript(valor));
}

} // namespace

void CargarParametrosEntrada(const QString &texto, ParametrosGrafica &valores)
{
    valores.extras.clear();
    QString decodificado = texto;
    // Decoding runs before the split, so an encoded bar separates items just like a plain one, and
    // no value can hold a bar.
    decodificado.replace(QLatin1String("%7C"), QLatin1String("|"), Qt::CaseInsensitive);
    decodificado.replace(QLatin1String("%20"), QLatin1String(" "));
    decodificado.replace(QLatin1String("%22"), QLatin1String("\""));

    for (const QString &item : decodificado.split(QLatin1Char('|'))) {
        if (item.trimmed().isEmpty())
            continue;
        const QStringList partes = item.split(QLatin1Char('='));
        const QString clave = partes.first().trimmed().toLower();
        // Called only once a known key has matched, so only known keys without "=" raise. An
        // unknown key without "=" falls through to asignacion and is dropped quietly.
        auto valor = [&]() -> QString {
            if (partes.size() < 2)
                throw vb::Error(vb::err::SubscriptOutOfRange);
            return partes.at(1);
        };
        if (clave == u"psidqy")
            valores.idQuery = vb::CLng(numero(valor()));
        else if (clave == u"psidempresa")
            valores.idEmpresa = vb::CLng(numero(valor()));
        else if (clave == u"psnombreempresa")
            valores.nombreEmpresa = valor();
        else if (clave == u"psidusuario")
            valores.idUsuario = vb::CInt(numero(valor()));
        else if (clave == u"psckey")
            valores.cKey = valor();
        else if (clave == u"psinitempfile")
            valores.iniTempFile = valor();
        else if (clave == u"pskeyinit")
            valores.keyInit = valor();
        else if (esMarcador(item))
            valores.extras.clear();
        else if (const QString linea = asignacion(item); !linea.isEmpty())
            valores.extras << linea;
    }
}

} // namespace chartdoc
