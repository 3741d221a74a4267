/*
 * A fixed-size modal input box. The constructor makes the Ok and Cancel buttons. load applies the
 * thread's look and captions, creates either a line edit or a date or amount control, lays them
 * out with DistribuirIngreso, and centres the box. The expected order is: setters, load, optional
 * place, exec, Result. Ok or Enter stores the answer, Cancel stores "", and paintEvent draws the
 * message in the rectangle DistribuirIngreso computed.
 */
#include "frminputbox.h"

#include "dialogtexts.h"
#include "displaysettings.h"
#include "screenplacement.h"
#include "textmeasure.h"

#include "ui/twips.h"
#include "ui/vymbuttonflat.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>

namespace dialogs {

namespace {
// Client size and input rectangles in pixels. The text input's top of 64 is also the reference for
// the message area's bottom.
constexpr int kClientWidth = 351;
constexpr int kClientHeight = 92;
const QRect kTextInput(12, 64, 325, 19);
const QRect kDateInput(8, 40, 129, 21);
const QRect kAmountInput(8, 64, 145, 21);
constexpr int kEnter = 13; // the character code the controls' key press event gives Enter

bool isEnter(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

common::InputControlKind controlKind(InputKind kind)
{
    // Only called for non-Text kinds; any kind other than Date gets the amount control.
    return kind == InputKind::Date ? common::InputControlKind::Date
                                   : common::InputControlKind::Amount;
}
} // namespace

frmInPutBox::frmInPutBox(QWidget *parent) : QDialog(parent)
{
    // CustomizeWindowHint drops the default decorations, then title, system menu and close button
    // are added back, leaving no minimise or maximise.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(kClientWidth, kClientHeight);
    m_ok = new ui::vymButtonFlat(this);
    m_ok->setGeometry(264, 8, 73, 24);
    m_cancel = new ui::vymButtonFlat(this);
    m_cancel->setGeometry(264, 36, 73, 24);
    connect(m_ok, &ui::vymButtonFlat::Click, this, &frmInPutBox::takeAnswer);
    // Cancel accepts with an empty result rather than rejecting, so the caller tells a cancel
    // apart only by the empty answer.
    connect(m_cancel, &ui::vymButtonFlat::Click, this, [this] {
        m_result.clear();
        accept();
    });
}

frmInPutBox::~frmInPutBox() = default;

bool frmInPutBox::load()
{
    // Clears any answer from an earlier run of the same box.
    m_result.clear();
    const DisplaySettings &look = displaySettings();
    applyTextLook(this, look);
    applyButtonLook(m_ok, look);
    applyButtonLook(m_cancel, look);
    m_ok->setCaption(CargarTextoRes(1, m_language));
    m_cancel->setCaption(CargarTextoRes(2, m_language));
    setWindowTitle(m_title);

    QWidget *input = nullptr;
    if (m_kind == InputKind::Text) {
        m_text = new QLineEdit(this);
        m_text->setGeometry(kTextInput);
        m_text->installEventFilter(this);
        input = m_text;
    } else {
        m_control = common::InputControls::create(controlKind(m_kind), this);
        // A null control makes load fail, and MsgInPut answers "".
        if (!m_control)
            return false;
        input = m_control->widget();
        input->setGeometry(m_kind == InputKind::Date ? kDateInput : kAmountInput);
        // The control's own key press event, not a filter on its keys: a filter would see Enter
        // before the date box has committed what was typed, and answer "".
        m_control->onKeyPress([this](int keyAscii) {
            if (keyAscii == kEnter)
                takeAnswer();
        });
    }
    // Tab order goes input, Ok, Cancel.
    setTabOrder(input, m_ok);
    setTabOrder(m_ok, m_cancel);
    DistribuirIngreso();
    input->setFocus(Qt::OtherFocusReason);
    // Centring comes last because DistribuirIngreso may have made the box taller.
    centreOnScreen(this);
    return true;
}

void frmInPutBox::DistribuirIngreso()
{
    // With Ok at x 264 this gives (12,12)-(251,51): 12 pixels clear of Ok and of the usual input
    // top.
    m_textRect = QRect(QPoint(12, 12), QPoint(m_ok->x() - 12 - 1, kTextInput.top() - 12 - 1));
    const int textHeight = CalcularTamanoTexto(font(), m_message, m_textRect, true);
    int inputTop = kTextInput.top();
    // The input needs 24 pixels above it. For a 60-pixel message, 40 < 60, so the input moves to
    // 84 and the height becomes 84+19+12 = 115.
    if (inputTop - 24 < textHeight) {
        inputTop = textHeight + 24;
        setFixedSize(kClientWidth, inputTop + kTextInput.height() + 12);
    }
    if (m_text) {
        m_text->move(kTextInput.left(), inputTop);
        if (!m_default.isEmpty())
            m_text->setText(m_default);
    } else {
        // The control keeps its own left edge; only its top becomes inputTop.
        m_control->widget()->move(m_control->widget()->x(), inputTop);
        const vb::Variant initial = initialValue(m_kind, m_default);
        // The default is applied only when it is non-empty and initialValue can make a value of
        // the box's kind from it.
        if (!m_default.isEmpty() && !initial.isEmpty())
            m_control->setValue(initial);
    }
}

void frmInPutBox::place(int xPos, int yPos)
{
    // When both coordinates are -1 the centred position from load stands. Otherwise a missing
    // coordinate comes from centring on the primary screen, not from the current position.
    if (xPos == -1 && yPos == -1)
        return;
    QPoint topLeft = pos();
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        topLeft = screen->geometry().center() - QPoint(width() / 2, height() / 2);
    if (xPos != -1)
        topLeft.setX(ui::twipsToPixels(xPos));
    if (yPos != -1)
        topLeft.setY(ui::twipsToPixels(yPos));
    move(topLeft);
}

void frmInPutBox::takeAnswer()
{
    // The line edit answers its raw text, and the control answers through answerText.
    m_result = m_text ? m_text->text() : answerText(m_control->value());
    accept();
}

bool frmInPutBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_text)
        return QDialog::eventFilter(watched, event);
    // Enter is consumed so it does not also reach the dialog's default button handling.
    if (event->type() == QEvent::KeyPress && isEnter(static_cast<QKeyEvent *>(event))) {
        takeAnswer();
        return true;
    }
    if (event->type() == QEvent::FocusIn)
        m_text->selectAll(); // typing replaces the default
    return QDialog::eventFilter(watched, event);
}

void frmInPutBox::keyPressEvent(QKeyEvent *event)
{
    // Swallowing Esc keeps QDialog from rejecting, so the box stays open.
    if (event->key() == Qt::Key_Escape)
        return; // Esc answers nothing
    QDialog::keyPressEvent(event);
}

void frmInPutBox::paintEvent(QPaintEvent *event)
{
    QDialog::paintEvent(event);
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::WindowText));
    // Before load, m_textRect is still empty, so nothing useful is drawn.
    drawMessage(painter, m_textRect, m_message);
}

} // namespace dialogs
