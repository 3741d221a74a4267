#include "lectura.h"

#include "separacion.h"

#include "grid/gridfile.h"
#include "grid/sheetreader.h"
#include "vb/error.h"

#include <QFile>
#include <QFileInfo>

#include <chrono>
#include <future>

namespace bulkimport {

namespace {

constexpr int kFormatoInvalido = 321;

[[noreturn]] void demasiado(const QString &ruta, const QString &que)
{
    throw vb::Error(kFormatoInvalido,
                    QStringLiteral("El archivo %1 no se puede importar: %2.").arg(ruta, que));
}

void comprobarFila(const QString &ruta, int fila, const QStringList &celdas)
{
    if (celdas.size() > kMaxColumnasArchivo)
        demasiado(ruta, QStringLiteral("la fila %1 tiene más de %2 columnas")
                            .arg(fila + 1)
                            .arg(kMaxColumnasArchivo));
    for (const QString &celda : celdas)
        if (celda.size() > kMaxLargoCelda)
            demasiado(ruta, QStringLiteral("la fila %1 tiene un dato de más de %2 caracteres")
                                .arg(fila + 1)
                                .arg(kMaxLargoCelda));
}

void comprobarFilas(const QString &ruta, qsizetype filas)
{
    if (filas > kMaxFilasArchivo)
        demasiado(ruta, QStringLiteral("tiene más de %1 filas").arg(kMaxFilasArchivo));
}

// A sheet's trailing empty cells hold nothing: a row keeps its cells up to the last one with
// text.
void recortar(QStringList &celdas)
{
    while (!celdas.isEmpty() && celdas.back().isEmpty())
        celdas.removeLast();
}

// A spreadsheet is read in one call that can take seconds: another thread reads it while the
// window, given `pausa`, keeps painting.
grid::Sheet leerHoja(const QString &ruta, const std::function<void()> &pausa)
{
    if (!pausa)
        return grid::readSpreadsheet(ruta, kMaxBytesHoja);
    std::future<grid::Sheet> hoja = std::async(
        std::launch::async, [ruta] { return grid::readSpreadsheet(ruta, kMaxBytesHoja); });
    do
        pausa();
    while (hoja.wait_for(std::chrono::milliseconds(20)) != std::future_status::ready);
    return hoja.get();
}

} // namespace

QStringList ArchivoLeido::celdas(int fila) const
{
    const QString &linea = lineas.at(fila);
    if (!porCeldas)
        return {linea};
    QStringList celdas;
    grid::forEachCsvRow(linea, separador, [&](QStringList &&leidas) { celdas = std::move(leidas); });
    return celdas;
}

Propuesta ArchivoLeido::propuesta() const
{
    if (!porCeldas)
        return ProponerFormato(lineas.isEmpty() ? QString() : lineas.back());
    return {separador == u';' ? 1 : 0, QStringLiteral("\"")};
}

ArchivoLeido LeerArchivo(const QString &ruta, const std::function<void()> &pausa)
{
    const QFileInfo info(ruta);
    if (!info.exists())
        throw vb::Error(53, QStringLiteral("No se encontró el archivo %1.").arg(ruta));
    const QString extension = info.suffix().toLower();
    ArchivoLeido archivo;
    const auto agregar = [&](QString linea) {
        archivo.lineas << std::move(linea);
        comprobarFilas(ruta, archivo.lineas.size());
        if (pausa && size_t(archivo.lineas.size()) % kFilasPorPausa == 0)
            pausa();
    };
    if (extension == QStringLiteral("xls") || extension == QStringLiteral("xlsx")) {
        const grid::Sheet hoja = leerHoja(ruta, pausa);
        comprobarFilas(ruta, hoja.rows);
        if (hoja.cols > kMaxColumnasArchivo)
            demasiado(ruta, QStringLiteral("la hoja tiene más de %1 columnas")
                                .arg(kMaxColumnasArchivo));
        archivo.porCeldas = true;
        archivo.separador = u'\t';
        // The cells come in file order, row after row; a row the file gives again, or out of
        // order, is gathered whole before the lines are joined.
        std::vector<QStringList> filas(hoja.rows);
        for (const grid::SheetCell &celda : hoja.cells) {
            if (celda.text.size() > kMaxLargoCelda)
                comprobarFila(ruta, celda.row, {celda.text});
            QStringList &fila = filas[celda.row];
            if (fila.size() <= celda.col)
                fila.resize(celda.col + 1);
            fila[celda.col] = celda.text;
        }
        for (size_t r = 0; r < filas.size(); ++r) {
            QStringList &fila = filas[r];
            recortar(fila);
            // The first row gives the split its columns: it reaches as far as the sheet does.
            if (r == 0 && fila.size() < hoja.cols)
                fila.resize(hoja.cols);
            agregar(grid::toCsvLine(fila, archivo.separador));
            fila = QStringList();
        }
        return archivo;
    }
    QFile file(ruta);
    if (!file.open(QIODevice::ReadOnly))
        throw vb::Error(
            75, QStringLiteral("No se pudo leer el archivo %1: %2").arg(ruta, file.errorString()));
    QString texto = grid::decodeText(file.readAll());
    if (extension == QStringLiteral("csv")) {
        // The first line tells the separator: a ";" file may carry decimal commas (1.234,56).
        const qsizetype fin = texto.indexOf(u'\n');
        const QStringView primera = QStringView(texto).left(fin < 0 ? texto.size() : fin);
        const QChar separador
            = primera.count(u';') > primera.count(u',') ? QChar(u';') : QChar(u',');
        archivo.porCeldas = true;
        archivo.separador = separador == u';' ? separador : QChar(u'\t');
        grid::forEachCsvRow(texto, separador, [&](QStringList &&fila) {
            comprobarFila(ruta, int(archivo.lineas.size()), fila);
            QString linea = grid::toCsvLine(fila, archivo.separador);
            linea.squeeze();
            agregar(std::move(linea));
        });
        return archivo;
    }
    // Lines end at CRLF, CR or LF; the line end of the last line starts no line.
    const qsizetype largo = texto.size();
    for (qsizetype i = 0; i < largo;) {
        qsizetype fin = i;
        while (fin < largo && texto[fin] != u'\r' && texto[fin] != u'\n')
            ++fin;
        if (fin - i > kMaxLargoCelda * kMaxColumnasArchivo / 32)
            demasiado(ruta, QStringLiteral("la línea %1 es demasiado larga")
                                .arg(archivo.lineas.size() + 1));
        agregar(texto.mid(i, fin - i));
        if (fin < largo && texto[fin] == u'\r' && fin + 1 < largo && texto[fin + 1] == u'\n')
            ++fin;
        i = fin + 1;
    }
    return archivo;
}

} // namespace bulkimport
