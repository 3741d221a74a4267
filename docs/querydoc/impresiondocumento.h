#pragma once

#include <QObject>
#include <QString>

#include <cstdint>

namespace ui {
class vymPrintView;
}

namespace querydoc {

class ArchivosConsulta;
class vymQuery2008;

// The product's name on printed pages, by the application key (any case, blanks around).
QString NombreProducto(const QString &claveAplicacion);
// A tab's header line: "Hoja: " and its caption, a filtered tab's "[F]" shown as "(Filtrado)".
QString LineaHoja(const QString &caption);

// Printing, preview and PDF of the report's grids through the print preview laid over the
// document: the current tab or every tab, each under its header line and, when the script asks
// for it, its filters.
class ImpresionDocumento : public QObject {
    Q_OBJECT
public:
    // Plugs itself into `documento`, which owns it; PDF file dialogs go through `archivos`.
    ImpresionDocumento(vymQuery2008 &documento, ArchivosConsulta &archivos);

    // modo 1 the current tab, 2 every tab two lines apart, 3 every tab on its own page.
    void Accion_Imprimir(uint8_t modo, bool imprimir, bool conHoja);
    // The current tab to a PDF: a file the user picks, or, to mail it, the export folder's file
    // under the report's title, then the mail form.
    void Accion_ExportarPDF(bool enviarMail);
    void Accion_ConfigurarPagina();
    ui::vymPrintView &vistaPrevia() const { return *m_pvPrevia; }

private:
    void InicializarVistaPrevia();
    // Composes the tabs (grid indexes); returns the grids' settings to put back.
    void componer(const std::vector<int> &grillas, uint8_t modo, bool conHoja);
    void avisarSinImprimir();
    void restaurarGrillas(const std::vector<int> &grillas);

    vymQuery2008 &m_doc;
    ArchivosConsulta &m_archivos;
    ui::vymPrintView *m_pvPrevia;
    bool m_extenderUltima = false;
    int m_focusRect = 0;
};

} // namespace querydoc
