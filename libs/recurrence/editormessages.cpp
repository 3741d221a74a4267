#include "editormessages.h"

#include <QMessageBox>
#include <QPointer>

namespace recurrence {

namespace {

constexpr int kExclamation = 48;
constexpr int kAnswerOk = 1;

QPointer<QWidget> &messageParent()
{
    thread_local QPointer<QWidget> parent;
    return parent;
}

// Until the dialog library is linked here its boxes are stood in for by the standard message
// box; the editor only shows exclamation messages with OK and error reports.
int showInfo(const QString &prompt, int buttons, const QString &title)
{
    const auto icon = (buttons & 0x70) == kExclamation ? QMessageBox::Warning : QMessageBox::Information;
    QMessageBox box(icon, title, prompt, QMessageBox::Ok, messageParent());
    box.exec();
    return kAnswerOk;
}

void showError(const QString &prompt, const QString &title, const QString &appForm,
               const QString &errDesc)
{
    QMessageBox box(QMessageBox::Critical, title.isEmpty() ? QStringLiteral("Atención") : title,
                    prompt, QMessageBox::Ok, messageParent());
    box.setInformativeText(appForm);
    box.setDetailedText(errDesc.trimmed());
    box.exec();
}

} // namespace

EditorMessages &editorMessages()
{
    thread_local EditorMessages messages{showInfo, showError};
    return messages;
}

void setEditorMessagesParent(QWidget *parent) { messageParent() = parent; }

} // namespace recurrence
