#pragma once

#include <QString>

namespace vb {
class Error;
}

namespace shell {

// The URL escapes the shell decodes in page messages and log-in texts: "%20", the Spanish
// accented letters and "%0D%0A"; every other escape stays as written.
QString DecodificarURL(const QString &text);

// `text` with every `find` replaced, letters compared without regard to case.
QString ReplaceNoCase(const QString &text, const QString &find, const QString &replaceWith);

// `text` with the values of the log-in and password-change fields hidden, for texts that are
// shown or kept (error messages, history).
QString OcultarCredenciales(const QString &text);
bool ContieneCredenciales(const QString &text);

// The program or file a "vymapp:" link or a command names, as the program starter takes it:
// every "%20" a blank, every "file://\" (any case) gone, and a "file://" address as its local
// path.
QString RutaPrograma(const QString &ruta);

} // namespace shell
