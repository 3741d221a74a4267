#pragma once

#include <QString>
#include <QWebEngineContextMenuRequest>
#include <QWebEnginePage>

#include <vector>

namespace web {

struct EditMenuEntry {
    QWebEnginePage::WebAction action;
    QString caption;
    bool enabled = true;
    bool beginGroup = false; // a separator stands before it
};

// The pane's own context menu: editing in a field and copying a selection, in Spanish. The
// browser's navigation, page-saving and source entries are never offered: pages bring their
// own menus through the shell's popup links. Empty when nothing applies (no menu is shown).
std::vector<EditMenuEntry> editMenuEntries(bool editable,
                                           QWebEngineContextMenuRequest::EditFlags flags,
                                           bool hasSelection);

} // namespace web
