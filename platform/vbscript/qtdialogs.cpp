// The Qt side of MsgBox and InputBox, in a library of its own (see dialogs.h).

#include "dialogs.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

namespace vbscript {

namespace {

// Uses the widget behind the site's native window handle; when the handle is zero or matches no
// widget here, the active window, which may be null, owns the dialog.
QWidget *ownerOf(quintptr siteWindow)
{
    QWidget *owner = siteWindow ? QWidget::find(static_cast<WId>(siteWindow)) : nullptr;
    return owner ? owner : QApplication::activeWindow();
}

struct ButtonSet {
    QMessageBox::StandardButton button;
    int result;
};

// The low three bits pick the set; each entry pairs a Qt button with the number returned for it,
// and an unknown value gives OK alone.
std::vector<ButtonSet> buttonsOf(int set)
{
    switch (set) {
    case 1:
        return {{QMessageBox::Ok, 1}, {QMessageBox::Cancel, 2}};
    case 2:
        return {{QMessageBox::Abort, 3}, {QMessageBox::Retry, 4}, {QMessageBox::Ignore, 5}};
    case 3:
        return {{QMessageBox::Yes, 6}, {QMessageBox::No, 7}, {QMessageBox::Cancel, 2}};
    case 4:
        return {{QMessageBox::Yes, 6}, {QMessageBox::No, 7}};
    case 5:
        return {{QMessageBox::Retry, 4}, {QMessageBox::Cancel, 2}};
    default:
        return {{QMessageBox::Ok, 1}};
    }
}

QMessageBox::Icon iconOf(int icon)
{
    switch (icon) {
    case 16:
        return QMessageBox::Critical;
    case 32:
        return QMessageBox::Question;
    case 48:
        return QMessageBox::Warning;
    case 64:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

int messageBox(quintptr siteWindow, const QString &prompt, int buttons, const QString &title)
{
    // Example: buttons 0x124 gives icon bits 0x20 (Question), set 4 (Yes, No) and default index 1,
    // so No is the default; pressing Yes returns 6.
    QMessageBox box(iconOf(buttons & 0x70), title, prompt, QMessageBox::NoButton,
                    ownerOf(siteWindow));
    const std::vector<ButtonSet> set = buttonsOf(buttons & 0x7);
    for (const ButtonSet &b : set)
        box.addButton(b.button);
    const size_t defaultIndex = static_cast<size_t>((buttons & 0x300) >> 8);
    // An index past the set's end, such as 2 with OK and Cancel, leaves the default to Qt.
    if (defaultIndex < set.size())
        box.setDefaultButton(set[defaultIndex].button);
    const auto pressed = static_cast<QMessageBox::StandardButton>(box.exec());
    for (const ButtonSet &b : set)
        if (b.button == pressed)
            return b.result;
    // When exec returns no button of the set, a box of several buttons reports 2 and a lone OK
    // reports 1.
    return set.size() > 1 ? 2 : 1;
}

std::optional<QString> inputBox(quintptr siteWindow, const QString &prompt, const QString &title,
                                const QString &defaultText)
{
    bool ok = false;
    const QString text = QInputDialog::getText(ownerOf(siteWindow), title, prompt,
                                               QLineEdit::Normal, defaultText, &ok);
    // ok is what tells a cancelled dialog from an accepted empty entry.
    if (!ok)
        return std::nullopt;
    return text;
}

// Registers the dialogs during static initialization of this library; the bool only gives the
// lambda somewhere to run.
const bool registered = [] {
    registerDialogs({messageBox, inputBox});
    return true;
}();

} // namespace

} // namespace vbscript
