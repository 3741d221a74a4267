#include "lectura.h"

#include "grid/gridfile.h"
#include "grid/sheetreader.h"
#include "vb/error.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace bulkimport {

QStringList ArchivoLeido::lineas() const
{
    QStringList resultado;
    for (const QStringList &fila : filas)
        resultado << (porCeldas ? fila.join(u'\t') : fila.value(0));
    return resultado;
}

ArchivoLeido LeerArchivo(const QString &ruta)
{
    const QFileInfo info(ruta);
    if (!info.exists())
        throw vb::Error(53, QStringLiteral("No se encontró el archivo %1.").arg(ruta));
    const QString extension = info.suffix().toLower();
    ArchivoLeido archivo;
    if (extension == QStringLiteral("xls") || extension == QStringLiteral("xlsx")) {
        const grid::Sheet hoja = grid::readSpreadsheet(ruta);
        archivo.porCeldas = true;
        archivo.filas.assign(hoja.rows, QStringList(hoja.cols));
        for (const grid::SheetCell &celda : hoja.cells)
            archivo.filas[celda.row][celda.col] = celda.text;
        return archivo;
    }
    QFile file(ruta);
    if (!file.open(QIODevice::ReadOnly))
        throw vb::Error(
            75, QStringLiteral("No se pudo leer el archivo %1: %2").arg(ruta, file.errorString()));
    const QString texto = grid::decodeText(file.readAll());
    if (extension == QStringLiteral("csv")) {
        // The first line tells the separator: a ";" file may carry decimal commas (1.234,56).
        const QString primera = texto.section(QRegularExpression(QStringLiteral("[\r\n]")), 0, 0);
        const QChar separador
            = primera.count(u';') > primera.count(u',') ? QChar(u';') : QChar(u',');
        archivo.porCeldas = true;
        archivo.filas = grid::parseCsv(texto, separador);
        return archivo;
    }
    QStringList lineas = texto.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    if (!lineas.isEmpty() && lineas.back().isEmpty())
        lineas.removeLast(); // the line end of the last line starts no line
    for (const QString &linea : lineas)
        archivo.filas.push_back({linea});
    return archivo;
}

} // namespace bulkimport
