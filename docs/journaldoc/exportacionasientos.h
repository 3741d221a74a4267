#pragma once

#include <QString>

#include <cstdint>
#include <functional>

class QWidget;

namespace grid {
class FlexGrid;
}
namespace ui {
class vymPrintView;
}

namespace journaldoc {

class GrillaAsientos;
class HostAsientos;

// The entries grid as an HTML page: the title and the company over the table, the export's
// date and time and the product's name under it.
QString ExportarGrillaHTML(const grid::FlexGrid &grilla, const QString &titulo,
                           const QString &subtitulo, const QString &pie, const QString &fechaHora);

// The width the account column (1) takes on paper: what the page's printable width leaves of
// the other visible scrollable columns, or its own width when they fill it already.
int AnchoCuentaImpresion(const grid::FlexGrid &grilla, const ui::vymPrintView &pagina);

// What the exports take from the rest of the document.
struct ServiciosExportacion {
    // The export file dialog: kind 1 spreadsheet, 2 comma-separated, 3 HTML, the proposed name
    // and the dialog's title; the chosen path, "" when cancelled.
    std::function<QString(uint8_t tipo, const QString &nombre, const QString &titulo)> elegirArchivo;
    // The product's name for the page's footer.
    std::function<QString()> tituloAplicacion;
    // Opens a file with the program the desktop gives it.
    std::function<void(const QString &ruta)> abrirArchivo;
    // The date format of the page's footer (the time is added to it).
    std::function<QString()> formatoFecha;
};

// The entries grid to a spreadsheet, comma-separated text or an HTML page, and on paper: page
// set-up, preview laid over the document, printing and PDF. Every command leaves the grid as it
// found it: the new-entry row back, the last column stretched and the account column's width.
class ExportacionAsientos {
public:
    // `host`, `modelo`, `grilla` and `documento` outlive the exports; the preview is created on
    // `documento`, hidden.
    ExportacionAsientos(HostAsientos &host, GrillaAsientos &modelo, grid::FlexGrid &grilla,
                        QWidget &documento, ServiciosExportacion servicios);

    void ExportarExcel();
    void ExportarCSV();
    void ExportarHTML();
    void ConfigurarPagina();
    void VistaPrevia();
    void Imprimir();
    // The printout as a PDF file; false when it could not be written.
    bool GuardarPDF(const QString &ruta);

    ui::vymPrintView &Previa() { return *m_previa; }

private:
    QString titulo() const;
    // The file of an export, "" when the user cancelled or the dialog failed.
    QString elegir(uint8_t tipo, const QString &extension, int textoTitulo);
    void errorExportar(const QString &detalle);
    // The widths of the two account columns, which a printout changes and gives back.
    struct AnchosCuentas {
        int debe;
        int haber;
    };
    // Lays the grid out for the page and composes the printout.
    void componer();
    void restaurar(AnchosCuentas anchos);

    HostAsientos &m_host;
    GrillaAsientos &m_modelo;
    grid::FlexGrid &m_grilla;
    ServiciosExportacion m_servicios;
    ui::vymPrintView *m_previa;
};

} // namespace journaldoc
