/*
 * Builds a print document in two phases. Between begin and end, lines, blocks and page breaks are
 * queued as Items. end() lays them out into per-page lists of Ops positioned in 96-dpi pixels.
 * paintPage draws the paper, header, footer and those Ops; print and writePdf run it over every
 * page of a device. Margins are kept in twips and divided by kTwipsPerPixel wherever pixels are
 * needed. Blocks are held by shared_ptr so that layout ops can refer to the same block.
 */
#include "printdocument.h"

#include "twips.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace ui {

namespace {

// Font metrics at the layout resolution, whatever the screen's.
const QPaintDevice &layoutDevice()
{
    // 96 dpi is 96 / 0.0254 ≈ 3780 dots per metre. A 1x1 image carrying that resolution makes font
    // metrics independent of the screen.
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        const int dotsPerMeter = qRound(PrintDocument::kDpi / 0.0254);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return device;
}

double lineHeight(const QFont &font)
{
    return QFontMetricsF(font, &layoutDevice()).height();
}

Qt::Alignment qtAlign(PrintAlign align)
{
    switch (align) {
    case PrintAlign::Center: return Qt::AlignHCenter;
    case PrintAlign::Right: return Qt::AlignRight;
    case PrintAlign::Left: break;
    }
    return Qt::AlignLeft;
}

QFont defaultFont(double points)
{
    // The family is only requested; Qt substitutes another font if it is not installed.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(points);
    return font;
}

} // namespace

PrintDocument::PrintDocument()
    : m_headerFont(defaultFont(10))
    , m_font(defaultFont(9))
{
    m_headerFont.setBold(true);
}

PrintDocument::~PrintDocument() = default;

void PrintDocument::setMarginTwips(Qt::Edge edge, double twips)
{
    switch (edge) {
    case Qt::LeftEdge: m_margins.setLeft(twips); break;
    case Qt::TopEdge: m_margins.setTop(twips); break;
    case Qt::RightEdge: m_margins.setRight(twips); break;
    case Qt::BottomEdge: m_margins.setBottom(twips); break;
    }
}

QPageLayout PrintDocument::pageLayout() const
{
    // Zero margins keep the painter's origin at the paper corner; the document's own margins are
    // applied by bodyRect instead.
    return QPageLayout(m_pageSize, m_orientation, QMarginsF(0, 0, 0, 0));
}

QSizeF PrintDocument::pagePixels() const
{
    // Points are 1/72 inch. A4 portrait is about 595 x 842 pt, which gives about 794 x 1123 px.
    const QSizeF points = pageLayout().fullRect(QPageLayout::Point).size();
    return points * (kDpi / 72.0);
}

QSizeF PrintDocument::pageTwips() const
{
    return pagePixels() * kTwipsPerPixel;
}

QRectF PrintDocument::bodyRect() const
{
    const QSizeF page = pagePixels();
    // The default 1080-twip margins are 1080 / 15 = 72 px each, so an A4 portrait body is about
    // 650 px wide.
    const QMarginsF m = m_margins / kTwipsPerPixel;
    return QRectF(m.left(), m.top(), page.width() - m.left() - m.right(),
                  page.height() - m.top() - m.bottom());
}

double PrintDocument::scale() const
{
    const double fit = m_fitWidthTwips / kTwipsPerPixel;
    const double width = bodyRect().width();
    // Only shrinks. A 15000-twip fit is 1000 px, which gives 650 / 1000 = 0.65 on that body. A fit
    // of 0, or one no wider than the body, gives 1.
    return fit > width && fit > 0 ? width / fit : 1.0;
}

void PrintDocument::begin()
{
    m_items.clear();
    // Pages are dropped too, so pageCount() is 0 until end() lays the document out again.
    m_pages.clear();
    m_composing = true;
}

QStringList PrintDocument::texts() const
{
    QStringList lines;
    for (const Item &item : m_items)
        if (item.kind == Item::Text)
            lines << item.text;
    return lines;
}

