#include "textmeasure.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>

namespace dialogs {

namespace {
// Texts separate lines by CR LF or by CR alone; Qt's layout knows only LF.
QString withLineFeeds(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

constexpr int kWrapFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap | Qt::TextExpandTabs;
constexpr int kLineFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextExpandTabs;
} // namespace

int CalcularTamanoTexto(const QFont &font, const QString &text, QRect &rect, bool wordBreak)
{
    const QFontMetrics metrics(font);
    const QRect bounds = metrics.boundingRect(rect, wordBreak ? kWrapFlags : kLineFlags,
                                              withLineFeeds(text));
    const int height = text.isEmpty() ? 0 : bounds.height();
    rect.setRight(rect.left() + (text.isEmpty() ? 0 : bounds.width()) - 1);
    rect.setBottom(rect.top() + height - 1);
    return height;
}

int anchoBarraTitulo(const QString &title)
{
    // The icon and up to three buttons with their margins on the usual desktops.
    constexpr int kDecoracion = 140;
    if (title.trimmed().isEmpty())
        return 0; // nothing to cut
    QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(title) + kDecoracion;
}

void drawMessage(QPainter &painter, const QRect &rect, const QString &text)
{
    painter.drawText(rect, kWrapFlags, withLineFeeds(text));
}

} // namespace dialogs
