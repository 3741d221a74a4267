/*
 * Wraps a PrintDocument in the calls the list screens make, in this order: StartDoc begins the
 * document, setText and RenderControl add lines and grid blocks, and EndDoc closes it. After that,
 * StartOverlay, setText and EndOverlay place text at CurrentX/CurrentY on one finished page, and
 * PrintDoc sends the whole document to a printer. m_overlayPage decides which mode setText is in.
 * PrintDialog stores the chosen printer name, and copies its page size and orientation into the
 * document.
 */
#include "documentprinter.h"

#include "gridprintblock.h"
#include "printers.h"

#include <QPrintDialog>
#include <QPrinter>

namespace ui {

DocumentPrinter::DocumentPrinter(QWidget *dialogParent)
    : m_dialogParent(dialogParent)
{
    m_document.setPageNumbers(false); // the list screens write their own footers
}

int DocumentPrinter::PrintDialog(int kind)
{
    // Any other kind returns 0 without showing a dialog.
    if (kind != PrintDialogKind)
        return 0;
    QPrinter printer;
    // Opens the dialog on the printer chosen last time.
    if (!m_printerName.isEmpty())
        printer.setPrinterName(m_printerName);
    QPrintDialog dialog(&printer, m_dialogParent);
    if (dialog.exec() != QDialog::Accepted)
        return 0;
    // Saved only when the user accepts, so a cancelled dialog keeps the earlier choice.
    m_printerName = printer.printerName();
    m_document.setPageSize(printer.pageLayout().pageSize());
    m_document.setOrientation(printer.pageLayout().orientation());
    return 1;
}

int DocumentPrinter::Setting(int index) const
{
    const auto it = m_settings.find(index);
    // A setting that was never set reads back as 0.
    return it == m_settings.end() ? 0 : it->second;
}

void DocumentPrinter::setSetting(int index, int value)
{
    m_settings[index] = value;
}

void DocumentPrinter::setFontName(const QString &name)
{
    // Works on a copy of the whole font, so only the family changes and the size and style stay.
    QFont font = m_document.font();
    font.setFamily(name);
    m_document.setFont(font);
}

void DocumentPrinter::setFontSize(double size)
{
    QFont font = m_document.font();
    font.setPointSizeF(size);
    m_document.setFont(font);
}

void DocumentPrinter::StartDoc()
{
    // Ends any overlay left open, so text after StartDoc goes into the document flow.
    m_overlayPage = -1;
    m_document.begin();
}

void DocumentPrinter::setText(const QString &text)
{
    // On an overlay the whole text is placed as one piece, and CR LF is not split.
    if (m_overlayPage >= 0) {
        m_document.addPageText(m_overlayPage, QPointF(m_currentX, m_currentY), text, m_align,
                               m_document.font());
        return;
    }
    // "a\r\nb\r\n" splits into "a", "b", ""; the empty last piece is skipped, so a trailing CR LF
    // adds no blank line. Empty text adds nothing.
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    for (int i = 0; i < lines.size(); ++i)
        if (i < lines.size() - 1 || !lines[i].isEmpty())
            m_document.addText(lines[i], m_align);
}

void DocumentPrinter::RenderControl(const grid::FlexGrid &grid)
{
    m_document.addBlock(std::make_unique<GridPrintBlock>(grid));
}

void DocumentPrinter::EndDoc()
{
    m_document.end();
}

void DocumentPrinter::StartOverlay(int page)
{
    // Page 3 of 5 gives index 2. Page 0, or a page past PageCount, turns overlays off, so later
    // text goes into the document flow.
    m_overlayPage = page >= 1 && page <= PageCount() ? page - 1 : -1;
}

void DocumentPrinter::EndOverlay()
{
    m_overlayPage = -1;
}

void DocumentPrinter::setTextAlign(int align)
{
    switch (align) {
    // Any value other than 7 or 8, 6 included, means left.
    case 7: m_align = PrintAlign::Center; break;
    case 8: m_align = PrintAlign::Right; break;
    default: m_align = PrintAlign::Left; break;
    }
}

void DocumentPrinter::setMarginLeft(double twips)
{
    m_document.setMarginTwips(Qt::LeftEdge, twips);
}

void DocumentPrinter::setMarginBottom(double twips)
{
    m_document.setMarginTwips(Qt::BottomEdge, twips);
}

bool DocumentPrinter::PrintDoc()
{
    const QString name = m_printerName.isEmpty() ? defaultPrinterName() : m_printerName;
    // No chosen printer and no default printer: returns false without printing.
    if (name.isEmpty())
        return false;
    QPrinter printer(QPrinter::ScreenResolution);
    // The printer works at the document's own DPI with the full page as its area, so the
    // document's margins in twips are measured from the paper edge.
    printer.setResolution(static_cast<int>(PrintDocument::kDpi));
    printer.setFullPage(true);
    printer.setPrinterName(name);
    return m_document.print(printer);
}

} // namespace ui
