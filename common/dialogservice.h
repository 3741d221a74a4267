#pragma once

#include <QString>

#include <cstdint>

namespace common {

// The system's one way to talk to the user: flat message, input and error boxes. The dialog
// library's clsDialog serves it; code that only needs to show something (the language loader,
// components under test) takes this interface so that a test can put a fake in its place.
class DialogService {
public:
    virtual ~DialogService() = default;

    // A message-box style (group + icon + default button + help flag) in, the answer code out:
    // 1 OK, 2 Cancel, 3 Abort, 4 Retry, 5 Ignore, 6 Yes, 7 No, 0 closed without a button.
    virtual int MsgInfo(const QString &prompt, int buttons, const QString &title) = 0;
    // `defaultValue` (may be null) is the initial value; a "vymdate:" or "calcctl:" prefix asks
    // for a date or amount box and is removed from the caller's variable.
    virtual QString MsgInPut(const QString &prompt, const QString &title, QString *defaultValue,
                             int xPos, int yPos) = 0;
    virtual void MsgError(const QString &prompt, const QString &title, const QString &appForm,
                          const QString &errDesc) = 0;
    // The text set of the boxes: 1 Spanish, 2 English; other values select Spanish.
    virtual void setMsgIdioma(uint8_t language) = 0;
    virtual uint8_t msgIdioma() const = 0;
};

} // namespace common
