#pragma once

#include <QString>

namespace chartdoc {

// A whole text file as UTF-8; "" when it cannot be read.
QString LeerArchivo(const QString &ruta);
// Replaces the file with `texto` and one CR LF, as UTF-8. False when it cannot be written.
bool GrabarArchivo(const QString &ruta, const QString &texto);

// The data file's text with the chart's animation switched off: "animation='1'" becomes
// "animation='0'"; a root without the attribute gets it right after "<graph".
QString SinAnimacion(const QString &datos);

// The printable copy of the chart page `pagina`: every data file the page names after
// "&dataURL=" is copied once ("x.xml" to "xa.xml", animation off; an existing copy is kept),
// the page's references are sent to the copies and the page is written as "xa.htm" for
// "x.htm". The copy's path, or "" when the page, a "&dataURL=" in it or a data file is missing.
QString CrearCopiasImpresion(const QString &pagina);

} // namespace chartdoc
