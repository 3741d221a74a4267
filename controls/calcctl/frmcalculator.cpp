/*
 * The amount box's pop-up keypad: it paints all 21 keys once into an off-screen image, which
 * paintEvent copies to the screen, and it maps mouse points to keys through one shared rectangle
 * table. Keys and clicks go to a CalcEngine, which calls back through the private view methods:
 * showKey redraws one key pressed or raised, pause blocks for a moment, display re-emits text as
 * Display, and closeWindow closes the window. Cargar must run after every setter, because it
 * sizes, places and paints the window from them and only then starts the engine with the opening
 * operator.
 */
#include "frmcalculator.h"

#include "datectl/popupplacement.h"

#include "ui/keycodes.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QThread>

namespace calcctl {

using ctldraw::Color;
using ctldraw::Rect;

namespace {

// 1380 by 1995 twips.
constexpr int kWidth = 92;
constexpr int kHeight = 133;
// The clear key's left and top, so the top row sits this far in from the window's edge.
constexpr int kMargin = 5;
constexpr int kCaptionFlags = ctldraw::DT_CENTER | ctldraw::DT_VCENTER | ctldraw::DT_SINGLELINE
    | ctldraw::DT_EXPANDTABS;

// An empty caption draws no text in DibujarBoton; the backspace key gets a drawn arrow instead.
struct KeyFace {
    const char *caption;
    int pointSize;
};

// Captions and sizes by key index; "&+" shows an underlined "+" (the sign key's mnemonic).
constexpr std::array<KeyFace, keyCount> kFaces{{
    {"0", 9}, {"1", 9}, {"2", 9}, {"3", 9}, {"4", 9}, {"5", 9}, {"6", 9}, {"7", 9}, {"8", 9},
    {"9", 9}, {".", 9}, {"&+", 8}, {"/", 9}, {"*", 9}, {"-", 10}, {"+", 9}, {"=", 9}, {"(", 8},
    {")", 8}, {"C", 9}, {"", 9},
}};

// Relies on the digits and the decimal point having contiguous indices (0 to 10 in kFaces); these
// keys take the number colours and all others take the operator colours.
bool isNumberKey(int key)
{
    return key >= keyDigit0 && key <= keyDecimal;
}

} // namespace

// As a Qt::Popup the window grabs the mouse while it is open, so presses and releases outside it
// still reach the handlers below. WA_OpaquePaintEvent holds because paintEvent covers the whole
// window with m_surface.
frmCalculator::frmCalculator(QWidget *parent)
    : QWidget(parent, Qt::Popup | Qt::FramelessWindowHint)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    QFont font(QStringLiteral("Tahoma"), 9);
    font.setBold(true);
    setFont(font);
}

// Each colour setter stores the value returned by ctldraw::ColorSistema, so the painting uses the
// converted colour rather than the raw argument. The colours must be set before Cargar, which
// paints every key.
void frmCalculator::setprmBackColorFrm(Color lColor)
{
    m_backColorFrm = ctldraw::ColorSistema(lColor);
}

void frmCalculator::setprmBackColorNumber(Color lColor)
{
    m_backColorNumber = ctldraw::ColorSistema(lColor);
}

void frmCalculator::setprmForeColorNumber(Color lColor)
{
    m_foreColorNumber = ctldraw::ColorSistema(lColor);
}

void frmCalculator::setprmBackColorOperator(Color lColor)
{
    m_backColorOperator = ctldraw::ColorSistema(lColor);
}

void frmCalculator::setprmForeColorOperator(Color lColor)
{
    m_foreColorOperator = ctldraw::ColorSistema(lColor);
}

Rect frmCalculator::rectanguloTecla(int key)
{
    // Clear spans x 5 to 43; backspace starts 4 pixels to its right, at 47 to 86. The equals and
    // sign keys line up under backspace's left edge.
    const Rect clear{kMargin, kMargin, kMargin + 38, 21};
    const Rect back{clear.Right + 4, clear.Top, clear.Right + 4 + 39, clear.Bottom};
    const auto square = [](int left, int top) { return Rect{left, top, left + 17, top + 17}; };
    static constexpr int columns[3] = {5, 26, 47};
    // The squares are 17 pixels on a 21-pixel pitch. For example, key 3 gives column (3-1)%3 = 2,
    // so x = 47, and row (3-1)/3 = 0, so top = 68, which gives {47,68,64,85}. Key 7 gives column 0
    // and top 68-42 = 26, so 7 to 9 form the top row.
    if (key >= 1 && key <= 9)
        return square(columns[(key - 1) % 3], 68 - 21 * ((key - 1) / 3));
    switch (key) {
    case keyDigit0: return square(5, 89);
    case keyDecimal: return square(26, 89);
    case keySign: return square(back.Left, 89);
    case keyDivide: return square(68, 26);
    case keyMultiply: return square(68, 47);
    case keySubtract: return square(68, 68);
    case keyAdd: return square(68, 89);
    case keyEquals: return {back.Left, 110, back.Left + back.width(), 127};
    case keyOpenParen: return square(5, 110);
    // Sits on the same row as "(", in the next column, at x 26 to 43.
    case keyCloseParen: {
        const Rect open = square(5, 110);
        return {26, open.Top, 43, open.Bottom};
    }
    case keyClear: return clear;
    case keyBackspace: return back;
    default: return {};
    }
}

