#pragma once

#include <QStringList>

class QWebEngineProfile;

namespace web {

// The internal schemes of the pages (lower case). WebEngine wants them declared before the
// application object exists, and served by a handler on every profile that loads pages:
// without a handler, a link of such a scheme blanks its frame and is never reported.

// Declares the schemes; only the first call counts (WebEngine accepts them once).
void registerSchemes(const QStringList &schemes);
// Declares a scheme that views serve themselves, as local content: a local file page may show
// its resources (images) as it shows other files. Before the application object exists.
void registerLocalScheme(const QString &scheme);
bool isInternalScheme(const QString &scheme);
const QStringList &internalSchemes();
// Installs on `profile` a handler that refuses every request of the registered schemes: the
// pane routes them to its host and never loads them. Safe to call for every pane.
void installSchemeHandlers(QWebEngineProfile *profile);

} // namespace web