void PrintDocument::addText(const QString &text, PrintAlign align)
{
    // The font is captured when the line is added, so setFont only affects lines added after it.
    m_items.push_back(Item{Item::Text, text, align, m_font, nullptr});
}

void PrintDocument::addBlock(std::unique_ptr<PrintBlock> block)
{
    m_items.push_back(Item{Item::Block, {}, PrintAlign::Left, m_font, std::move(block)});
}

void PrintDocument::newPage()
{
    m_items.push_back(Item{Item::PageBreak, {}, PrintAlign::Left, m_font, nullptr});
}

void PrintDocument::end()
{
    m_composing = false;
    layout();
}

void PrintDocument::layout()
{
    m_pages.clear();
    const QRectF body = bodyRect();
    const double s = scale();
    // Layout starts with one page, so an empty document still has a page.
    m_pages.emplace_back();
    double y = body.top();
    auto startPage = [&] {
        m_pages.emplace_back();
        y = body.top();
    };
    for (const Item &item : m_items) {
        switch (item.kind) {
        case Item::PageBreak:
            startPage();
            break;
        case Item::Text: {
            const double h = lineHeight(item.font);
            // A line moves on only if it overflows and the page already holds something, so a line
            // taller than the body is placed anyway instead of breaking again.
            if (y + h > body.bottom() && y > body.top())
                startPage();
            m_pages.back().ops.push_back(Op{Op::Text, QRectF(body.left(), y, body.width(), h),
                                            item.text, item.align, item.font, nullptr, 0, 1});
            y += h;
            break;
        }
        case Item::Block: {
            // Sizes are divided by the scale so the block paginates in its own units. At scale
            // 0.65 with 300 px left on the page, it is offered 300 / 0.65 ≈ 461.5 for its first
            // piece.
            const int pieces = item.block->paginate(body.width() / s, (body.bottom() - y) / s,
                                                    body.height() / s);
            bool previousPlaced = false;
            for (int piece = 0; piece < pieces; ++piece) {
                const QSizeF size = item.block->pieceSize(piece) * s;
                // An empty first piece only breaks the page; previousPlaced stays false, so piece
                // 1 lands on that new page without a second break.
                if (piece == 0 && size.height() <= 0) {
                    startPage();
                    continue;
                }
                // Every piece after the first starts a page of its own. Text added afterwards
                // continues below the last piece.
                if (previousPlaced)
                    startPage();
                m_pages.back().ops.push_back(Op{Op::Piece, QRectF(QPointF(body.left(), y), size),
                                                {}, PrintAlign::Left, {}, item.block, piece, s});
                y += size.height();
                previousPlaced = true;
            }
            break;
        }
        }
    }
}

void PrintDocument::addPageText(int page, const QPointF &twips, const QString &text,
                                PrintAlign align, const QFont &font)
{
    if (page < 0 || page >= pageCount())
        return;
    const QPointF at = twips / kTwipsPerPixel;
    const double h = lineHeight(font);
    const double width = QFontMetricsF(font, &layoutDevice()).horizontalAdvance(text);
    // Centred and right-aligned texts take the body's width on their line, as a footer wants.
    const QRectF body = bodyRect();
    // Left-aligned text starts at the given point. Centred and right-aligned text ignores x and
    // spans the body at that height.
    const QRectF rect = align == PrintAlign::Left ? QRectF(at.x(), at.y(), width, h)
                                                  : QRectF(body.left(), at.y(), body.width(), h);
    m_pages[static_cast<size_t>(page)].ops.push_back(
        Op{Op::Text, rect, text, align, font, nullptr, 0, 1});
}

