/*
 * Exports the entries grid to Excel, CSV and HTML files and sends it to the print preview, the
 * printer and PDF. The file exports drop the grid's last row before writing and rebuild it with
 * AgregarFilaNuevoAsiento afterwards, on failure as on success. The printed forms go through
 * componer, which hides that row and sizes the two account columns for the paper, and then
 * restaurar, which puts back the widths saved before componer. One hidden preview, a child of the
 * document widget, serves preview, printing and PDF.
 */
#include "exportacionasientos.h"

#include "grillaasientos.h"
#include "hostasientos.h"

#include "common/languagetext.h"
#include "grid/flexgrid.h"
#include "ui/gridhtml.h"
#include "ui/twips.h"
#include "ui/vymprintview.h"
#include "vb/datetime.h"
#include "vb/error.h"
#include "vb/format.h"

#include <QFile>
#include <QSaveFile>
#include <QWidget>

namespace journaldoc {

namespace {

// The page's own style sheet, as the journal's pages have always carried it.
QString estilosPagina()
{
    return QStringLiteral(".stBody{FONT-WEIGHT: normal; FONT-SIZE: 8pt; COLOR: #666666;Font -FAMILY: tahoma , arial}")
        + QStringLiteral(" .stTbTitleMargin {PADDING-RIGHT: 2px; PADDING-LEFT: 2px; PADDING-BOTTOM: 2px; PADDING-TOP: 2px}")
        + QStringLiteral(".stTitle {FONT-SIZE: 8pt; COLOR: #586a9c; Font -FAMILY: tahoma , arial}\r\n")
        + QStringLiteral(".stTitleC {FONT-WEIGHT: bold; FONT-SIZE: 10pt; COLOR: #586a9c; Font -FAMILY: tahoma , arial}\r\n")
        + QStringLiteral(".stTDFixed{FONT-SIZE: 9pt; FONT-FAMILY: tahoma, arial}")
        + QStringLiteral(".stTDFont{FONT-SIZE: 8pt; FONT-FAMILY: tahoma, arial}")
        + QStringLiteral(".stTableH { BORDER-BOTTOM: #000000 1px solid}")
        + QStringLiteral(".stTableF { BORDER-TOP: #000000 1px solid}");
}

// The page text and a CR LF, in UTF-8. The text goes to a temporary file that then takes the
// name, so a write cut short leaves the previous file whole.
void grabarPagina(const QString &ruta, const QString &pagina)
{
    QSaveFile archivo(ruta);
    // The text and its CR LF are encoded once, so the written count can be checked against the
    // byte size.
    const QByteArray bytes = (pagina + QStringLiteral("\r\n")).toUtf8();
    // A failed open, a short write or a failed commit raises a vb::Error carrying the path;
    // without a commit the target is left as it was.
    if (!archivo.open(QIODevice::WriteOnly) || archivo.write(bytes) != bytes.size()
        || !archivo.commit())
        throw vb::Error(75, QStringLiteral("Path/File access error: ") + ruta,
                        QStringLiteral("vymIngAsiento"));
}

} // namespace

QString ExportarGrillaHTML(const grid::FlexGrid &grilla, const QString &titulo,
                           const QString &subtitulo, const QString &pie, const QString &fechaHora)
{
    ui::GridHtmlLayout layout;
    layout.scale = 1.3;
    layout.atLeastControlWidth = true;
    layout.percentDecimals = 0;
    layout.styles = estilosPagina();
    return ui::GridHtmlPage(grilla, titulo, subtitulo, pie, fechaHora, layout);
}

int AnchoCuentaImpresion(const grid::FlexGrid &grilla, const ui::vymPrintView &pagina)
{
    // The page is drawn in whole pixels, each column rounded to them: the account column takes
    // the pixels the others leave, or their rounding would push the last column onto a page of
    // its own.
    int otras = 0;
    // Only non-fixed columns other than column 1 are summed, in pixels.
    for (int c = grilla.FixedCols(); c < grilla.Cols(); ++c) {
        if (c != 1)
            otras += grilla.colWidthPx(c);
    }
    // In landscape the paper's top and bottom margins run along the lines.
    const int imprimible = pagina.Orientacion() == 0
        ? pagina.AnchoPagina() - pagina.MargenIzquierdo() - pagina.MargenDerecho()
        : pagina.AnchoPagina() - pagina.MargenSuperior() - pagina.MargenInferior();
    // The printable width in twips is turned into whole pixels before the subtraction; e.g. 720
    // printable pixels with 600 taken by the other columns leave 120 pixels, returned in twips.
    const int resto = imprimible / ui::kTwipsPerPixel - otras;
    // When the other columns fill the page, column 1 keeps its current width.
    return resto > 0 ? resto * ui::kTwipsPerPixel : grilla.ColWidth(1);
}

ExportacionAsientos::ExportacionAsientos(HostAsientos &host, GrillaAsientos &modelo,
                                         grid::FlexGrid &grilla, QWidget &documento,
                                         ServiciosExportacion servicios)
    : m_host(host), m_modelo(modelo), m_grilla(grilla), m_servicios(std::move(servicios)),
      m_previa(new ui::vymPrintView(&documento))
{
    // The preview starts hidden and hides itself again when closed, so the same widget serves the
    // next preview.
    m_previa->setObjectName(QStringLiteral("pvPrevia"));
    m_previa->hide();
    QObject::connect(m_previa, &ui::vymPrintView::Cerrar, m_previa, [this] { m_previa->hide(); });
}

QString ExportacionAsientos::titulo() const
{
    return m_host.Texto(1);
}

QString ExportacionAsientos::elegir(uint8_t tipo, const QString &extension, int textoTitulo)
{
    try {
        QString nombre = titulo();
        // Slashes in the title would read as folders in a path, so they become hyphens: a title
        // "A/B" proposes "A-B.xlsx".
        nombre.replace(QLatin1Char('/'), QLatin1Char('-'));
        // No chooser, or a raised error, gives an empty path, which every caller takes as a
        // cancel.
        return m_servicios.elegirArchivo
                   ? m_servicios.elegirArchivo(tipo, nombre + extension, m_host.Texto(textoTitulo))
                   : QString();
    } catch (const vb::Error &) {
        return {};
    }
}

void ExportacionAsientos::errorExportar(const QString &detalle)
{
    m_host.Dialogos().MsgError(m_host.Texto(938), QString(), m_host.Texto(0), detalle);
}

void ExportacionAsientos::ExportarExcel()
{
    // The grid writes Office Open XML, so the proposed name says so.
    const QString ruta = elegir(1, QStringLiteral(".xlsx"), 121);
    if (ruta.isEmpty())
        return;
    // The last row is left out of the file and rebuilt after the write.
    m_modelo.setRows(m_modelo.Rows() - 1);
    try {
        m_grilla.SaveGrid(ruta, 6, vb::Variant(int32_t(5)));
    } catch (const vb::Error &e) {
        m_modelo.AgregarFilaNuevoAsiento();
        errorExportar(common::TextoError(e));
        return;
    }
    // Only the Excel export opens the written file, and only when that hook is set.
    if (m_servicios.abrirArchivo)
        m_servicios.abrirArchivo(ruta);
    m_modelo.AgregarFilaNuevoAsiento();
}

void ExportacionAsientos::ExportarCSV()
{
    const QString ruta = elegir(2, QStringLiteral(".csv"), 122);
    if (ruta.isEmpty())
        return;
    // As the Excel export: the last row is left out and rebuilt, with no file opened afterwards.
    m_modelo.setRows(m_modelo.Rows() - 1);
    try {
        m_grilla.SaveGrid(ruta, 3, vb::Variant(QStringLiteral("fv")));
    } catch (const vb::Error &e) {
        m_modelo.AgregarFilaNuevoAsiento();
        errorExportar(common::TextoError(e));
        return;
    }
    m_modelo.AgregarFilaNuevoAsiento();
}

void ExportacionAsientos::ExportarHTML()
{
    // The extend setting is saved so it can be off while the page is built and restored on both
    // outcomes.
    const bool extender = m_grilla.ExtendLastCol();
    QString ruta = elegir(3, QStringLiteral(".htm"), 115);
    if (ruta.isEmpty())
        return;
    m_modelo.setRows(m_modelo.Rows() - 1);
    m_grilla.setExtendLastCol(false);
    try {
        // Without a date-format hook the date uses dd/mm/yyyy; the time is always appended.
        const QString formato = m_servicios.formatoFecha ? m_servicios.formatoFecha()
                                                         : QStringLiteral("dd/mm/yyyy");
        const QString fechaHora
            = vb::Format(vb::Variant(vb::Now()), formato + QStringLiteral(" hh:nn:ss"));
        const QString pagina = ExportarGrillaHTML(
            m_grilla, titulo(), m_host.Configuracion().nombreEmpresa,
            m_servicios.tituloAplicacion ? m_servicios.tituloAplicacion() : QString(), fechaHora);
        // Restored as soon as the page text exists; the catch restores it when an error comes
        // before this.
        m_grilla.setExtendLastCol(extender);
        // The check is a case-insensitive contains, so a name such as "x.HTML", or one with .htm
        // in the middle, is left as chosen.
        if (!ruta.contains(QLatin1String(".htm"), Qt::CaseInsensitive))
            ruta += QStringLiteral(".htm");
        grabarPagina(ruta, pagina);
    } catch (const vb::Error &e) {
        m_grilla.setExtendLastCol(extender);
        m_modelo.AgregarFilaNuevoAsiento();
        errorExportar(common::TextoError(e));
        return;
    }
    m_modelo.AgregarFilaNuevoAsiento();
}

void ExportacionAsientos::ConfigurarPagina()
{
    try {
        // Focus goes back to the grid only when the set-up returned normally.
        m_previa->ConfigurarPagina();
        m_grilla.setFocus();
    } catch (const vb::Error &) {
        // Page set-up never stops the document.
    }
}

void ExportacionAsientos::componer()
{
    const int ultima = m_grilla.Rows() - 1;
    // The last row is hidden, not removed, for the printout.
    m_grilla.setRowHidden(ultima, true);
    m_grilla.setExtendLastCol(false);
    // The screen widens the debit column with the window; on paper its labels run on over the
    // empty credit column, and the credit column takes what the paper leaves.
    m_grilla.setColWidth(kColCuenta, kAnchoCuentaDebe);
    // Sized after the debit column, since AnchoCuentaImpresion sums the widths the other columns
    // have at that moment.
    m_grilla.setColWidth(kColHaberCuenta, AnchoCuentaImpresion(m_grilla, *m_previa));
    // The company name and the title, joined by "||", form the page header.
    m_previa->setEncabezado(m_host.Configuracion().nombreEmpresa + QStringLiteral("||") + titulo());
    // The grid is handed to the preview between starting and ending the document.
    m_previa->IniciarDocumento();
    m_previa->setHwndGrilla(&m_grilla);
    m_previa->TerminarDocumento();
}

void ExportacionAsientos::restaurar(AnchosCuentas anchos)
{
    m_grilla.setColWidth(kColCuenta, anchos.debe);
    m_grilla.setColWidth(kColHaberCuenta, anchos.haber);
    m_grilla.setExtendLastCol(true);
    m_grilla.setRowHidden(m_grilla.Rows() - 1, false);
}

void ExportacionAsientos::VistaPrevia()
{
    // The widths are read before componer changes them.
    const AnchosCuentas anchos{m_grilla.ColWidth(kColCuenta), m_grilla.ColWidth(kColHaberCuenta)};
    try {
        componer();
        m_previa->raise();
        m_previa->show();
    } catch (const vb::Error &) {
        // A printout that fails shows nothing; the grid is put back below.
    }
    // Runs whether the preview opened or not.
    restaurar(anchos);
}

void ExportacionAsientos::Imprimir()
{
    const AnchosCuentas anchos{m_grilla.ColWidth(kColCuenta), m_grilla.ColWidth(kColHaberCuenta)};
    try {
        componer();
        m_previa->Imprimir(true);
        m_grilla.setFocus();
    } catch (const vb::Error &) {
        // As the preview.
    }
    // As the preview, the grid gets its widths, last column and last row back after printing or
    // failing.
    restaurar(anchos);
}

bool ExportacionAsientos::GuardarPDF(const QString &ruta)
{
    const AnchosCuentas anchos{m_grilla.ColWidth(kColCuenta), m_grilla.ColWidth(kColHaberCuenta)};
    bool escrito = false;
    try {
        componer();
        // A raised error counts as not written; the grid is restored before the answer is
        // returned.
        escrito = m_previa->GuardarPDF(ruta);
    } catch (const vb::Error &) {
        escrito = false;
    }
    restaurar(anchos);
    return escrito;
}

} // namespace journaldoc
