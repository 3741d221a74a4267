#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace web {

// The JavaScript the pane runs in its pages. Kept apart from the widget so the texts can be
// read in one place: the bridge injected into every frame, and the snippets the pane runs in
// the top document.

// The script injected at document creation into every frame: it catches link clicks, GET form
// submissions (POST ones too when sent to one of `internalSchemes`, lower case without the
// colon), window.open and script-set locations and refresh tags, cancels them and reports them
// (with the frame they aim at, resolved as the browser would) on the console, marked with
// `token`. It also reports each document's load and resize, and offers pages
// `browserPane.putProperty`.
QString bridgeScript(const QString &token, const QStringList &internalSchemes);

// Loads `url` into one frame of the top document, found by its index path when known, else by
// name; `replace` keeps the frame's own history untouched. Evaluates to false when there is no
// such frame.
QString navigateFrameScript(const std::optional<QList<int>> &framePath, const QString &frameName,
                            const QString &url, bool replace);

// Evaluates to the frames still on their first, empty document (frames without a src of their
// own): a list of [name, index path, address of the document holding the frame]. Browsers tell
// no script of such a document that it is being navigated, so the bridge cannot report it.
QString emptyFramesScript();

// Evaluates to [x, y, width, height] of the named frame's content box in the top document's
// coordinates (CSS pixels), or false when there is no such frame.
QString frameRectScript(const QString &frameName);

} // namespace web
