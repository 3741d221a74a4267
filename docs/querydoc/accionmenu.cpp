/*
 * Resolves a menu action string against the current grid row. ResolverAccion scans for column
 * placeholders, reads each cell through the FilaActual callbacks and splices in a value shaped for
 * the target, then splits a call into procedure and arguments. The unnamed-namespace helpers parse
 * the column, choose number or text, and quote or check the value.
 */
#include "accionmenu.h"

#include "common/literalscript.h"

#include "vb/conversion.h"
#include "vb/error.h"

#include <QRegularExpression>

namespace querydoc {

namespace {

const QLatin1String kPrefijo("vymqfs:");

bool tieneMarcador(const QString &accion)
{
    // VB's Like "*[[]C*[]]*": a capital "[C" and a "]" somewhere after it.
    const qsizetype p = accion.indexOf(QLatin1String("[C"), 0, Qt::CaseSensitive);
    return p >= 0 && accion.indexOf(QLatin1Char(']'), p + 2) >= 0;
}

bool dentroDeComillas(const QString &texto, qsizetype hasta)
{
    // An odd count of quotes before the placeholder means it sits inside a quoted argument; in
    // Proc "[C1]" one quote precedes it.
    return texto.left(hasta).count(QLatin1Char('"')) % 2 == 1;
}

int columnaDe(const QString &numero)
{
    // Only digits with optional blanks pass, so "-1", "1.5" or "" raise a type mismatch before any
    // conversion.
    static const QRegularExpression entero(QStringLiteral("^\\s*[0-9]+\\s*$"));
    if (!entero.match(numero).hasMatch())
        vb::raise(vb::err::TypeMismatch);
    return vb::CInt(vb::Variant(vb::Val(numero)));
}

// The cell's number when its text reads as one, else its text.
vb::Variant valorCelda(const FilaActual &fila, int columna)
{
    const QString texto = fila.texto(columna);
    if (!texto.trimmed().isEmpty() && vb::IsNumeric(vb::Variant(texto))) {
        const vb::Variant numero = fila.valor(columna);
        // The shown text decides whether a number is tried, but the cell's value must be numeric
        // too; otherwise the text is used.
        if (vb::IsNumeric(numero))
            return vb::Variant(vb::CDbl(numero));
    }
    return vb::Variant(texto);
}

QString comoArgumento(const vb::Variant &valor, bool entreComillas)
{
    if (entreComillas)
        return vb::CStr(valor).replace(QLatin1Char('"'), QLatin1String("\"\""));
    if (valor.isString())
        return common::LiteralScript(vb::CStr(valor));
    return common::NumeroScript(vb::CDbl(valor));
}

QString comoDestino(const vb::Variant &valor)
{
    const QString texto = vb::CStr(valor);
    for (const char *marca : {"<prm>", "</prm>", ";;", ":=", "|"}) {
        if (texto.contains(QLatin1String(marca), Qt::CaseInsensitive))
            throw vb::Error(vb::err::InvalidProcedureCall,
                            QStringLiteral("El valor de la celda no puede formar parte de un "
                                           "vínculo: ")
                                + texto);
    }
    return texto;
}

} // namespace

AccionResuelta ResolverAccion(const QString &accion, const FilaActual &fila)
{
    const bool esLlamada = accion.startsWith(kPrefijo, Qt::CaseInsensitive);
    QString texto = accion;
    if (tieneMarcador(accion)) {
        QString lleno;
        qsizetype desde = 0;
        while (true) {
            // Unlike the check above, this search ignores case, so once a capital marker is
            // present, lowercase "[c" placeholders are filled too.
            const qsizetype p = accion.indexOf(QLatin1String("[C"), desde, Qt::CaseInsensitive);
            const qsizetype q = p < 0 ? -1 : accion.indexOf(QLatin1Char(']'), p + 2);
            if (q < 0)
                break;
            const int columna = columnaDe(accion.mid(p + 2, q - p - 2));
            // The column is validated before the row is checked, so a bad column still raises when
            // no row is current.
            if (!fila.hayFila())
                return {};
            const vb::Variant valor = valorCelda(fila, columna);
            lleno += accion.mid(desde, p - desde);
            lleno += esLlamada ? comoArgumento(valor, dentroDeComillas(accion, p))
                               : comoDestino(valor);
            desde = q + 1;
        }
        texto = lleno + accion.mid(desde);
    }

    AccionResuelta resuelta;
    if (!esLlamada) {
        resuelta.tipo = AccionResuelta::Tipo::Navegar;
        resuelta.accion = texto;
        return resuelta;
    }
    // Every occurrence of the prefix is removed, with case ignored, not only the leading one.
    texto.remove(kPrefijo, Qt::CaseInsensitive);
    resuelta.tipo = AccionResuelta::Tipo::Procedimiento;
    resuelta.accion = texto;
    const qsizetype blanco = texto.indexOf(QLatin1Char(' '));
    if (blanco < 0) {
        resuelta.procedimiento = texto;
    } else {
        // For "Abrir 15", procedimiento becomes "Abrir " and argumentos " 15": both keep the
        // blank.
        resuelta.procedimiento = texto.left(blanco + 1);
        resuelta.argumentos = texto.mid(blanco);
    }
    return resuelta;
}

} // namespace querydoc
