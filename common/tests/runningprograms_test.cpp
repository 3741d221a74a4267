// The register of running programs, with two registrations of this process standing for two
// programs: each lock belongs to its own open file, so one registration sees the other's.
#include "common/runningprograms.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QString kShell = QStringLiteral("Pelmo Zodavide");

class RunningProgramsTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    common::RunningPrograms programs{QDir(dir.path()).filePath(QStringLiteral("programas"))};
};

TEST_F(RunningProgramsTest, AnotherCopyIsSeenWhileItRunsAndOneselfIsLeftOut)
{
    EXPECT_FALSE(programs.isRunning(kShell));

    const auto mine = programs.enter(kShell);
    ASSERT_TRUE(mine);
    EXPECT_TRUE(programs.isRunning(kShell));
    EXPECT_FALSE(programs.isRunning(kShell, mine.get()));

    auto other = programs.enter(kShell);
    ASSERT_TRUE(other);
    EXPECT_TRUE(programs.isRunning(kShell, mine.get()));

    other.reset();
    EXPECT_FALSE(programs.isRunning(kShell, mine.get()));
}

TEST_F(RunningProgramsTest, TitlesMatchWholeAndExactly)
{
    const auto agenda = programs.enter(QStringLiteral("Pelmo Agenda"));
    const auto odd = programs.enter(QStringLiteral("a/b.c"));
    ASSERT_TRUE(agenda && odd);
    EXPECT_TRUE(programs.isRunning(QStringLiteral("Pelmo Agenda")));
    EXPECT_TRUE(programs.isRunning(QStringLiteral("a/b.c")));
    for (const QString &title : {QStringLiteral("Pelmo"), QStringLiteral("pelmo agenda"),
                                 QStringLiteral("Pelmo Agenda "), QStringLiteral("a"), kShell})
        EXPECT_FALSE(programs.isRunning(title)) << title.toStdString();
}

// A program that ended without removing its file holds no lock on it any more.
TEST_F(RunningProgramsTest, FilesLeftByEndedProgramsDoNotCount)
{
    auto ended = programs.enter(kShell);
    ASSERT_TRUE(ended);
    const QString left = ended->path();
    const QString copy = left + QStringLiteral("0");
    ASSERT_TRUE(QFile::copy(left, copy));
    ended.reset();
    ASSERT_TRUE(QFile::exists(copy));
    EXPECT_FALSE(programs.isRunning(kShell));
}

TEST_F(RunningProgramsTest, AnUnwritableFolderRegistersNothing)
{
    QFile blocker(QDir(dir.path()).filePath(QStringLiteral("ocupado")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    const common::RunningPrograms blocked(QDir(blocker.fileName()).filePath(QStringLiteral("x")));
    EXPECT_EQ(blocked.enter(kShell), nullptr);
    EXPECT_FALSE(blocked.isRunning(kShell));
}

} // namespace
