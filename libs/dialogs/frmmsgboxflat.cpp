#include "frmmsgboxflat.h"

#include "dialogtexts.h"
#include "displaysettings.h"
#include "screenplacement.h"
#include "textmeasure.h"

#include "ui/vymbuttonflat.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QStyle>

#include <cmath>

namespace dialogs {

namespace {
QStyle::StandardPixmap iconPixmap(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Error: return QStyle::SP_MessageBoxCritical;
    case MessageIcon::Question: return QStyle::SP_MessageBoxQuestion;
    case MessageIcon::Warning: return QStyle::SP_MessageBoxWarning;
    default: return QStyle::SP_MessageBoxInformation;
    }
}
} // namespace

frmMsgBoxFlat::frmMsgBoxFlat(QWidget *parent) : QDialog(parent)
{
    for (int slot = 0; slot < int(m_buttons.size()); ++slot) {
        auto *button = new ui::vymButtonFlat(this);
        button->resize(kButtonWidth, kButtonHeight);
        button->hide();
        button->installEventFilter(this);
        connect(button, &ui::vymButtonFlat::Click, this, [this, button] { answer(button); });
        m_buttons[slot] = button;
    }
    m_iconImage = new QLabel(this);
    m_iconImage->setGeometry(12, 12, kIconSize, kIconSize);
    m_iconImage->setScaledContents(true);
    m_iconImage->hide();
}

void frmMsgBoxFlat::setPrmTitle(const QString &title)
{
    m_title = title.isEmpty() ? QStringLiteral(" ") : title;
}

ui::vymButtonFlat *frmMsgBoxFlat::button(int slot) const
{
    return m_buttons.at(slot);
}

void frmMsgBoxFlat::load()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    m_maxWidth = static_cast<int>(std::lround((screen ? screen->geometry().width() : 1024) * 0.62));
    const DisplaySettings &look = displaySettings();
    applyTextLook(this, look);
    for (ui::vymButtonFlat *button : m_buttons)
        applyButtonLook(button, look);
    setWindowTitle(m_title);
    m_decoded = decodeMessageStyle(m_style);
    m_style = 0; // consumed by the layout, as the box's callers expect
    // Without minimise and maximise; groups that demand an answer lose the close button too.
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (closeAllowed(m_decoded.group))
        flags |= Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint;
    setWindowFlags(flags);
    DistribuirMensaje();
    centreOnScreen(this);
}

void frmMsgBoxFlat::DistribuirMensaje()
{
    const bool withIcon = m_decoded.icon != MessageIcon::None;
    if (withIcon) {
        m_iconImage->setPixmap(style()->standardIcon(iconPixmap(m_decoded.icon)).pixmap(kIconSize, kIconSize));
        m_iconImage->move(12, 12);
        m_iconImage->show();
    }

    // The window manager adds its frame outside the client area, so outer and client widths
    // are the same here.
    m_textRect = QRect(QPoint(withIcon ? kIconSize + 27 : 12, 12), QPoint(m_maxWidth - 1 - 12, 0));
    int textHeight = CalcularTamanoTexto(font(), m_message, m_textRect, true);
    // The title bar is the desktop's, in its own font and beside its buttons: measured in the
    // box's text font it came out too narrow, and the desktop cut the title.
    const int titleBarWidth = anchoBarraTitulo(m_title);

    if (withIcon && kIconSize > textHeight) {
        const int top = 12 + static_cast<int>(std::lround((kIconSize - textHeight) / 2.0));
        m_textRect.moveTop(top);
        textHeight = kIconSize;
    }
    const int messageWidth = m_message.isEmpty() ? 0 : m_textRect.width();
    const int clientHeight = kButtonHeight + 36 + textHeight;

    const std::vector<int> codes = answerCodes(m_decoded.group);
    const int count = int(codes.size()) + (m_decoded.help ? 1 : 0);
    const int margin = withIcon ? kIconSize + 39 : 24;
    int width = margin + messageWidth;
    if (width < titleBarWidth)
        width = std::min(titleBarWidth, m_maxWidth);
    const double buttonsWidth = kButtonWidth * (count + 0.5);
    if (buttonsWidth > width)
        width = static_cast<int>(std::lround(buttonsWidth));
    setFixedSize(width, clientHeight);

    // One row of buttons, centred, the help button last.
    std::vector<ui::vymButtonFlat *> row;
    for (int i = 0; i < int(codes.size()); ++i) {
        ui::vymButtonFlat *button = m_buttons[i];
        button->setTag(QString::number(codes[i]));
        button->setCaption(CargarTextoRes(captionTextOf(codes[i]), m_language));
        row.push_back(button);
    }
    if (m_decoded.help) {
        m_buttons[kHelpSlot]->setTag(QStringLiteral("0"));
        row.push_back(m_buttons[kHelpSlot]);
    }
    int left = static_cast<int>(
        std::lround((width - (count * kButtonWidth + (count - 1) * 4)) / 2.0));
    const int top = clientHeight - (kButtonHeight + 12);
    for (ui::vymButtonFlat *button : row) {
        button->move(left, top);
        button->show();
        left += kButtonWidth + 4;
    }

    const std::vector<int> order = focusOrder(m_decoded);
    for (std::size_t i = 1; i < order.size(); ++i)
        setTabOrder(m_buttons[order[i - 1]], m_buttons[order[i]]);
    m_buttons[order.front()]->setFocus(Qt::OtherFocusReason);

}

void frmMsgBoxFlat::paintEvent(QPaintEvent *event)
{
    QDialog::paintEvent(event);
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::WindowText));
    drawMessage(painter, m_textRect, m_message);
}

void frmMsgBoxFlat::answer(const ui::vymButtonFlat *button)
{
    if (button == m_buttons[kHelpSlot])
        return; // the help button has no action
    m_result = button->Tag().toInt();
    accept();
}

bool frmMsgBoxFlat::handleHotKey(const QKeyEvent *event)
{
    if (event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
        return false;
    if (event->key() < Qt::Key_A || event->key() > Qt::Key_Z)
        return false;
    std::vector<int> codes;
    for (int i = 0; i < 3 && m_buttons[i]->isVisible(); ++i)
        codes.push_back(m_buttons[i]->Tag().toInt());
    const int slot = hotKeyButton(QChar(event->key()), codes);
    if (slot < 0)
        return false;
    answer(m_buttons[slot]);
    return true;
}

bool frmMsgBoxFlat::eventFilter(QObject *watched, QEvent *event)
{
    // The box sees keys before its buttons.
    if (event->type() == QEvent::KeyPress && handleHotKey(static_cast<QKeyEvent *>(event)))
        return true;
    return QDialog::eventFilter(watched, event);
}

void frmMsgBoxFlat::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        // A box with a single answer only informs: Esc closes it as that answer, as Enter does.
        // Where there is a choice to make, Esc answers nothing.
        if (answerCodes(m_decoded.group).size() == 1)
            answer(m_buttons[0]);
        return;
    }
    if (!handleHotKey(event))
        QDialog::keyPressEvent(event);
}

void frmMsgBoxFlat::closeEvent(QCloseEvent *event)
{
    if (!closeAllowed(m_decoded.group)) {
        event->ignore();
        return;
    }
    m_result = 0;
    QDialog::closeEvent(event);
}

} // namespace dialogs
