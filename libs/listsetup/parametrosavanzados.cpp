/*
 * Applies the advanced parameters' rules to one value at a time: it recognises and splits a
 * ParDescripcion, checks an edited value by its type, converts between the text the grid shows and
 * the text stored, and fills the look-up statements' markers. Reading and formatting go through
 * the vb conversion layer, so what a typed value means follows the workstation's locale, while the
 * stored forms are fixed: plain digits, amounts with ".", dates as "yyyymmdd". TextoMostrado reads
 * back the amount and date forms that TextoAlmacenado writes. No state is shared; each routine
 * works on its arguments only.
 */
#include "parametrosavanzados.h"

#include "common/textoparametros.h"
#include "suite/clsutilidades.h"
#include "vb/conversion.h"
#include "vb/datetime.h"
#include "vb/error.h"
#include "vb/format.h"

#include <QStringList>

namespace listsetup {

namespace {

// The middle dot of the own-row mark, written out so the source's encoding never matters.
const QString kMarcaPropia = QString(QChar(0x00B7));
// "+" marks a value kept as an item of the company's parameter string; any other first field is
// read as an own-row value.
const QString kMarcaEmpresa = QStringLiteral("+");

// The number a cell's text reads as, 0 for an empty text.
vb::Variant valorNumerico(const QString &texto)
{
    // A blank cell becomes the whole number 0, so an emptied number or code is stored as "0"
    // instead of being converted from an empty text.
    return texto.trimmed().isEmpty() ? vb::Variant(int32_t(0)) : vb::Variant(texto);
}

} // namespace

bool EsParametroAvanzado(const QString &descripcion)
{
    // The mark must be followed by "|", so a description that merely starts with "+" or the middle
    // dot is not an advanced parameter.
    return descripcion.startsWith(kMarcaPropia + u'|')
           || descripcion.startsWith(kMarcaEmpresa + u'|');
}

DescriptorParametro LeerDescriptor(const QString &descripcion)
{
    const QStringList campos = descripcion.split(QLatin1Char('|'));
    // A field past the end reads as "", so a short descriptor such as "+|clave" gives type Ninguno
    // and empty look-up fields.
    const auto campo = [&campos](int n) { return n < campos.size() ? campos[n] : QString(); };
    DescriptorParametro d;
    d.enEmpresa = campo(0) == kMarcaEmpresa;
    d.descripcionOClave = campo(1);
    bool ok = false;
    const int tipo = campo(2).toInt(&ok);
    // Only codes 1 to 5 are taken: "+|clave|2" gives Importe, while "+|clave|7" or "+|clave|x"
    // leave Ninguno.
    if (ok && tipo >= 1 && tipo <= 5)
        d.tipo = static_cast<TipoParametro>(tipo);
    d.sqlBusqueda = campo(3);
    d.fragmento = campo(4);
    return d;
}

QString AvisoSeparadores()
{
    return QStringLiteral("Los parámetros de la empresa no admiten los caracteres \"|\" ni \":\".");
}

QChar SeparadorDecimal()
{
    // CStr writes one half as "0,5" or "0.5" depending on the locale, so the character at index 1
    // is the workstation's decimal separator.
    return vb::CStr(vb::Variant(0.5)).at(1);
}

QChar SeparadorMiles()
{
    // Only "," and "." are told apart: whichever one is not the decimal separator is returned.
    return SeparadorDecimal() == u'.' ? QLatin1Char(',') : QLatin1Char('.');
}

ValidacionValor ValidarValor(TipoParametro tipo, bool enEmpresa, const QString &editado,
                             const FormatosValor &formatos)
{
    ValidacionValor r;
    r.texto = editado;
    // A blank edit is never refused: it fails the numeric and date tests but sets no message, and
    // the text stays as typed.
    const bool blanco = editado.trimmed().isEmpty();
    try {
        switch (tipo) {
        case TipoParametro::Entero:
            // For example "12" becomes "12" and "12,0" becomes "12". A number too large for CLng
            // raises a vb::Error, which the catch below turns into a refusal without message.
            if (vb::IsNumeric(vb::Variant(editado)))
                r.texto = QString::number(vb::CLng(vb::Variant(editado)));
            else if (!blanco)
                r.mensaje = 408;
            break;
        case TipoParametro::Importe:
            if (vb::IsNumeric(vb::Variant(editado)))
                r.texto = vb::Format(vb::Variant(vb::CDbl(vb::Variant(editado))), formatos.importe);
            else if (!blanco)
                r.mensaje = 409;
            break;
        case TipoParametro::Fecha:
            if (vb::IsDate(vb::Variant(editado)))
                r.texto = vb::Format(vb::Variant(vb::CDate(vb::Variant(editado))), formatos.fecha);
            else if (!blanco)
                r.mensaje = 410;
            break;
        case TipoParametro::Texto:
            // The company string has no escaping: a separator in a value would split the item.
            if (enEmpresa && !common::ValorParametroAdmitido(editado))
                r.aviso = AvisoSeparadores();
            break;
        case TipoParametro::Busqueda:
        case TipoParametro::Ninguno:
            break;
        }
    } catch (const vb::Error &) {
        r.texto = editado;
        return r;
    }
    // Accepted only when neither a language message nor a notice was set.
    r.aceptado = r.mensaje == 0 && r.aviso.isEmpty();
    if (!r.aceptado)
        r.texto = editado;
    return r;
}

QString TextoAlmacenado(TipoParametro tipo, const QString &texto, int32_t codigo)
{
    switch (tipo) {
    case TipoParametro::Entero:
        // Blank gives "0" through valorNumerico.
        return QString::number(vb::CLng(valorNumerico(texto)));
    case TipoParametro::Importe:
        // CCur keeps at most four decimals; its text uses the locale's separator, so "," is
        // swapped for "." and "12,5" on a comma workstation is stored as "12.5".
        return vb::CStr(vb::Variant(vb::CCur(valorNumerico(texto)))).replace(u',', u'.');
    case TipoParametro::Texto:
        return texto;
    case TipoParametro::Fecha:
        // An emptied date stores ""; any other text is read as a date and stored as year, month
        // and day digits.
        return texto.trimmed().isEmpty()
                   ? QString()
                   : vb::Format(vb::Variant(vb::CDate(vb::Variant(texto.trimmed()))),
                                QStringLiteral("yyyymmdd"));
    case TipoParametro::Busqueda:
        // A look-up stores its hidden code, not the shown description.
        return QString::number(codigo);
    case TipoParametro::Ninguno:
        break;
    }
    return {};
}

bool SeGuardaEnParValor(TipoParametro tipo)
{
    return tipo == TipoParametro::Entero || tipo == TipoParametro::Busqueda;
}

QString TextoMostrado(TipoParametro tipo, const QString &almacenado, const QString &formatoImporte)
{
    switch (tipo) {
    case TipoParametro::Entero:
    case TipoParametro::Texto:
        return almacenado;
    case TipoParametro::Importe: {
        QString texto = almacenado;
        // The stored "." is swapped for the workstation's separator before reading, so "12.5"
        // reads as twelve and a half on a comma workstation as well; a text that still is not
        // numeric shows blank.
        texto.replace(u'.', SeparadorDecimal());
        if (!vb::IsNumeric(vb::Variant(texto)))
            return {};
        return vb::Format(vb::Variant(vb::CDbl(vb::Variant(texto))), formatoImporte);
    }
    case TipoParametro::Fecha: {
        if (almacenado.isEmpty())
            return {};
        // The stored "yyyymmdd" is read by position: four digits of year, then two of month, then
        // two of day; CLng raises on parts that are not numbers.
        const auto parte = [&almacenado](int desde, int largo) {
            return int(vb::CLng(vb::Variant(almacenado.mid(desde, largo))));
        };
        // CStr shows the rebuilt date in the system's own date form.
        return vb::CStr(vb::Variant(vb::DateSerial(parte(0, 4), parte(4, 2), parte(6, 2))));
    }
    case TipoParametro::Busqueda:
    case TipoParametro::Ninguno:
        break;
    }
    return {};
}

int32_t CodigoAlmacenado(const QString &almacenado)
{
    return vb::CLng(valorNumerico(almacenado));
}

QString SustituirParametros(QString sql, const QString &uno, int32_t empresa, int32_t sucursal,
                            int32_t usuario, const QString &textoFila)
{
    // Each marker is replaced wherever it appears, "[1]" first, so a "[2]" to "[4]" inside `uno`
    // is itself replaced, while the row's text, placed last, is left as it is.
    sql.replace(QStringLiteral("[1]"), uno);
    sql.replace(QStringLiteral("[2]"), QString::number(empresa));
    sql.replace(QStringLiteral("[3]"), QString::number(sucursal));
    sql.replace(QStringLiteral("[4]"), QString::number(usuario));
    sql.replace(QStringLiteral("[5]"), textoFila);
    return sql;
}

QString PatronBusqueda(const QString &escrito)
{
    // A blank search gives "%" alone, which matches every text.
    QString patron = escrito.trimmed();
    if (!patron.isEmpty()) {
        // After the system's transformation, blanks and "*" become wildcards: if the
        // transformation leaves "ab c*" unchanged, the pattern is "ab%c%%".
        patron = clsUtilidades().TextoBusqueda(patron);
        patron.replace(u' ', u'%');
        patron.replace(u'*', u'%');
        // Quotes are removed after the other replacements, so no step can bring one back.
        patron.remove(u'\'');
    }
    return patron + u'%';
}

QString SqlBusqueda(QString sqlSeleccionar, const QString &patron)
{
    // Both the long and the short markers are filled; the code markers become -1 and the text
    // markers the pattern.
    sqlSeleccionar.replace(QStringLiteral("[Codigo]"), QStringLiteral("-1"));
    sqlSeleccionar.replace(QStringLiteral("[Texto]"), patron);
    sqlSeleccionar.replace(QStringLiteral("[C]"), QStringLiteral("-1"));
    sqlSeleccionar.replace(QStringLiteral("[T]"), patron);
    return sqlSeleccionar;
}

QString SqlDescripcion(QString sqlDescripcion, int32_t codigo)
{
    const QString numero = QString::number(codigo);
    sqlDescripcion.replace(QStringLiteral("[Codigo]"), numero);
    sqlDescripcion.replace(QStringLiteral("[C]"), numero);
    // The text markers are emptied so that a template holding them still forms a statement when
    // only a code is known.
    sqlDescripcion.replace(QStringLiteral("[Texto]"), QString());
    sqlDescripcion.replace(QStringLiteral("[T]"), QString());
    return sqlDescripcion;
}

} // namespace listsetup
