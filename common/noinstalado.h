#pragma once

#include <QFileInfo>
#include <QString>

namespace common {

class DialogService;

// The parts of the suite that are not installed with this system: business components, hosted
// documents and programs the commands reach for. The user reads what a missing part is for
// ("el plan de cuentas"); its technical name goes only into the details of the box.

// What the part named `nombre` is for, with its article and in lower case: a component's class
// ("clsGeneradorAsientos"), a document ("vymLedger", ".vbd" optional), a program (its file,
// with or without folder) or a stored page ("frame_AddOns"). Letters compared without regard to
// case; empty when not known.
QString ParaQueSirve(const QString &nombre);

// "Esta función (el plan de cuentas) pertenece a un componente de la suite que no se instala con
// este sistema."; without "(…)" for a part that is not known.
QString TextoNoInstalado(const QString &nombre);

// The file behind a program's path: programs of the suite are installed without the ".exe" their
// callers name. Empty for an empty path.
QFileInfo ArchivoPrograma(const QString &ruta);

// Whether `ruta` is the path of a program of the suite (a part known by what it is for) that is
// missing from this installation, with or without the ".exe" its callers name.
bool ProgramaNoInstalado(const QString &ruta);

// Tells the user, in the system's box, that the part is not installed. `detalle` (the component
// and operation, the document file, the program's path) is offered under the box's details.
void AvisarNoInstalado(DialogService &dialogs, const QString &nombre, const QString &detalle);

} // namespace common
