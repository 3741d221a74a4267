#pragma once

#include "common/dialogservice.h"
#include "ui/colors.h"

#include <QString>

#include <cstdint>

namespace dialogs {

// The system's dialog service: flat message, input and error boxes. Callers create it directly
// and keep one per thread. The look (colours, font) is one set per thread shared by every
// instance; creating an instance puts its defaults back. The methods never throw: a box that
// cannot be shown answers 0, "" or nothing. A box of a kind that is already open on the thread
// (asked for from an event handled while the first one waits) is refused the same way.
class clsDialog : public common::DialogService {
public:
    clsDialog();

    ui::VbColor msgBackColor() const;
    void setMsgBackColor(ui::VbColor color);
    ui::VbColor msgForeColor() const;
    void setMsgForeColor(ui::VbColor color);
    ui::VbColor msgButtonColor() const;
    void setMsgButtonColor(ui::VbColor color);
    ui::VbColor msgButtonForeColor() const;
    void setMsgButtonForeColor(ui::VbColor color);
    QString msgFont() const;
    void setMsgFont(const QString &font);
    int16_t msgFontSize() const;
    void setMsgFontSize(int16_t size);

    // The title "ATENCIÓN" (exactly) is shown as the set's own word for it.
    int MsgInfo(const QString &prompt, int buttons = 0,
                const QString &title = QStringLiteral("ATENCIÓN")) override;
    // The title "Ingreso" (exactly) is shown in the set's language. See DialogService for the
    // default's prefixes; the position is in twips, -1 for centred.
    QString MsgInPut(const QString &prompt, const QString &title = QStringLiteral("Ingreso"),
                     QString *defaultValue = nullptr, int xPos = -1, int yPos = -1) override;
    // An empty title is shown as the set's "Atención"; errDesc is trimmed into the detail.
    void MsgError(const QString &prompt, const QString &title = {}, const QString &appForm = {},
                  const QString &errDesc = {}) override;

    // 0 until set; setting anything but 1 or 2 stores 1.
    uint8_t msgIdioma() const override { return m_language; }
    void setMsgIdioma(uint8_t language) override;

private:
    uint8_t m_language = 0;
};

} // namespace dialogs
