#pragma once

#include "colors.h"
#include "printblock.h"

#include <QFont>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class QPagedPaintDevice;
class QPainter;

namespace ui {

// Where a text stands on its line: 6 left, 7 centred, 8 right (the codes callers use).
enum class PrintAlign { Left = 6, Center = 7, Right = 8 };

// A document of text lines and blocks (grids) laid out on pages with a header and a footer.
// Layout and painting work in screen pixels (96 per inch); every device it paints on is set to
// that resolution, so fonts given in points come out at their size on paper too.
class PrintDocument {
public:
    static constexpr double kDpi = 96.0;

    PrintDocument();
    ~PrintDocument();

    // Page set-up.
    QPageSize pageSize() const { return m_pageSize; }
    void setPageSize(const QPageSize &size) { m_pageSize = size; }
    QPageLayout::Orientation orientation() const { return m_orientation; }
    void setOrientation(QPageLayout::Orientation orientation) { m_orientation = orientation; }
    // Margins in twips: left, top, right, bottom.
    QMarginsF marginsTwips() const { return m_margins; }
    void setMarginsTwips(const QMarginsF &margins) { m_margins = margins; }
    void setMarginTwips(Qt::Edge edge, double twips);
    QPageLayout pageLayout() const;
    // The paper in the current orientation, in pixels and in twips.
    QSizeF pagePixels() const;
    QSizeF pageTwips() const;
    QRectF bodyRect() const;

    // "left|centre|right" sections; empty sections are skipped.
    QString header() const { return m_header; }
    void setHeader(const QString &header) { m_header = header; }
    QFont headerFont() const { return m_headerFont; }
    void setHeaderFont(const QFont &font) { m_headerFont = font; }
    QString footer() const { return m_footer; }
    void setFooter(const QString &footer) { m_footer = footer; }
    // Adds "n de N" at the right of the footer line.
    void setPageNumbers(bool show) { m_pageNumbers = show; }
    VbColor headerColor() const { return m_headerColor; }
    void setHeaderColor(VbColor color) { m_headerColor = color; }
    VbColor footerColor() const { return m_footerColor; }
    void setFooterColor(VbColor color) { m_footerColor = color; }
    VbColor ruleColor() const { return m_ruleColor; }
    void setRuleColor(VbColor color) { m_ruleColor = color; }
    VbColor paperColor() const { return m_paperColor; }
    void setPaperColor(VbColor color) { m_paperColor = color; }
    // Blocks wider than this (twips) are shrunk so that it fits the body width; 0 = no fitting.
    void setFitWidthTwips(double twips) { m_fitWidthTwips = twips; }

    // Composition. Begin empties the document; End lays it out on pages.
    void begin();
    QFont font() const { return m_font; }
    void setFont(const QFont &font) { m_font = font; }
    void addText(const QString &text, PrintAlign align = PrintAlign::Left);
    void addBlock(std::unique_ptr<PrintBlock> block);
    void newPage();
    void end();
    bool isComposing() const { return m_composing; }

    int pageCount() const { return static_cast<int>(m_pages.size()); }
    // The text lines added so far, in their order.
    QStringList texts() const;
    // Text put on a finished page at a point in twips, aligned on that point (page overlays).
    void addPageText(int page, const QPointF &twips, const QString &text, PrintAlign align,
                     const QFont &font);

    // Paints one page (0-based) with the paper's top-left corner at the painter's origin.
    void paintPage(QPainter &painter, int page) const;
    // Paints every page on a device set to this document's page layout and resolution.
    bool print(QPagedPaintDevice &device) const;
    // Writes the pages as PDF through a temporary file, so a failure leaves no partial file;
    // an existing file is replaced.
    bool writePdf(const QString &path) const;
    // Shown in the PDF's properties as the program that made it.
    void setCreator(const QString &creator) { m_creator = creator; }

private:
    struct Item {
        enum Kind { Text, Block, PageBreak } kind;
        QString text;
        PrintAlign align = PrintAlign::Left;
        QFont font;
        std::shared_ptr<PrintBlock> block;
    };

    struct Op {
        enum Kind { Text, Piece } kind;
        QRectF rect;
        QString text;
        PrintAlign align = PrintAlign::Left;
        QFont font;
        std::shared_ptr<PrintBlock> block;
        int piece = 0;
        double scale = 1;
    };

    struct Page {
        std::vector<Op> ops;
    };

    void layout();
    double scale() const;

    QPageSize m_pageSize{QPageSize::A4};
    QPageLayout::Orientation m_orientation = QPageLayout::Portrait;
    QMarginsF m_margins{1080, 1080, 1080, 1080};
    QString m_header;
    QFont m_headerFont;
    QString m_footer;
    bool m_pageNumbers = true;
    VbColor m_headerColor = rgb(0, 0, 0);
    VbColor m_footerColor = rgb(64, 64, 64);
    VbColor m_ruleColor = rgb(128, 128, 128);
    VbColor m_paperColor = rgb(255, 255, 255);
    double m_fitWidthTwips = 0;
    QFont m_font;
    QString m_creator;
    bool m_composing = false;
    std::vector<Item> m_items;
    std::vector<Page> m_pages;
};

} // namespace ui