void PrintDocument::paintPage(QPainter &painter, int page) const
{
    if (page < 0 || page >= pageCount())
        return;
    const QSizeF paper = pagePixels();
    const QRectF body = bodyRect();
    // Save and restore around the whole page leave the caller's painter state unchanged.
    painter.save();
    painter.fillRect(QRectF(QPointF(0, 0), paper), toQColor(m_paperColor));

    // Header: up to three sections above the body, then a rule.
    const QStringList sections = m_header.split(QLatin1Char('|'));
    if (!m_header.isEmpty()) {
        const double h = lineHeight(m_headerFont);
        // The header band sits 6 px above the body and is clamped at the paper's top edge.
        // Sections beyond the third are ignored.
        const QRectF band(body.left(), std::max(0.0, body.top() - h - 6), body.width(), h);
        painter.setFont(m_headerFont);
        painter.setPen(toQColor(m_headerColor));
        const Qt::Alignment aligns[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
        for (int i = 0; i < std::min<int>(3, sections.size()); ++i)
            if (!sections[i].isEmpty())
                painter.drawText(band, aligns[i] | Qt::AlignVCenter, sections[i]);
        painter.setPen(QPen(toQColor(m_ruleColor), 0.75));
        painter.drawLine(QPointF(body.left(), body.top() - 3), QPointF(body.right(), body.top() - 3));
    }
    // Footer: the text at the left, the page number at the right.
    if (!m_footer.isEmpty() || m_pageNumbers) {
        QFont footerFont = m_font;
        footerFont.setPointSizeF(8);
        const double h = lineHeight(footerFont);
        // The footer band starts 6 px below the body, with its rule at 3 px.
        const QRectF band(body.left(), body.bottom() + 6, body.width(), h);
        painter.setPen(QPen(toQColor(m_ruleColor), 0.75));
        painter.drawLine(QPointF(body.left(), body.bottom() + 3), QPointF(body.right(), body.bottom() + 3));
        painter.setFont(footerFont);
        painter.setPen(toQColor(m_footerColor));
        painter.drawText(band, Qt::AlignLeft | Qt::AlignVCenter, m_footer);
        if (m_pageNumbers)
            painter.drawText(band, Qt::AlignRight | Qt::AlignVCenter,
                             QStringLiteral("%1 de %2").arg(page + 1).arg(pageCount()));
    }

    painter.setPen(Qt::black);
    // Text ops are drawn in black; the header and footer colours set above do not carry over.
    for (const Op &op : m_pages[static_cast<size_t>(page)].ops) {
        if (op.kind == Op::Text) {
            painter.setFont(op.font);
            painter.drawText(op.rect, qtAlign(op.align) | Qt::AlignVCenter, op.text);
            continue;
        }
        // Each piece gets its own translate and scale inside save/restore, so the next op starts
        // from page coordinates.
        painter.save();
        painter.translate(op.rect.topLeft());
        painter.scale(op.scale, op.scale);
        op.block->paintPiece(painter, op.piece);
        painter.restore();
    }
    painter.restore();
}

bool PrintDocument::print(QPagedPaintDevice &device) const
{
    // The layout has to be set before painting begins, because it fixes the device's paper size
    // and orientation.
    if (!device.setPageLayout(pageLayout()))
        return false;
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    // Devices made by this module run at the layout resolution; others are scaled to it.
    const double factor = device.logicalDpiX() / kDpi;
    if (!qFuzzyCompare(factor, 1.0))
        painter.scale(factor, factor);
    // A document never laid out still prints one page; paintPage skips the missing page and leaves
    // it blank.
    for (int page = 0; page < std::max(1, pageCount()); ++page) {
        if (page > 0 && !device.newPage())
            return false;
        paintPage(painter, page);
    }
    return painter.end();
}

bool PrintDocument::writePdf(const QString &path) const
{
    // QSaveFile writes to a temporary file. commit() replaces the target and cancelWriting()
    // discards it.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    bool written = false;
    {
        QPdfWriter writer(&file);
        writer.setResolution(static_cast<int>(kDpi));
        writer.setCreator(m_creator);
        written = print(writer);
    }
    if (!written) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace ui
