#pragma once

#include "ui/colors.h"

#include <QString>

class QWidget;

namespace ui {
class vymButtonFlat;
}

namespace dialogs {

// How every box of a thread looks. One set per thread, shared by all clsDialog instances of
// that thread; each new instance puts the defaults back.
struct DisplaySettings {
    ui::VbColor backColor = ui::sys::ButtonFace;
    ui::VbColor foreColor = ui::sys::WindowText;
    ui::VbColor buttonColor = ui::sys::ButtonFace;
    ui::VbColor buttonForeColor = ui::sys::WindowText;
    QString font = QStringLiteral("tahoma");
    int fontSize = 8;
};

DisplaySettings &displaySettings(); // this thread's set

// Background, text colour and font of a box or of a text part of it.
void applyTextLook(QWidget *widget, const DisplaySettings &settings);

// Face colour, text colour and font name of a flat button (its font size stays its own).
void applyButtonLook(ui::vymButtonFlat *button, const DisplaySettings &settings);

} // namespace dialogs
