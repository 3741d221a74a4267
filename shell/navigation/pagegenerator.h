#pragma once

#include "pagescriptrunner.h"
#include "shellcontext.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <utility>
#include <vector>

namespace shell {

class NavigationHub;
class ShellWindow;
class SessionOperations;

// GenerarCodeScript: expands a stored page through the page-script runner with every session
// value, writes it into the temporary folder and shows it (or hands the file or text back), and
// turns failures into the error page.
class PageGenerator {
public:
    PageGenerator(ShellContext context, NavigationHub &hub, ShellWindow &window,
                  SessionOperations &session, PageScriptRunnerFactory runners, Clock clock);

    QString GenerarCodeScript(const QString &request, const QString &targetFrame, bool &navigate,
                              bool writeFile, const QString &fileName = {});

    // The 24 session parameters, in the order the runner receives them.
    std::vector<std::pair<QString, QString>> ParametrosSesion(const QString &targetFrame) const;
    // "csctmp_" + session key + "_" + page + "_" + hhnnss + ".htm".
    QString NombreArchivoPagina(const QString &pageName) const;
    // The system's error page with `description` (written after ":=" as it is) in the frame.
    void MostrarErrorPagina(const QString &targetFrame, const QString &description);

private:
    QString generar(const QString &request, const QString &targetFrame, bool &navigate,
                    bool writeFile, const QString &fileName, bool &isErrorPage);
    void informarError(const QString &prompt, const QString &details);

    ShellContext m_context;
    NavigationHub &m_hub;
    ShellWindow &m_window;
    SessionOperations &m_session;
    PageScriptRunnerFactory m_runners;
    Clock m_clock;
    // Keeps the failure handler from running inside itself while it shows the error page.
    bool m_handlingError = false;
};

} // namespace shell
