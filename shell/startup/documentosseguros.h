#pragma once

#include <QString>
#include <QStringList>

namespace shell::startup {

// The documents the shell hosts, in the order they are registered as safe to open; the first
// one is the gate for the others.
const QStringList &DocumentosAlojados();

// Marks one document identifier as safe to open: its "EditFlags" value, when it holds the
// prompting form "0 1 0 0", is rewritten to the quiet one, and the identifier is listed under
// the attachment key of the current user. True when either of them was written.
bool RegistrarEditFlags(const QString &progId);

// Registers every hosted document; when the first cannot be registered, none of the others is
// tried. Never fails the start-up.
void RegistrarDocumentosSeguros();

} // namespace shell::startup
