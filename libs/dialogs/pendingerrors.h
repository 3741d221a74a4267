#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace dialogs {

// Hands over the descriptions of the errors pending in the database engine, in the order they
// happened, and clears them, so that a later error box does not show them again.
using PendingErrorSource = std::function<QStringList()>;

// The error box takes its technical detail from here. The program wires in the database layer's
// error collection at start-up; the dialog library itself does not depend on that layer. Until
// a source is set the box finds no pending errors.
void setPendingErrorSource(PendingErrorSource source);

// The detail text of an error box: the pending database errors but those the caller's
// description already carries, then that description, joined by CR LF. A source that fails
// counts as one without errors.
QString CargarDetalle(const QString &errDescription);

} // namespace dialogs
