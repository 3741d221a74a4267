/*
 * Builds the pane's context menu from three inputs: whether the clicked spot is editable, the
 * engine's edit flags and whether text is selected. A read-only spot gives only Copy when text is
 * selected, and nothing otherwise. An editable field always gives six entries, each enabled by its
 * own flag, with separators before Cut and Select all.
 */
#include "web/editmenu.h"

namespace web {

std::vector<EditMenuEntry> editMenuEntries(bool editable,
                                           QWebEngineContextMenuRequest::EditFlags flags,
                                           bool hasSelection)
{
    using Flag = QWebEngineContextMenuRequest::EditFlag;
    if (!editable) {
        if (!hasSelection)
            return {};
        return {{QWebEnginePage::Copy, QStringLiteral("Copiar")}};
    }
    return {
        {QWebEnginePage::Undo, QStringLiteral("Deshacer"), flags.testFlag(Flag::CanUndo)},
        {QWebEnginePage::Redo, QStringLiteral("Rehacer"), flags.testFlag(Flag::CanRedo)},
        {QWebEnginePage::Cut, QStringLiteral("Cortar"), flags.testFlag(Flag::CanCut), true},
        {QWebEnginePage::Copy, QStringLiteral("Copiar"), flags.testFlag(Flag::CanCopy)},
        {QWebEnginePage::Paste, QStringLiteral("Pegar"), flags.testFlag(Flag::CanPaste)},
        {QWebEnginePage::SelectAll, QStringLiteral("Seleccionar todo"),
         flags.testFlag(Flag::CanSelectAll), true},
    };
}

} // namespace web
