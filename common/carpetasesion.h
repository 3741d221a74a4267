#pragma once

#include <QString>

namespace common {

// The session's temporary folder "Interface": generated pages, exports in progress and the
// documents' grid state files ("lg<key>..."). One folder for the shell and the documents it
// hosts, so that what a document leaves there is cleaned up with the session.

// `carpeta`, created when missing, that only its owner may enter (also when an earlier run left
// it open to others); "" when it cannot be created.
QString PrepararCarpetaPrivada(const QString &carpeta);
// "Interface" under `base`, prepared private; "" when it cannot be created.
QString PrepararCarpetaTemporal(const QString &base);
// The same under the user's cache folder.
QString CarpetaTemporalSesion();

} // namespace common
