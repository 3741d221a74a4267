#pragma once

#include "messagestyle.h"

#include <QDialog>
#include <QRect>
#include <QString>

#include <array>
#include <cstdint>

class QLabel;

namespace ui {
class vymButtonFlat;
}

namespace dialogs {

// The flat message box behind clsDialog::MsgInfo: icon, message and up to three answer buttons
// (plus an inert help button) chosen by a message-box style; it sizes itself to its text.
class frmMsgBoxFlat : public QDialog {
    Q_OBJECT
public:
    static constexpr int kButtonWidth = 73;
    static constexpr int kButtonHeight = 25;
    static constexpr int kIconSize = 32;

    explicit frmMsgBoxFlat(QWidget *parent = nullptr);

    void setPrmIdioma(uint8_t language) { m_language = language; }
    void setPrmSetButtonStyle(int32_t style) { m_style = style; }
    void setPrmMessage(const QString &message) { m_message = message; }
    void setPrmTitle(const QString &title); // an empty title is kept as one blank
    // The code of the button pressed; 0 until one is.
    int Result() const { return m_result; }

    // Builds the box from the members above: look, buttons, icon and size. Called once, before
    // the box is shown.
    void load();

    // The box as laid out, for callers that check it.
    ui::vymButtonFlat *button(int slot) const; // 0..2 answer buttons, kHelpSlot help
    const MessageStyle &decodedStyle() const { return m_decoded; }
    QLabel *iconImage() const { return m_iconImage; }
    QRect textRect() const { return m_textRect; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void DistribuirMensaje();
    bool handleHotKey(const QKeyEvent *event);
    void answer(const ui::vymButtonFlat *button);

    uint8_t m_language = 0;
    int32_t m_style = 0;
    QString m_message;
    QString m_title = QStringLiteral(" ");
    int m_result = 0;

    MessageStyle m_decoded;
    std::array<ui::vymButtonFlat *, 4> m_buttons{};
    QLabel *m_iconImage = nullptr;
    QRect m_textRect;
    int m_maxWidth = 0;
};

} // namespace dialogs
