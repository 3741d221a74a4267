/*
 * A flat push button that paints itself. paintEvent takes the face colour from BackColor and
 * shifts it by state: darker when down or checked, lighter under the mouse. It then draws a
 * one-pixel border, a dotted focus rectangle and the centred caption with its mnemonic. Key
 * presses go first to raiseKeyEvents, where KeyDown or KeyPress handlers can swallow them. Enter
 * clicks the button, and QAbstractButton handles the rest. The hover flag is kept by the enter and
 * leave events and only affects painting.
 */
#include "vymbuttonflat.h"

#include "keycodes.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyle>

namespace ui {

vymButtonFlat::vymButtonFlat(QWidget *parent)
    : QAbstractButton(parent)
{
    // Strong focus lets both Tab and a mouse click give the button focus, which keyboard handling
    // and the focus rectangle need.
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    connect(this, &QAbstractButton::clicked, this, &vymButtonFlat::Click);
}

void vymButtonFlat::setCaption(const QString &caption)
{
    setText(caption); // QAbstractButton turns "&x" into the Alt+x shortcut
    // sizeHint depends on the caption, so layouts are told to ask for it again.
    updateGeometry();
}

void vymButtonFlat::setBackColor(VbColor color)
{
    m_backColor = color;
    update();
}

void vymButtonFlat::setForeColor(VbColor color)
{
    m_foreColor = color;
    update();
}

void vymButtonFlat::setBorderColor(VbColor color)
{
    m_borderColor = color;
    update();
}

// The caption goes through setCaption so geometry is refreshed. The colours are assigned directly
// and repainted by one update at the end. The copied geometry places the new element exactly over
// the original.
void vymButtonFlat::copyPropertiesFrom(const vymButtonFlat &other)
{
    setCaption(other.Caption());
    m_backColor = other.m_backColor;
    m_foreColor = other.m_foreColor;
    m_borderColor = other.m_borderColor;
    m_tag = other.m_tag;
    setFont(other.font());
    setToolTip(other.toolTip());
    setEnabled(other.isEnabled());
    setGeometry(other.geometry());
    update();
}

QSize vymButtonFlat::sizeHint() const
{
    const QFontMetrics fm(font());
    const QSize text = fm.size(Qt::TextShowMnemonic, Caption());
    // The caption gets 8 px of padding on each side and 4 px above and below, with a minimum of 73
    // by 24. A 90 by 14 caption gives 106 by 24, since 14 + 8 is below 24.
    return {qMax(73, text.width() + 16), qMax(24, text.height() + 8)};
}

void vymButtonFlat::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QColor face = toQColor(m_backColor, palette());
    if (isDown() || isChecked())
        face = face.darker(115);
    else if (m_hover && isEnabled())
        face = face.lighter(108);
    // The frame is shrunk by one pixel so a one-pixel pen stays inside the widget.
    const QRect frame = rect().adjusted(0, 0, -1, -1);
    painter.fillRect(rect(), face);
    painter.setPen(toQColor(m_borderColor, palette()));
    painter.drawRect(frame);
    if (hasFocus()) {
        QPen focusPen(toQColor(m_foreColor, palette()), 1, Qt::DotLine);
        painter.setPen(focusPen);
        painter.drawRect(frame.adjusted(2, 2, -2, -2));
    }
    const QColor textColor = isEnabled() ? toQColor(m_foreColor, palette())
                                         : toQColor(sys::GrayText, palette());
    painter.setPen(textColor);
    QRect textRect = rect();
    // The text moves one pixel down and right while the button is pressed.
    if (isDown())
        textRect.translate(1, 1);
    painter.drawText(textRect, Qt::AlignCenter | Qt::TextShowMnemonic, Caption());
}

void vymButtonFlat::keyPressEvent(QKeyEvent *event)
{
    const std::optional<int> keyAscii = raiseKeyEvents(
        *event, [this](int &keyCode, int shift) { emit KeyDown(keyCode, shift); },
        [this](int &ascii) { emit KeyPress(ascii); });
    // An empty result means a handler swallowed the key, so it goes no further.
    if (!keyAscii)
        return;
    // ASCII 13 is Enter, which clicks the button directly. Other keys, Space included, go to
    // QAbstractButton.
    if (*keyAscii == 13) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void vymButtonFlat::enterEvent(QEnterEvent *event)
{
    m_hover = true;
    update();
    QAbstractButton::enterEvent(event);
}

void vymButtonFlat::leaveEvent(QEvent *event)
{
    m_hover = false;
    update();
    QAbstractButton::leaveEvent(event);
}

} // namespace ui
