#pragma once

#include <QString>

#include <cstdint>
#include <functional>

namespace querydoc {

// What the document's file dialog is asked: the kind (its filter), the title, the folder it
// opens in, the proposed name (saving only) and whether it saves or opens.
struct PedidoArchivo {
    uint8_t tipo = 0;
    QString titulo;
    QString carpeta;
    QString nombre;
    QString filtro; // Qt's filter text; empty for a kind without one
    bool grabar = false;
};

// The file routines every output of the document shares: the file dialog with the document's
// filters, the export folder, and reading and writing a whole file.
class ArchivosConsulta {
public:
    // Shows the dialog and returns the chosen path, "" when cancelled. Tests put their answer
    // here; the document's default is the system's file dialog.
    using Dialogo = std::function<QString(const PedidoArchivo &)>;

    explicit ArchivosConsulta(Dialogo dialogo = dialogoDelSistema());

    // The chosen full path, or "" when the user cancels or anything fails. Every dialog opens in
    // the export folder, whatever folder the user picked the last time.
    QString PedirArchivo(uint8_t tipo, const QString &nombre, const QString &titulo, bool grabar);
    // The folder the exports go to, created when missing: "Archivos Exportados" in the user's
    // documents folder (the user's own folder is hidden under the data folder here).
    QString CarpetaExportacion();

    // The Qt filter of a dialog kind: 1 spreadsheet, 2 CSV, 3 HTML, 4 report file, 5 PDF.
    static QString FiltroArchivo(uint8_t tipo);
    // The default name of an export: the report title with every "/" made "-", then `extension`.
    static QString NombrePorDefecto(const QString &tituloReporte, const QString &extension);
    static Dialogo dialogoDelSistema();

private:
    Dialogo m_dialogo;
    QString m_carpetaExportacion;
};

// The whole file as UTF-8 text (Windows-1252 when it is not valid UTF-8); "" when it cannot be
// read.
QString LeerArchivoTexto(const QString &ruta);
// Replaces the file with the text and a CR LF, in UTF-8. The text goes to a temporary file that
// then takes the name, so a write cut short leaves the previous file whole. False on failure.
bool GrabarArchivoTexto(const QString &ruta, const QString &contenido);

} // namespace querydoc
