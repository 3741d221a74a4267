/*
 * Base widget of the drop-down boxes. A frameless QLineEdit sits at the left; the rest of the
 * surface is painted into an off-screen image that paintEvent copies to the screen. Surface mouse
 * events reach the DropDownButton only while the button is shown and the text box is enabled, and
 * a completed click calls the subclass's AbrirDesplegable. An event filter on the text box sends
 * key presses to teclaPulsada, raises KeyUp and the mouse signals to the host, and passes every
 * other event to eventoDelTexto.
 */
#include "dropdownedit.h"

#include "ui/keycodes.h"
#include "vb/error.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

namespace ctldraw {

DropDownEdit::DropDownEdit(QWidget *parent, ButtonPlacement placement)
    : QWidget(parent)
    , m_text(new QLineEdit(this))
    , m_placement(placement)
    , m_boton(this, m_text, [this] { DibujarBoton(); })
{
    // Mouse tracking lets hover follow moves with no button held. Focus is forwarded to the text
    // box, whose events all pass through eventFilter.
    setMouseTracking(true);
    setFocusProxy(m_text);
    m_text->setFrame(false);
    m_text->installEventFilter(this);
    m_text->setFont(fuenteAmbiente());
    aplicarColores();
}

DropDownEdit::~DropDownEdit()
{
    // The pop-up is disconnected before it is deleted, so nothing it emits while being deleted
    // reaches this box, which is itself being destroyed.
    if (m_popup) {
        m_popup->disconnect(this);
        delete m_popup;
    }
}

QSize DropDownEdit::sizeHint() const
{
    // One pixel above and one below the text box, matching the button's outer rectangle, which
    // runs from Top 1 to height minus 1. The width is a fixed 100.
    return {100, m_text->sizeHint().height() + 2};
}

QFont DropDownEdit::fuenteAmbiente() const
{
    return parentWidget() ? parentWidget()->font() : QApplication::font();
}

void DropDownEdit::setColorFondo(Color color)
{
    m_backColor = color;
    aplicarColores();
}

void DropDownEdit::setColorTexto(Color color)
{
    m_foreColor = color;
    aplicarColores();
}

void DropDownEdit::aplicarColores()
{
    QPalette palette = m_text->palette();
    // Only the text box's palette changes here; the surface behind the button picks up the new
    // background at the next DibujarBoton.
    palette.setColor(QPalette::Base, ui::toQColor(m_backColor));
    palette.setColor(QPalette::Text, ui::toQColor(m_foreColor));
    m_text->setPalette(palette);
}

void DropDownEdit::marcarCambio(const QString &name)
{
    emit PropertyChanged(name);
}

void DropDownEdit::cerrarDesplegable()
{
    if (m_popup) {
        // The pop-up is disconnected first, so closing it here raises nothing back to the box; the
        // guarded pointer is then cleared either way.
        m_popup->disconnect(this);
        m_popup->close();
    }
    m_popup = nullptr;
}

// --- the button ----------------------------------------------------------------------------

void DropDownEdit::DibujarBoton()
{
    // The image is rebuilt at the current size on every call, so a resize takes effect at the next
    // paint. A zero size gives a null image, and the method then stops without painting or
    // scheduling an update.
    m_surface = QImage(size(), QImage::Format_RGB32);
    if (m_surface.isNull())
        return;
    m_surface.fill(ui::toQColor(m_backColor));
    if (m_buttonShown) {
        QPainter painter(&m_surface);
        // The button starts just past the text box plus the gap. For example, text box width 80,
        // gap 2, box 100 by 22 gives {83, 1, 99, 21}.
        const Rect outer{m_text->width() + 1 + m_placement.gap, 1, width() - 1, height() - 1};
        DropDownButtonLook look;
        look.cornerColor = m_backColor;
        look.hot = m_boton.hover() && m_text->isEnabled();
        look.pressed = m_boton.pressed();
        look.enabled = isEnabled();
        const Rect face = DibujarBotonDesplegable(painter, outer, height(), look);
        // The rectangle the press test uses follows each paint and is chosen by the box's
        // placement.
        m_boton.setRect(m_placement.hitInnerFace ? face : outer);
    }
    update();
}

bool DropDownEdit::botonActivo() const
{
    return m_buttonShown && m_text->isEnabled();
}

void DropDownEdit::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawImage(0, 0, m_surface);
}

void DropDownEdit::mouseMoveEvent(QMouseEvent *event)
{
    if (botonActivo())
        m_boton.mouseMove(*event);
}

void DropDownEdit::mousePressEvent(QMouseEvent *event)
{
    if (botonActivo())
        m_boton.mousePress(*event);
}

void DropDownEdit::mouseReleaseEvent(QMouseEvent *event)
{
    // Only m_buttonShown is checked here, not the text box's enabled state, so a release still
    // clears a press even if the text box was disabled during it.
    if (m_buttonShown && m_boton.mouseRelease(*event))
        AbrirDesplegable();
}

void DropDownEdit::leaveEvent(QEvent *)
{
    m_boton.leave();
}

// --- the text box's events -----------------------------------------------------------------

bool DropDownEdit::reenviarRaton(QEvent *event)
{
    auto *mouse = static_cast<QMouseEvent *>(event);
    // The event comes from the text box, so X and Y are in the text box's pixels.
    HostMouse m = hostMouse(*mouse);
    switch (event->type()) {
    case QEvent::MouseButtonPress: emit MouseDown(m.Button, m.Shift, m.X, m.Y); break;
    case QEvent::MouseMove: emit MouseMove(m.Button, m.Shift, m.X, m.Y); break;
    case QEvent::MouseButtonRelease:
        emit MouseUp(m.Button, m.Shift, m.X, m.Y);
        // A left release outside the text box, such as one ending a drag, raises MouseUp but not
        // Click.
        if (mouse->button() == Qt::LeftButton
            && m_text->rect().contains(mouse->position().toPoint()))
            emit Click();
        break;
    case QEvent::MouseButtonDblClick: emit DblClick(); break;
    default: break;
    }
    // Returning false lets the QLineEdit handle every mouse event normally.
    return false;
}

bool DropDownEdit::eventoDelTexto(QEvent *)
{
    return false;
}

bool DropDownEdit::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_text)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        // Tab and Backtab skip teclaPulsada so Qt can move the focus.
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
            return false; // focus navigation, not typing
        try {
            return teclaPulsada(key);
        } catch (const vb::Error &) {
            return true; // a failing step (a date beyond the range) ends the key's handling
        }
    }
    case QEvent::KeyRelease: {
        auto *key = static_cast<QKeyEvent *>(event);
        // The host gets local copies, so any change it makes through the references is dropped;
        // the release always goes on to the text box.
        int keyCode = ui::vbKeyCode(key->key());
        int shift = ui::vbShiftState(key->modifiers());
        emit KeyUp(keyCode, shift);
        return false;
    }
    // Once the pointer is over the text box, the surface gets no more moves, so entering the text
    // box clears the button's hover here.
    case QEvent::Enter: m_boton.leave(); return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: return reenviarRaton(event);
    // Every other text box event goes to eventoDelTexto, which by default consumes none.
    default: return eventoDelTexto(event);
    }
}

} // namespace ctldraw
