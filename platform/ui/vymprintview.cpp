/*
 * A preview window around a PrintDocument. Callers call IniciarDocumento, then add text, fonts,
 * grids and page breaks, then call TerminarDocumento. The preview widget draws pages by asking the
 * document to print onto m_printer. The redraw is put off until the view is visible, tracked by
 * m_previewStale. Imprimir and GuardarPDF send the same document to a separate printer or to a PDF
 * file. The page label follows the preview's scroll bars.
 */
#include "vymprintview.h"

#include "gridprintblock.h"
#include "imageset.h"
#include "printers.h"

#include <QAbstractScrollArea>
#include <QLabel>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScrollBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace ui {

vymPrintView::vymPrintView(QWidget *parent)
    : QWidget(parent)
    , m_printer(std::make_unique<QPrinter>(QPrinter::ScreenResolution))
{
    // The preview printer uses the document's resolution so preview and print measure alike.
    // Full-page mode takes coordinates from the paper edge.
    m_printer->setResolution(static_cast<int>(PrintDocument::kDpi));
    m_printer->setFullPage(true);
    m_preview = new QPrintPreviewWidget(m_printer.get(), this);
    connect(m_preview, &QPrintPreviewWidget::paintRequested, this,
            [this](QPrinter *printer) { m_document.print(*printer); });
    connect(m_preview, &QPrintPreviewWidget::previewChanged, this, &vymPrintView::updatePageLabel);
    // Turning or scrolling the pages moves the preview's view and emits nothing of the preview's
    // own: the label follows the view's scroll bars.
    if (auto *vista = m_preview->findChild<QAbstractScrollArea *>())
        for (QScrollBar *barra : {vista->horizontalScrollBar(), vista->verticalScrollBar()})
            connect(barra, &QScrollBar::valueChanged, this, &vymPrintView::updatePageLabel);

    auto *tools = new QToolBar(this);
    tools->setIconSize(QSize(16, 16));
    // Imprimir(false) shows the print dialog first.
    tools->addAction(ImageSet::shared().icon(2012), tr("Imprimir"), this,
                     [this] { Imprimir(false); });
    tools->addAction(ImageSet::shared().icon(2014), tr("Configurar página"), this,
                     &vymPrintView::ConfigurarPagina);
    tools->addSeparator();
    tools->addAction(tr("Página completa"), m_preview, &QPrintPreviewWidget::fitInView);
    tools->addAction(tr("Ancho de página"), m_preview, &QPrintPreviewWidget::fitToWidth);
    tools->addAction(tr("Acercar"), m_preview, [this] { m_preview->zoomIn(); });
    tools->addAction(tr("Alejar"), m_preview, [this] { m_preview->zoomOut(); });
    tools->addSeparator();
    tools->addAction(tr("Anterior"), m_preview,
                     [this] { m_preview->setCurrentPage(m_preview->currentPage() - 1); });
    tools->addAction(tr("Siguiente"), m_preview,
                     [this] { m_preview->setCurrentPage(m_preview->currentPage() + 1); });
    m_pageLabel = new QLabel(this);
    m_pageLabel->setContentsMargins(8, 0, 8, 0);
    tools->addWidget(m_pageLabel);
    auto *spacer = new QWidget(this);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    tools->addWidget(spacer);
    tools->addAction(ImageSet::shared().icon(2040), tr("Cerrar"), this, [this] {
        hide();
        emit Cerrar();
    });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(tools);
    layout->addWidget(m_preview, 1);
    setAutoFillBackground(true);
}

vymPrintView::~vymPrintView() = default;

