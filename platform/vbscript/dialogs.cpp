#include "dialogs.h"

#include "scripterror.h"

#include "automation/registry.h"

#include <QCoreApplication>

#include <atomic>

namespace vbscript {

namespace {

std::atomic<const DialogFunctions *> registered{nullptr};

// Loading the library runs its registration; it stays loaded for the life of the program.
const DialogFunctions &dialogs()
{
    if (!registered.load())
        automation::Registry::instance().loadLibrary(QStringLiteral("vbscriptdialogs"));
    const DialogFunctions *functions = registered.load();
    // Without the library no box can be shown: the script hears it as a refused dialog.
    if (!functions)
        vbscript::raise(err::PermissionDenied);
    return *functions;
}

} // namespace

void registerDialogs(const DialogFunctions &functions)
{
    static const DialogFunctions kept = functions;
    registered.store(&kept);
}

bool dialogsAvailable()
{
    const QCoreApplication *app = QCoreApplication::instance();
    return app && app->inherits("QApplication");
}

int showMessageBox(quintptr siteWindow, const QString &prompt, int buttons, const QString &title)
{
    return dialogs().messageBox(siteWindow, prompt, buttons, title);
}

std::optional<QString> showInputBox(quintptr siteWindow, const QString &prompt,
                                    const QString &title, const QString &defaultText)
{
    return dialogs().inputBox(siteWindow, prompt, title, defaultText);
}

} // namespace vbscript
