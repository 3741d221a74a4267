#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace recurrence {

// Where the frequency editor's messages go, with the arguments of the dialog library's
// MsgInfo (prompt, buttons, title; the answer) and MsgError (prompt, title, form text, error
// detail). Tests put their own functions here to see the messages without a modal box.
struct EditorMessages {
    std::function<int(const QString &prompt, int buttons, const QString &title)> msgInfo;
    std::function<void(const QString &prompt, const QString &title, const QString &appForm,
                       const QString &errDesc)>
        msgError;
};

// The messages of the editor on this thread; by default modal boxes over `parent`.
EditorMessages &editorMessages();
void setEditorMessagesParent(QWidget *parent);

} // namespace recurrence