void vymPrintView::ConfigurarPagina()
{
    // The dialog starts from the document's layout. Only the chosen page size and orientation are
    // copied back; margins set in the dialog are not.
    m_printer->setPageLayout(m_document.pageLayout());
    QPageSetupDialog dialog(m_printer.get(), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QPageLayout chosen = m_printer->pageLayout();
    m_document.setPageSize(chosen.pageSize());
    m_document.setOrientation(chosen.orientation());
    // The rebuild is skipped while the document is still being composed.
    if (!m_document.isComposing())
        TerminarDocumento();
}

int vymPrintView::Orientacion() const
{
    // 0 means portrait and 1 means landscape. setOrientacion treats any value other than 0 as
    // landscape.
    return m_document.orientation() == QPageLayout::Portrait ? 0 : 1;
}

void vymPrintView::setOrientacion(int orientation)
{
    m_document.setOrientation(orientation == 0 ? QPageLayout::Portrait : QPageLayout::Landscape);
}

int vymPrintView::AnchoPagina() const
{
    return qRound(m_document.pageTwips().width());
}

int vymPrintView::AltoPagina() const
{
    return qRound(m_document.pageTwips().height());
}

int vymPrintView::MargenIzquierdo() const { return qRound(m_document.marginsTwips().left()); }
int vymPrintView::MargenSuperior() const { return qRound(m_document.marginsTwips().top()); }
int vymPrintView::MargenDerecho() const { return qRound(m_document.marginsTwips().right()); }
int vymPrintView::MargenInferior() const { return qRound(m_document.marginsTwips().bottom()); }

void vymPrintView::setMargenIzquierdo(int twips)
{
    m_document.setMarginTwips(Qt::LeftEdge, twips);
}

void vymPrintView::setMargenSuperior(int twips)
{
    m_document.setMarginTwips(Qt::TopEdge, twips);
}

void vymPrintView::setMargenDerecho(int twips)
{
    m_document.setMarginTwips(Qt::RightEdge, twips);
}

void vymPrintView::setMargenInferior(int twips)
{
    m_document.setMarginTwips(Qt::BottomEdge, twips);
}

void vymPrintView::setEncabezado(const QString &header)
{
    m_document.setHeader(header);
}

void vymPrintView::setPie(const QString &footer)
{
    m_document.setFooter(footer);
}

void vymPrintView::setClaveAplicacion(const QString &key)
{
    m_applicationKey = key;
    m_document.setCreator(key);
}

void vymPrintView::setColorTitulo(VbColor color) { m_document.setHeaderColor(color); }
void vymPrintView::setColorPie(VbColor color) { m_document.setFooterColor(color); }
void vymPrintView::setColorLineas(VbColor color) { m_document.setRuleColor(color); }

void vymPrintView::setColorFondo(VbColor color)
{
    QPalette p = m_preview->palette();
    p.setColor(QPalette::Window, toQColor(color));
    p.setColor(QPalette::Base, toQColor(color));
    m_preview->setPalette(p);
}

void vymPrintView::setVista(int view)
{
    m_view = view;
    // View 2 fits the page width; any other value fits the whole page. The value is stored so
    // refreshPreview can apply it again.
    if (view == 2)
        m_preview->fitToWidth();
    else
        m_preview->fitInView();
}

void vymPrintView::setAnchoAjuste(const vb::Currency &twips)
{
    // The currency's scaled integer is divided by Currency::scale to get twips as a double.
    m_document.setFitWidthTwips(static_cast<double>(twips.scaled) / vb::Currency::scale);
}

void vymPrintView::IniciarDocumento()
{
    m_document.begin();
}

void vymPrintView::Fuente(double size, bool italic, bool underline)
{
    QFont font = m_document.font();
    // A size of zero or less keeps the current size. Italic and underline are always replaced.
    if (size > 0)
        font.setPointSizeF(size);
    font.setItalic(italic);
    font.setUnderline(underline);
    m_document.setFont(font);
}

void vymPrintView::AgregarLinea(const QString &text)
{
    m_document.addText(text);
}

void vymPrintView::setHwndGrilla(const grid::FlexGrid *grid)
{
    // A null grid adds nothing.
    if (grid)
        m_document.addBlock(std::make_unique<GridPrintBlock>(*grid));
}

void vymPrintView::NuevaPagina()
{
    m_document.newPage();
}

void vymPrintView::TerminarDocumento()
{
    m_document.end();
    // The preview draws every page; a document only printed or written as PDF never needs it,
    // and for a long report that drawing costs as much as the PDF itself.
    m_previewStale = true;
    // A visible view redraws now. A hidden one is redrawn by showEvent when it appears.
    if (isVisible())
        refreshPreview();
}

void vymPrintView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_previewStale)
        refreshPreview();
}

void vymPrintView::refreshPreview()
{
    m_previewStale = false;
    // The printer's layout is set before updatePreview so the requested pages use the document's
    // size and orientation.
    m_printer->setPageLayout(m_document.pageLayout());
    m_preview->updatePreview();
    // updatePreview can reset the zoom, so the stored view is applied again afterwards.
    setVista(m_view);
    updatePageLabel();
}

void vymPrintView::updatePageLabel()
{
    m_pageLabel->setText(tr("Página %1 de %2").arg(m_preview->currentPage()).arg(m_preview->pageCount()));
}

bool vymPrintView::Imprimir(bool sinDialogo)
{
    // Without a dialog, an empty default printer name fails at once. With the dialog, the user can
    // pick a printer.
    const QString printer = defaultPrinterName();
    if (printer.isEmpty() && sinDialogo)
        return false;
    QPrinter target(QPrinter::ScreenResolution);
    target.setResolution(static_cast<int>(PrintDocument::kDpi));
    target.setFullPage(true);
    target.setPrinterName(printer);
    target.setPageLayout(m_document.pageLayout());
    // The job is named after the header's first '|' section: "Empresa Demo||Ingreso de Asientos"
    // becomes "Empresa Demo".
    target.setDocName(m_document.header().section(QLatin1Char('|'), 0, 0));
    if (!sinDialogo) {
        QPrintDialog dialog(&target, this);
        if (dialog.exec() != QDialog::Accepted)
            return false;
    }
    return m_document.print(target);
}

bool vymPrintView::GuardarPDF(const QString &path)
{
    // An empty path fails without writing anything.
    return !path.isEmpty() && m_document.writePdf(path);
}

} // namespace ui
