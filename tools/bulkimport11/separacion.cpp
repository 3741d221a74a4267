/*
 * Turns the lines of a read file into rows of fields. ProponerFormato guesses a delimiter and a
 * qualifier from one line, SepararLinea splits a line by them, and SepararColumnas splits every
 * line to the width of the first, handing equal texts through one TextosRepetidos. Delimitador
 * maps the format step's list position to its text, and EsEncabezadoEstandar checks the standard
 * headings.
 */
#include "separacion.h"

#include "lectura.h"

namespace bulkimport {

// Any other option gives an empty delimiter, which SepararLinea takes as none: the line stays one
// field.
QString Delimitador(int opcion)
{
    switch (opcion) {
    case 0:
        return QStringLiteral("\t");
    case 1:
        return QStringLiteral(";");
    case 2:
        return QStringLiteral(",");
    case 3:
        return QStringLiteral(" ");
    default:
        return {};
    }
}

Propuesta ProponerFormato(const QString &linea)
{
    Propuesta propuesta;
    // Tab is the starting best and another option wins only with strictly more pieces, so a tie
    // keeps the earlier one. Example: "a;b,c,d" gives Tab 1, ";" 2 and "," 3 pieces, so option 2.
    qsizetype mejor = linea.split(Delimitador(0)).size();
    for (int opcion : {1, 2}) {
        const qsizetype piezas = linea.split(Delimitador(opcion)).size();
        if (piezas > mejor) {
            mejor = piezas;
            propuesta.delimitador = opcion;
        }
    }
    // Both split counts are one more than the number of marks, so the apostrophe is chosen only
    // when it appears more often than the double quote.
    if (linea.split(u'\'').size() > linea.split(u'"').size())
        propuesta.cualificador = QStringLiteral("'");
    return propuesta;
}

QStringList SepararLinea(const QString &linea, const QString &delimitador,
                         const QString &cualificador)
{
    if (linea.isEmpty())
        return {};
    if (delimitador.isEmpty())
        return {cualificador.isEmpty() ? linea : QString(linea).remove(cualificador)};
    const QStringView texto(linea);
    const qsizetype q = cualificador.size();
    QStringList campos;
    QString actual;
    bool entreCualificadores = false;
    qsizetype campo = 0; // where the current field starts
    qsizetype desde = 0; // the start of the characters not yet taken into `actual`
    for (qsizetype i = 0; i < texto.size();) {
        // Example with "," and '"': in "\"Venta, contado\",12" the quote at 0 opens a field and is
        // closed later, so it protects the comma inside; the closing quote ends the protection and
        // the next comma gives the fields "Venta, contado" and "12".
        if (q > 0 && texto.mid(i).startsWith(cualificador)) {
            // The text before a qualifier is taken in, but the qualifier itself never is.
            actual += texto.mid(desde, i - desde);
            if (entreCualificadores) {
                // Two qualifiers in a row stand for one inside the quoted text.
                if (texto.mid(i + q).startsWith(cualificador))
                    i += q;
                else
                    entreCualificadores = false;
            } else {
                // Only a qualifier that opens a field and is closed later protects; any other
                // (an inch mark, an apostrophe) is dropped and swallows nothing.
                entreCualificadores = i == campo && texto.indexOf(cualificador, i + q) >= 0;
            }
            i += q;
            desde = i;
        } else if (!entreCualificadores && texto.mid(i).startsWith(delimitador)) {
            actual += texto.mid(desde, i - desde);
            campos << actual;
            actual.clear();
            i += delimitador.size();
            desde = i;
            campo = i;
        } else {
            ++i;
        }
    }
    // The last field is always added, so n delimiters give n + 1 fields: "a;" gives "a" and "".
    actual += texto.mid(desde);
    campos << actual;
    return campos;
}

// An empty text gives an empty QString and is never held. A text seen before comes back as the
// held copy, sharing its characters; a new one is squeezed, and kept only while fewer than
// kMaxTextos are held.
QString TextosRepetidos::compartir(QString texto)
{
    if (texto.isEmpty())
        return {};
    const auto visto = m_textos.constFind(texto);
    if (visto != m_textos.cend())
        return *visto;
    texto.squeeze();
    if (m_textos.size() < kMaxTextos)
        m_textos.insert(texto);
    return texto;
}

std::vector<QStringList> SepararColumnas(const QStringList &lineas, const QString &delimitador,
                                         const QString &cualificador,
                                         const std::function<void()> &pausa)
{
    std::vector<QStringList> filas;
    if (lineas.isEmpty())
        return filas;
    filas.reserve(size_t(lineas.size()));
    TextosRepetidos repetidos;
    // The first line fixes the width: if it is empty the width is 0 and every row comes out with
    // no columns.
    const qsizetype columnas = SepararLinea(lineas.front(), delimitador, cualificador).size();
    for (const QString &linea : lineas) {
        const QStringList campos = SepararLinea(linea, delimitador, cualificador);
        QStringList fila(columnas);
        // Example with width 3: fields a, b, c, d give "a", "b", "c d"; the further fields are
        // appended untrimmed after the trimmed last column.
        for (qsizetype k = 0; k < campos.size() && columnas > 0; ++k) {
            if (k < columnas)
                fila[k] = campos[k].trimmed();
            else
                fila[columnas - 1] += u' ' + campos[k];
        }
        for (QString &campo : fila)
            campo = repetidos.compartir(std::move(campo));
        filas.push_back(std::move(fila));
        // The pause runs once every kFilasPorPausa rows.
        if (pausa && filas.size() % kFilasPorPausa == 0)
            pausa();
    }
    return filas;
}

bool EsEncabezadoEstandar(const QStringList &campos)
{
    static const QStringList estandar{QStringLiteral("Fecha"),    QStringLiteral("Cuenta"),
                                      QStringLiteral("Concepto"), QStringLiteral("DebeHaber"),
                                      QStringLiteral("Monto1"),   QStringLiteral("Monto2")};
    // Fewer than six fields can't match; fields after the sixth are not looked at.
    if (campos.size() < estandar.size())
        return false;
    for (qsizetype i = 0; i < estandar.size(); ++i)
        if (campos[i].compare(estandar[i], Qt::CaseInsensitive) != 0)
            return false;
    return true;
}

} // namespace bulkimport
