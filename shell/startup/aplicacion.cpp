/*
 * Sets the application identity used for stored settings. It also installs a source for error
 * boxes that takes the engine's pending errors and returns their descriptions.
 */
#include "aplicacion.h"

#include "db/errors.h"
#include "dialogs/pendingerrors.h"

#include <QCoreApplication>
#include <QStringList>

namespace shell::startup {

void PrepararAplicacion()
{
    QCoreApplication::setOrganizationName(QStringLiteral("contabilidad"));
    QCoreApplication::setApplicationName(QStringLiteral("acctmain"));
    dialogs::setPendingErrorSource([] {
        QStringList descriptions;
        for (const db::ErrorInfo &error : db::engineErrors().take())
            descriptions << error.description;
        return descriptions;
    });
}

} // namespace shell::startup
