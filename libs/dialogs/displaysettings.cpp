/*
 * Keeps one look per thread and copies it onto box widgets and flat buttons.
 */
#include "displaysettings.h"

#include "ui/vymbuttonflat.h"

#include <QWidget>

namespace dialogs {

DisplaySettings &displaySettings()
{
    // Built on first use in each thread with the struct's defaults.
    thread_local DisplaySettings settings;
    return settings;
}

void applyTextLook(QWidget *widget, const DisplaySettings &settings)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, ui::toQColor(settings.backColor));
    palette.setColor(QPalette::WindowText, ui::toQColor(settings.foreColor));
    palette.setColor(QPalette::Text, ui::toQColor(settings.foreColor));
    widget->setPalette(palette);
    // Without auto fill the palette's Window colour would not be painted behind the widget.
    widget->setAutoFillBackground(true);
    QFont font(settings.font);
    font.setPointSize(settings.fontSize);
    widget->setFont(font);
}

void applyButtonLook(ui::vymButtonFlat *button, const DisplaySettings &settings)
{
    button->setBackColor(settings.buttonColor);
    button->setForeColor(settings.buttonForeColor);
    // Starts from the button's own font, so only the family changes and its point size stays.
    QFont font = button->font();
    font.setFamily(settings.font);
    button->setFont(font);
}

} // namespace dialogs
