#pragma once

#include <QRect>
#include <QString>

class QFont;
class QPainter;

namespace dialogs {

// Fits `rect` to `text` in `font`: top and left stay, the bottom becomes top + text height and the
// right edge moves to the widest line (or past the rectangle for a word wider than it). With
// wordBreak the text wraps within the rectangle's width; without, only its own line breaks count.
// Returns the text height.
int CalcularTamanoTexto(const QFont &font, const QString &text, QRect &rect, bool wordBreak);

// The window width that shows `title` whole in the desktop's title bar: the title in the
// title-bar font, bold as most desktops draw it, plus room for the window's icon and buttons;
// 0 for a blank title.
int anchoBarraTitulo(const QString &title);

// Draws a message left-aligned with word break into `rect`.
void drawMessage(QPainter &painter, const QRect &rect, const QString &text);

} // namespace dialogs