int frmCalculator::BotonEnPunto(QPoint point)
{
    // Keys are scanned in index order and the first rectangle that holds the point wins. Both
    // edges count, so (22,106), the bottom-right corner of key 0, hits key 0, while the 4-pixel
    // gaps give -1.
    for (int key = 0; key < keyCount; ++key) {
        const Rect r = rectanguloTecla(key);
        if (point.x() >= r.Left && point.x() <= r.Right && point.y() >= r.Top
            && point.y() <= r.Bottom)
            return key;
    }
    return -1;
}

void frmCalculator::Cargar()
{
    const QSize size(kWidth, kHeight);
    // The fixed size must be known before placing, because ubicarVentanaTwips positions the window
    // from its size and the box's twip coordinates.
    setFixedSize(size);
    move(ctldraw::ubicarVentanaTwips(size, m_left, m_top, m_ctrlHeight));
    // The image is allocated only here; DibujarBoton returns early while it is null, so showKey
    // before Cargar draws nothing.
    m_surface = QImage(size, QImage::Format_RGB32);
    DibujarBotones();
    // The engine starts last, so its first showKey and display calls land on a painted surface.
    m_engine.Start(m_operator);
}

// --- painting ------------------------------------------------------------------------------

void frmCalculator::DibujarBotones()
{
    {
        // The inner scope ends this painter before DibujarBoton opens its own; a QImage takes only
        // one active QPainter at a time.
        QPainter painter(&m_surface);
        const Rect all{0, 0, width(), height()};
        // Three nested fills leave a one-pixel ring of colour 0, inset two pixels, inside the back
        // colour.
        ctldraw::PintarRectangulo(painter, m_backColorFrm, all);
        ctldraw::PintarRectangulo(painter, 0, all.inflated(-2, -2));
        ctldraw::PintarRectangulo(painter, m_backColorFrm, all.inflated(-3, -3));
    }
    // Each of the 21 key indices appears once, so every key face is drawn raised.
    static constexpr int order[] = {keyClear, keyBackspace, keySign, 0, 1, 2, 3, 4, 5, 6, 7, 8,
                                    9, keyDecimal, keyDivide, keyMultiply, keySubtract, keyAdd,
                                    keyEquals, keyOpenParen, keyCloseParen};
    for (const int key : order)
        DibujarBoton(key, false);
}

void frmCalculator::DibujarBoton(int key, bool pressed)
{
    if (key < 0 || key >= keyCount || m_surface.isNull())
        return;
    const Rect r = rectanguloTecla(key);
    const Color face = isNumberKey(key) ? m_backColorNumber : m_backColorOperator;
    const Color text = isNumberKey(key) ? m_foreColorNumber : m_foreColorOperator;
    // The border is the face darkened by 64; a pressed key's face is darkened by 32.
    const Color border = ctldraw::AjustarColor(face, -64);

    QPainter painter(&m_surface);
    ctldraw::PintarRectangulo(painter, pressed ? ctldraw::AjustarColor(face, -32) : face, r);
    painter.setPen(ui::toQColor(border));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(r.Left, r.Top, r.width(), r.height()); // right and bottom edges included

    const int l = r.Left, t = r.Top, rr = r.Right, b = r.Bottom;
    // At each corner, the corner pixel and its two neighbours are overwritten with the frame
    // colour, which rounds off the corners.
    for (const QPoint p : {QPoint(l, t), QPoint(l + 1, t), QPoint(l, t + 1), QPoint(rr, t),
                           QPoint(rr - 1, t), QPoint(rr, t + 1), QPoint(rr, b), QPoint(rr, b - 1),
                           QPoint(rr - 1, b), QPoint(l, b), QPoint(l + 1, b), QPoint(l, b - 1)})
        ctldraw::PintarPixel(painter, p.x(), p.y(), m_backColorFrm);
    // One diagonal pixel inside each corner takes the border colour, closing the rounded outline.
    for (const QPoint p : {QPoint(l + 1, t + 1), QPoint(rr - 1, t + 1), QPoint(l + 1, b - 1),
                           QPoint(rr - 1, b - 1)})
        ctldraw::PintarPixel(painter, p.x(), p.y(), border);

    const QString caption = QString::fromLatin1(kFaces[key].caption);
    if (!caption.isEmpty()) {
        QFont keyFont = font();
        keyFont.setPointSize(kFaces[key].pointSize);
        Rect area = r;
        area.Left += 1;
        // Cutting two pixels off the bottom raises the vertically centred sign caption by one
        // pixel.
        if (key == keySign)
            area.Bottom -= 2;
        ctldraw::DibujarTexto(painter, caption, area, kCaptionFlags, text, keyFont);
    }
    // A shaft along y 12 from x+2, plus three pairs of short lines (rows 11/13, 10/14 and 9/15,
    // starting at x+3, x+4 and x+5) that widen into the arrowhead.
    if (key == keyBackspace) { // a left-pointing arrow
        const int x = r.Left;
        painter.setPen(ui::toQColor(m_foreColorOperator));
        painter.drawLine(x + 2, 12, x + 14, 12);
        for (const auto &[start, rows] : {std::pair{3, std::pair{11, 13}}, std::pair{4, std::pair{10, 14}},
                                          std::pair{5, std::pair{9, 15}}}) {
            painter.drawLine(x + start, rows.first, x + 5, rows.first);
            painter.drawLine(x + start, rows.second, x + 5, rows.second);
        }
    }
}

