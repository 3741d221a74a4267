/*
 * Exports the document's current grid in four ways, each registered with the document as an
 * operation whose order argument is ignored. Each export asks for a path through ArchivosConsulta,
 * with a default name built from the report title and an extension. It stops quietly when no path
 * is given or no grid is current. Failures from the grid or from writing the file are shown
 * through the document's dialogs rather than raised to the caller.
 */
#include "exportacionesdocumento.h"

#include "archivosconsulta.h"
#include "impresiondocumento.h"
#include "paginahtml.h"
#include "textosconsulta.h"
#include "vymquery2008.h"

#include "common/dialogservice.h"
#include "common/languagetext.h"
#include "common/utilidades.h"
#include "grid/flexgrid.h"
#include "vb/datetime.h"
#include "vb/error.h"
#include "vb/format.h"

#include <QClipboard>
#include <QGuiApplication>

namespace querydoc {

namespace {

constexpr int kSiNoPregunta = 36;
constexpr int kSi = 6;

} // namespace

ExportacionesDocumento::ExportacionesDocumento(vymQuery2008 &documento, ArchivosConsulta &archivos)
    : QObject(&documento), m_doc(documento), m_archivos(archivos)
{
    using O = Operacion;
    documento.registrarOperacion(O::ExportarExcel, [this](const Orden &) { Accion_ExportarExcel(); });
    documento.registrarOperacion(O::ExportarCSV, [this](const Orden &) { Accion_ExportarCSV(); });
    documento.registrarOperacion(O::ExportarHTML, [this](const Orden &) { Accion_ExportarHTML(); });
    documento.registrarOperacion(O::Portapapeles, [this](const Orden &) { CopiarAlPortaPapeles(); });
}

void ExportacionesDocumento::Accion_ExportarExcel()
{
    try {
        grid::FlexGrid *g = m_doc.grillaActual();
        const QString ruta = m_archivos.PedirArchivo(
            1, ArchivosConsulta::NombrePorDefecto(m_doc.titulo(), QStringLiteral(".xlsx")),
            CargarTextoRes(84), true);
        // An empty path, as from a cancelled dialog, ends quietly, as does having no current grid.
        if (ruta.isEmpty() || !g)
            return;
        // Option 5: the fixed cells and the cells as shown, with their formats, fonts and colours.
        g->SaveGrid(ruta, 6, vb::Variant(int32_t(5)));
        // The saved file is opened only when the user answers yes to the question.
        if (m_doc.dialogosDocumento().MsgInfo(CargarTextoRes(820), kSiNoPregunta, m_doc.titulo()) == kSi)
            m_doc.utilidades()->EjecutarPrograma(ruta, QString(), false);
    } catch (const vb::Error &error) {
        // Any error, whether from the dialog, the save or opening the file, is shown with the
        // function's name before the error text.
        const QString texto = common::TextoError(error);
        m_doc.dialogosDocumento().MsgError(QStringLiteral("Error Accion_ExportarExcel: ") + texto,
                                           m_doc.tituloErrores(), m_doc.tituloErrores(), texto);
    }
}

void ExportacionesDocumento::Accion_ExportarCSV()
{
    QString ruta;
    try {
        ruta = m_archivos.PedirArchivo(
            2, ArchivosConsulta::NombrePorDefecto(m_doc.titulo(), QStringLiteral(".csv")),
            CargarTextoRes(130), true);
    } catch (const vb::Error &) {
        // A failure in the file dialog ends the export without a message.
        return;
    }
    grid::FlexGrid *g = m_doc.grillaActual();
    if (ruta.isEmpty() || !g)
        return;
    try {
        // Only a failure of the save itself is reported, with the error's text as detail.
        g->SaveGrid(ruta, 3, vb::Variant(QStringLiteral("fv")));
    } catch (const vb::Error &error) {
        m_doc.dialogosDocumento().MsgError(CargarTextoRes(923), QString(), QString(),
                                           common::TextoError(error));
    }
}

void ExportacionesDocumento::Accion_ExportarHTML()
{
    grid::FlexGrid *g = m_doc.grillaActual();
    // The extend setting is read before the try so that both the normal path and the error path
    // can restore it.
    const bool extender = g && g->ExtendLastCol();
    try {
        const QString titulo = m_doc.titulo();
        QString ruta = m_archivos.PedirArchivo(
            3, ArchivosConsulta::NombrePorDefecto(titulo, QStringLiteral(".htm")), CargarTextoRes(131), true);
        if (ruta.isEmpty() || !g)
            return;
        // The last column keeps its own width on the page.
        g->setExtendLastCol(false);
        // The timestamp is the date in the format FormatoPorNumero(0) gives, followed by hours,
        // minutes and seconds.
        const QString fechaHora = vb::Format(
            vb::Variant(vb::Now()), m_doc.utilidades()->FormatoPorNumero(0) + QStringLiteral(" hh:nn:ss"));
        const QString pagina = ExportarGrillaHTML(*g, titulo, m_doc.nombreEmpresa(),
                                                  NombreProducto(m_doc.claveAplicacion()), fechaHora);
        // Restored as soon as the page text is built, before the file is written.
        g->setExtendLastCol(extender);
        // A path holding ".htm" anywhere, in any case, is kept as it is: "Ventas" becomes
        // "Ventas.htm", while "Ventas.HTML" stays unchanged.
        if (!ruta.contains(QLatin1String(".htm"), Qt::CaseInsensitive))
            ruta += QStringLiteral(".htm");
        // A failed write reports the path instead of an error text.
        if (GrabarArchivoTexto(ruta, pagina))
            return;
        m_doc.dialogosDocumento().MsgError(CargarTextoRes(925), QString(), QString(), ruta);
    } catch (const vb::Error &error) {
        if (g)
            g->setExtendLastCol(extender);
        m_doc.dialogosDocumento().MsgError(CargarTextoRes(925), QString(), QString(),
                                           common::TextoError(error));
    }
}

void ExportacionesDocumento::CopiarAlPortaPapeles()
{
    grid::FlexGrid *g = m_doc.grillaActual();
    // Needs a valid current grid index as well as a grid.
    if (m_doc.indiceGrillaActual() < 0 || !g)
        return;
    try {
        QClipboard *portapapeles = QGuiApplication::clipboard();
        // The clipboard is emptied before the grid's clipped text goes on it.
        portapapeles->clear();
        // The grid's rule: cells joined by tabs, rows by carriage returns.
        portapapeles->setText(g->Clip());
    } catch (const vb::Error &error) {
        m_doc.dialogosDocumento().MsgError(
            QStringLiteral("Error - Error en la función 'CopiarAlPortaPapeles'"), m_doc.titulo(),
            m_doc.titulo(), common::TextoError(error));
    }
}

} // namespace querydoc
