// The status bar's pane clicks, and the running copies of the shell as the session asks for them.
#include "shell/tests/fakes.h"
#include "shell/window/panelesestado.h"
#include "shell/window/programasenmarcha.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace shell;
using namespace shelltest;

namespace {

TEST(PanelesEstado, EachActivePaneActsAtOnceAndOthersDoNothing)
{
    // Panes 5000, 5003 and 5004 each log one action. Pane 5001 and the value 0 log nothing.
    const std::vector<std::pair<int32_t, QStringList>> casos{
        {5000, {QStringLiteral("GenerarCodeScript(frame_actualizar||nav=1|file=1|)")}},
        {5003, {QStringLiteral("GenerarCodeScript(Edit_UserLog||nav=1|file=1|)")}},
        {5004, {QStringLiteral("LogOFFUsuario")}},
        {5001, {}},
        {0, {}},
    };
    for (const auto &[panel, esperado] : casos) {
        // A new Session for each pane keeps the logs from adding up across cases.
        Session s;
        StatusBar_PaneClick(panel, s.hub, s.session);
        // Logged during the click itself: nothing waits for a timer.
        EXPECT_EQ(s.log, esperado) << panel;
    }
}

TEST(ProgramasEnMarcha, EachCopySeesTheOtherWhileItRuns)
{
    QTemporaryDir dir;
    const QString carpeta = QDir(dir.path()).filePath(QStringLiteral("programas"));
    // Both copies share one folder through the same RunningPrograms, which is how each one sees
    // the other.
    const common::RunningPrograms programas(carpeta);
    const ProgramasEnMarcha primera{programas};
    EXPECT_FALSE(primera.ExisteOtraInstancia());
    // A copy always finds its own window title, even when it is the only copy running.
    EXPECT_TRUE(primera.ExisteVentana(QStringLiteral("Pelmo Zodavide")));
    EXPECT_FALSE(primera.ExisteVentana(QStringLiteral("Pelmo Agenda")));
    {
        const ProgramasEnMarcha segunda{programas};
        EXPECT_TRUE(primera.ExisteOtraInstancia());
        EXPECT_TRUE(segunda.ExisteOtraInstancia());
        // The other program is registered only while `agenda` lives. Leaving the block ends it and
        // `segunda`, so both checks below are false again.
        const auto agenda = programas.enter(QStringLiteral("Pelmo Agenda"));
        EXPECT_TRUE(primera.ExisteVentana(QStringLiteral("Pelmo Agenda")));
    }
    EXPECT_FALSE(primera.ExisteOtraInstancia());
    EXPECT_FALSE(primera.ExisteVentana(QStringLiteral("Pelmo Agenda")));
}

} // namespace