void frmCalculator::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawImage(0, 0, m_surface);
}

// --- the engine's view ---------------------------------------------------------------------

void frmCalculator::showKey(int key, bool pressed)
{
    DibujarBoton(key, pressed);
    // repaint runs synchronously; update would wait for the event loop, which the engine's
    // following pause keeps blocked, so the press would never show.
    if (isVisible())
        repaint(); // on screen before the pause that follows blocks the thread
}

// msleep blocks the GUI thread, so events typed meanwhile stay queued and are handled in order
// afterwards.
void frmCalculator::pause(int milliseconds)
{
    // The press is shown for a moment; keys typed meanwhile wait in the queue, in order.
    QThread::msleep(static_cast<unsigned long>(milliseconds));
}

void frmCalculator::display(const QString &text)
{
    emit Display(text);
}

void frmCalculator::closeWindow()
{
    QWidget::close();
}

void frmCalculator::closeEvent(QCloseEvent *event)
{
    // The guard emits Cerrado at most once even if close arrives twice. WA_DeleteOnClose then
    // deletes the window later.
    if (!m_closing) {
        m_closing = true;
        emit Cerrado();
    }
    event->accept();
}

// --- keyboard and mouse --------------------------------------------------------------------

void frmCalculator::keyPressEvent(QKeyEvent *event)
{
    // Tells the engine that the key came from the keypad, whichever separator the key itself
    // produces.
    const bool keypadDecimal = event->modifiers().testFlag(Qt::KeypadModifier)
        && (event->key() == Qt::Key_Period || event->key() == Qt::Key_Comma);
    // Keys that yield no character (code 0) never reach the engine.
    const int c = ui::vbKeyAscii(*event);
    if (c != 0)
        m_engine.TeclaCaracter(QChar(c), keypadDecimal);
}

void frmCalculator::mousePressEvent(QMouseEvent *event)
{
    // Presses outside are kept: the release decides (a click outside closes the window).
    if (event->button() != Qt::LeftButton || event->modifiers() != Qt::NoModifier)
        return;
    // A press on a gap or outside the window sets m_held to -1.
    m_held = BotonEnPunto(event->position().toPoint());
    m_heldShownPressed = m_held >= 0;
    if (m_held >= 0)
        showKey(m_held, true);
}

void frmCalculator::mouseMoveEvent(QMouseEvent *event)
{
    if (m_held < 0)
        return;
    const bool over = BotonEnPunto(event->position().toPoint()) == m_held;
    // Redraws only when the pointer crosses the held key's edge, raising the key on the way out
    // and pressing it again on the way back.
    if (over != m_heldShownPressed) {
        m_heldShownPressed = over;
        showKey(m_held, over);
    }
}

void frmCalculator::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint point = event->position().toPoint();
    // A release with no key held, such as a plain click outside, goes to the engine's ClicFuera. A
    // key dragged out of the window only drops the hold; the move handler has already raised it.
    if (point.x() < 0 || point.y() < 0 || point.x() > width() || point.y() > height()) {
        if (m_held == -1)
            m_engine.ClicFuera();
        else
            m_held = -1; // a press dragged off the window does nothing
        return;
    }
    const int key = BotonEnPunto(point);
    // A key counts only when it is released over the key that was pressed, so pressing 8 and
    // releasing over 9 enters nothing and only raises 8.
    if (key >= 0 && key == m_held)
        m_engine.PulsarTecla(key, false);
    else if (m_held >= 0)
        showKey(m_held, false);
    m_held = -1;
}

void frmCalculator::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The second press of a double click enters the key again, its press shown.
    const int key = BotonEnPunto(event->position().toPoint());
    // The next release then finds m_held at -1 and enters nothing more, so each click of the
    // double click enters the key once.
    if (key >= 0)
        m_engine.PulsarTecla(key, true);
}

} // namespace calcctl
