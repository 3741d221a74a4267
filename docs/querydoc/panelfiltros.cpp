/*
 * A frame with a header label that stands in for the filter-panel control. Colours are kept as VB
 * colour numbers and copied into the frame's and header's palettes on every change. Heights are
 * converted between twips and pixels, and opening or closing resizes the frame and then signals
 * the height it actually took.
 */
#include "panelfiltros.h"

#include "ui/colors.h"
#include "ui/twips.h"

#include <QEvent>
#include <QLabel>

namespace querydoc {

namespace {
constexpr double kAlturaTitulo = 360; // twips: what a closed panel keeps
}

PanelFiltros::PanelFiltros(QWidget *parent) : QFrame(parent), m_titulo(new QLabel(this))
{
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    m_titulo->setAutoFillBackground(true);
    // The header's own clicks reach eventFilter, which turns a mouse release on it into
    // ClickTitle.
    m_titulo->installEventFilter(this);
    aplicarColores();
}

QString PanelFiltros::Caption() const
{
    return m_titulo->text();
}

void PanelFiltros::setCaption(const QString &caption)
{
    m_titulo->setText(caption);
}

void PanelFiltros::setBackColor(int32_t color)
{
    m_backColor = color;
    aplicarColores();
}

void PanelFiltros::setBackColorHeader(int32_t color)
{
    m_backColorHeader = color;
    aplicarColores();
}

void PanelFiltros::setBorderColor(int32_t color)
{
    m_borderColor = color;
    aplicarColores();
}

void PanelFiltros::setForeColor(int32_t color)
{
    m_foreColor = color;
    aplicarColores();
}

double PanelFiltros::Height() const
{
    return ui::pixelsToTwips(height());
}

void PanelFiltros::setHeight(double twips)
{
    resize(width(), ui::twipsToPixels(twips));
}

void PanelFiltros::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    // The header always spans the full width at the closed height, so a closed panel shows only
    // the header.
    m_titulo->setGeometry(0, 0, width(), ui::twipsToPixels(kAlturaTitulo));
}

void PanelFiltros::Expandir()
{
    m_estado = Estado::Abierto;
    // The panel opens to HeightMax, which starts at 0 and has to be set before Expandir.
    setHeight(m_heightMax);
    // The height sent is read back from the widget, so it is the pixel-rounded size in twips
    // rather than the value asked for.
    emit ExpandirContraer(Height());
}

void PanelFiltros::Contraer()
{
    m_estado = Estado::Cerrado;
    setHeight(kAlturaTitulo);
    emit ExpandirContraer(Height());
}

bool PanelFiltros::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_titulo && event->type() == QEvent::MouseButtonRelease)
        emit ClickTitle();
    // The event still goes on to the base filter, so the label also handles its mouse release.
    return QFrame::eventFilter(watched, event);
}

void PanelFiltros::aplicarColores()
{
    QPalette marco = palette();
    // The frame's fill takes the background colour and its box line takes the border colour; the
    // header takes the header colour and the caption colour.
    marco.setColor(QPalette::Window, ui::toQColor(static_cast<ui::VbColor>(m_backColor)));
    marco.setColor(QPalette::WindowText, ui::toQColor(static_cast<ui::VbColor>(m_borderColor)));
    setPalette(marco);
    QPalette titulo = m_titulo->palette();
    titulo.setColor(QPalette::Window, ui::toQColor(static_cast<ui::VbColor>(m_backColorHeader)));
    titulo.setColor(QPalette::WindowText, ui::toQColor(static_cast<ui::VbColor>(m_foreColor)));
    m_titulo->setPalette(titulo);
}

} // namespace querydoc
