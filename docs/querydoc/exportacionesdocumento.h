#pragma once

#include <QObject>

namespace querydoc {

class ArchivosConsulta;
class vymQuery2008;

// The report's current grid taken out of the document: a spreadsheet (.xlsx) with an offer to
// open it, comma-separated text, an HTML page, and the selected cells on the clipboard.
class ExportacionesDocumento : public QObject {
    Q_OBJECT
public:
    // Plugs itself into `documento`, which owns it; the file dialogs go through `archivos`,
    // which outlives it.
    ExportacionesDocumento(vymQuery2008 &documento, ArchivosConsulta &archivos);

    void Accion_ExportarExcel();
    void Accion_ExportarCSV();
    void Accion_ExportarHTML();
    void CopiarAlPortaPapeles();

private:
    vymQuery2008 &m_doc;
    ArchivosConsulta &m_archivos;
};

} // namespace querydoc
