/*
 * A QLabel that acts as a link. applyLook writes the background and text colours into the palette
 * and sets underline on the font. It runs after every colour, hover or enabled change, so the look
 * always matches the state. Under the mouse an enabled link uses HoverColor and is underlined; a
 * disabled link is grey. Click is raised by a left-button release inside the label.
 */
#include "vymhiperlink.h"

#include <QMouseEvent>

namespace ui {

vymHiperLink::vymHiperLink(QWidget *parent)
    : QLabel(parent)
{
    // Automatic fill is needed for the Window colour set in applyLook to be painted.
    setAutoFillBackground(true);
    // Plain text format shows a caption containing markup exactly as written.
    setTextFormat(Qt::PlainText);
    setCursor(Qt::PointingHandCursor);
    applyLook();
}

void vymHiperLink::setForeColor(VbColor color)
{
    m_foreColor = color;
    applyLook();
}

void vymHiperLink::setHoverColor(VbColor color)
{
    m_hoverColor = color;
    applyLook();
}

void vymHiperLink::setBackColor(VbColor color)
{
    m_backColor = color;
    applyLook();
}

void vymHiperLink::copyPropertiesFrom(const vymHiperLink &other)
{
    setCaption(other.Caption());
    m_foreColor = other.m_foreColor;
    m_hoverColor = other.m_hoverColor;
    m_backColor = other.m_backColor;
    m_tag = other.m_tag;
    setFont(other.font());
    setAlignment(other.alignment());
    setEnabled(other.isEnabled());
    setGeometry(other.geometry());
    applyLook();
}

void vymHiperLink::applyLook()
{
    // Hover only counts while the link is enabled, so a disabled link never turns hot or
    // underlined.
    const bool hot = m_hover && isEnabled();
    QPalette p = palette();
    p.setColor(QPalette::Window, toQColor(m_backColor));
    p.setColor(QPalette::WindowText,
               isEnabled() ? toQColor(hot ? m_hoverColor : m_foreColor) : toQColor(sys::GrayText));
    setPalette(p);
    QFont f = font();
    f.setUnderline(hot);
    setFont(f);
}

void vymHiperLink::mouseReleaseEvent(QMouseEvent *event)
{
    // The release must land inside the label, so dragging off before releasing cancels the click.
    if (event->button() == Qt::LeftButton && isEnabled() && rect().contains(event->pos()))
        emit Click();
    QLabel::mouseReleaseEvent(event);
}

void vymHiperLink::enterEvent(QEnterEvent *event)
{
    m_hover = true;
    applyLook();
    QLabel::enterEvent(event);
}

void vymHiperLink::leaveEvent(QEvent *event)
{
    m_hover = false;
    applyLook();
    QLabel::leaveEvent(event);
}

void vymHiperLink::changeEvent(QEvent *event)
{
    // Enabling or disabling switches between link colours and grey.
    if (event->type() == QEvent::EnabledChange)
        applyLook();
    QLabel::changeEvent(event);
}

} // namespace ui
