#include "lectura.h"

#include "grid/gridfile.h"
#include "grid/sheetreader.h"
#include "vb/error.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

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

QString digestDe(const QByteArray &bytes)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

QString digestDe(const QString &ruta)
{
    QFile file(ruta);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!file.open(QIODevice::ReadOnly) || !hash.addData(&file))
        throw vb::Error(
            75, QStringLiteral("No se pudo leer el archivo %1: %2").arg(ruta, file.errorString()));
    return QString::fromLatin1(hash.result().toHex());
}

} // namespace

QStringList ArchivoLeido::lineas() const
{
    QStringList resultado;
    resultado.reserve(qsizetype(filas.size()));
    if (!porCeldas) {
        for (const QStringList &fila : filas)
            resultado << fila.value(0);
        return resultado;
    }
    if (separador.isNull()) {
        for (const QStringList &fila : filas)
            resultado << fila.join(u'\t');
        // The first row gives the split its columns: it reaches as far as the sheet does.
        if (!resultado.isEmpty()) {
            const int celdas = std::max(1, int(filas.front().size()));
            resultado.front() += QString(std::max(0, columnas - celdas), u'\t');
        }
        return resultado;
    }
    for (const QStringList &fila : filas) {
        QString linea;
        for (qsizetype i = 0; i < fila.size(); ++i) {
            if (i > 0)
                linea += separador;
            linea += fila[i].contains(separador) ? u'"' + fila[i] + u'"' : fila[i];
        }
        resultado << linea;
    }
    return resultado;
}

ArchivoLeido LeerArchivo(const QString &ruta, const std::function<void()> &pausa)
{
    const QFileInfo info(ruta);
    if (!info.exists())
        throw vb::Error(53, QStringLiteral("No se encontró el archivo %1.").arg(ruta));
    const QString extension = info.suffix().toLower();
    ArchivoLeido archivo;
    if (extension == QStringLiteral("xls") || extension == QStringLiteral("xlsx")) {
        const grid::Sheet hoja = grid::readSpreadsheet(ruta, kMaxBytesHoja);
        comprobarFilas(ruta, hoja.rows);
        if (hoja.cols > kMaxColumnasArchivo)
            demasiado(ruta, QStringLiteral("la hoja tiene más de %1 columnas")
                                .arg(kMaxColumnasArchivo));
        archivo.digest = digestDe(ruta);
        archivo.porCeldas = true;
        archivo.columnas = hoja.cols;
        archivo.filas.resize(hoja.rows);
        for (const grid::SheetCell &celda : hoja.cells) {
            if (celda.text.size() > kMaxLargoCelda)
                comprobarFila(ruta, celda.row, {celda.text});
            QStringList &fila = archivo.filas[celda.row];
            if (fila.size() <= celda.col)
                fila.resize(celda.col + 1);
            fila[celda.col] = celda.text;
        }
        for (QStringList &fila : archivo.filas)
            recortar(fila);
        return archivo;
    }
    QFile file(ruta);
    if (!file.open(QIODevice::ReadOnly))
        throw vb::Error(
            75, QStringLiteral("No se pudo leer el archivo %1: %2").arg(ruta, file.errorString()));
    const QByteArray bytes = file.readAll();
    archivo.digest = digestDe(bytes);
    const QString texto = grid::decodeText(bytes);
    if (extension == QStringLiteral("csv")) {
        // The first line tells the separator: a ";" file may carry decimal commas (1.234,56).
        const qsizetype fin = texto.indexOf(u'\n');
        const QStringView primera = QStringView(texto).left(fin < 0 ? texto.size() : fin);
        const QChar separador
            = primera.count(u';') > primera.count(u',') ? QChar(u';') : QChar(u',');
        archivo.porCeldas = true;
        if (separador == u';')
            archivo.separador = separador;
        archivo.filas = grid::parseCsv(texto, separador, pausa);
        comprobarFilas(ruta, qsizetype(archivo.filas.size()));
        for (int r = 0; r < int(archivo.filas.size()); ++r)
            comprobarFila(ruta, r, archivo.filas[r]);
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
                                .arg(archivo.filas.size() + 1));
        archivo.filas.push_back({texto.mid(i, fin - i)});
        comprobarFilas(ruta, qsizetype(archivo.filas.size()));
        if (pausa && archivo.filas.size() % kFilasPorPausa == 0)
            pausa();
        if (fin < largo && texto[fin] == u'\r' && fin + 1 < largo && texto[fin + 1] == u'\n')
            ++fin;
        i = fin + 1;
    }
    return archivo;
}

} // namespace bulkimport
