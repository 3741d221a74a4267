#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace bulkimport {

// The delimiters the format step offers, by their list position: 0 Tab, 1 ";", 2 ",", 3 blank.
QString Delimitador(int opcion);

// The format proposed from a source line: the delimiter (0 Tab, 1 ";", 2 ",") and the qualifier
// ('"' or '\'') that split it into the most pieces, the first of them on a tie.
struct Propuesta {
    int delimitador = 0;
    QString cualificador = QStringLiteral("\"");
};
Propuesta ProponerFormato(const QString &linea);

// The fields of one line. A qualifier around a field protects the delimiters inside it and is
// dropped ("Venta, contado" stays one field; two qualifiers inside stand for one, dropped as
// well); a qualifier elsewhere, or one never closed, is dropped and protects nothing. An empty
// delimiter leaves the line one field, an empty line has none. Consecutive delimiters give
// empty fields.
QStringList SepararLinea(const QString &linea, const QString &delimitador,
                         const QString &cualificador);

// The texts a file repeats row after row (dates, accounts, sides, legends), held once: a text
// seen before is handed back as the copy already held, which shares its characters. The
// first `kMaxTextos` different texts are remembered.
class TextosRepetidos {
public:
    QString compartir(QString texto);

private:
    static constexpr qsizetype kMaxTextos = 1 << 16;
    QSet<QString> m_textos;
};

// Every line split into as many columns as the first line has fields, each field trimmed: a
// longer line's further fields are appended to its last column after a blank, a shorter line
// leaves the remaining columns empty. Equal fields share one text. `pausa`, when given, runs
// between blocks of lines.
std::vector<QStringList> SepararColumnas(const QStringList &lineas, const QString &delimitador,
                                         const QString &cualificador,
                                         const std::function<void()> &pausa = {});

// Whether the first six fields are the standard layout's headings, in any letter case.
bool EsEncabezadoEstandar(const QStringList &campos);

} // namespace bulkimport
