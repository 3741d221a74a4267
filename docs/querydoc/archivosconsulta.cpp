/*
 * Gathers the query document's file handling. ArchivosConsulta builds each dialog request from the
 * cached export folder and a filter read from resource texts, and hands it to an injectable dialog
 * function; free functions read and write whole text files. Texts that fail to load come back
 * empty instead of raising.
 */
#include "archivosconsulta.h"

#include "textosconsulta.h"

#include "vb/error.h"
#include "vb/strings.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringDecoder>

namespace querydoc {

namespace {

QString textoPropio(int32_t id)
{
    // A failed resource lookup yields "", so a missing text gives an empty filter or folder name
    // instead of an error.
    try {
        return CargarTextoRes(id);
    } catch (const vb::Error &) {
        return {};
    }
}

} // namespace

ArchivosConsulta::ArchivosConsulta(Dialogo dialogo) : m_dialogo(std::move(dialogo)) {}

ArchivosConsulta::Dialogo ArchivosConsulta::dialogoDelSistema()
{
    return [](const PedidoArchivo &p) {
        // Saving with a proposed name starts on that file in the folder; opening, or saving
        // without a name, starts on the folder alone.
        const QString inicio = p.grabar && !p.nombre.isEmpty()
                                   ? QDir(p.carpeta).filePath(p.nombre)
                                   : p.carpeta;
        // Qt's save dialog asks before overwriting, and its open dialog wants a file that
        // exists: the flags the document always asked for.
        return p.grabar ? QFileDialog::getSaveFileName(nullptr, p.titulo, inicio, p.filtro)
                        : QFileDialog::getOpenFileName(nullptr, p.titulo, inicio, p.filtro);
    };
}

QString ArchivosConsulta::FiltroArchivo(uint8_t tipo)
{
    // The texts are "description|pattern"; a spreadsheet is written as .xlsx, which the filter
    // offers beside the old pattern.
    static const std::pair<uint8_t, int32_t> textos[] = {{1, 81}, {2, 82}, {3, 83}, {4, 85}, {5, 86}};
    for (const auto &[kind, id] : textos) {
        if (kind != tipo)
            continue;
        const QString texto = textoPropio(id);
        const int barra = texto.indexOf(QLatin1Char('|'));
        // A text without a bar is used unchanged; one such as "D|*.a" for kind 1 becomes "D
        // (*.xlsx *.a)". An unknown kind returns "".
        if (barra < 0)
            return texto;
        QString patrones = texto.mid(barra + 1);
        if (tipo == 1)
            patrones = QStringLiteral("*.xlsx ") + patrones;
        return texto.left(barra) + QStringLiteral(" (") + patrones + QLatin1Char(')');
    }
    return {};
}

QString ArchivosConsulta::NombrePorDefecto(const QString &tituloReporte, const QString &extension)
{
    QString nombre = tituloReporte;
    // Only "/" is replaced: "Ventas 1/2" with ".csv" gives "Ventas 1-2.csv".
    nombre.replace(QLatin1Char('/'), QLatin1Char('-'));
    return nombre + extension;
}

QString ArchivosConsulta::PedirArchivo(uint8_t tipo, const QString &nombre, const QString &titulo,
                                       bool grabar)
{
    // Any exception from the folder, the filter or the dialog is swallowed below; an empty dialog
    // function also yields "".
    try {
        PedidoArchivo pedido;
        pedido.tipo = tipo;
        pedido.carpeta = CarpetaExportacion();
        pedido.titulo = titulo;
        if (grabar)
            pedido.nombre = nombre;
        pedido.filtro = FiltroArchivo(tipo);
        pedido.grabar = grabar;
        return m_dialogo ? m_dialogo(pedido) : QString();
    } catch (...) {
        return {};
    }
}

QString ArchivosConsulta::CarpetaExportacion()
{
    if (m_carpetaExportacion.isEmpty()) {
        const QString documentos
            = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        m_carpetaExportacion = QDir(documentos).filePath(textoPropio(80));
    }
    // A folder that cannot be made leaves the dialog to open where it will.
    QDir().mkpath(m_carpetaExportacion);
    return m_carpetaExportacion;
}

QString LeerArchivoTexto(const QString &ruta)
{
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = archivo.readAll();
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString texto = utf8.decode(bytes);
    // The decoder is checked after the whole buffer, so one bad sequence anywhere switches the
    // entire file to the byte-by-byte fallback.
    if (!utf8.hasError())
        return texto;
    texto.clear();
    texto.reserve(bytes.size());
    for (const char c : bytes)
        texto += vb::Chr(static_cast<uint8_t>(c));
    return texto;
}

bool GrabarArchivoTexto(const QString &ruta, const QString &contenido)
{
    QSaveFile archivo(ruta);
    if (!archivo.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = (contenido + QStringLiteral("\r\n")).toUtf8();
    if (archivo.write(bytes) != bytes.size()) {
        // Cancelling keeps commit from replacing the target with a partial write.
        archivo.cancelWriting();
        return false;
    }
    return archivo.commit();
}

} // namespace querydoc
