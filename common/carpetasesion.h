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

// A document instance key, the "pskeyinit" of a document's address, names the instance's files
// in the session's temporary folder. The shell makes it of the session key, "_" and a time stamp,
// digits only, and only that form is taken: a key from a page could otherwise lead those files
// out of the folder, or onto another instance's files. The empty key (no instance files) passes.
// Raises vb::Error 5 (invalid procedure call), saying so in Spanish, for any other key.
void ComprobarClaveInstancia(const QString &clave);

// The file `prefijo` + `clave` + `sufijo` of an instance in `carpeta`. Raises vb::Error 5 for a
// key that ComprobarClaveInstancia refuses, and for a folder that is not the session's temporary
// folder or one inside it.
QString ArchivoInstancia(const QString &carpeta, const QString &prefijo, const QString &clave,
                         const QString &sufijo);

} // namespace common
