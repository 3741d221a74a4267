#pragma once

#include <QString>

namespace common {

// The session's temporary folder "Interface": generated pages, exports in progress and the
// documents' grid state files ("lg<key>..."). One folder for the shell and the documents it
// hosts, so that what a document leaves there is cleaned up with the session.

// "Interface" under `base`, created when missing; "" when it cannot be created.
QString PrepararCarpetaTemporal(const QString &base);
// The same under the user's cache folder.
QString CarpetaTemporalSesion();

} // namespace common
