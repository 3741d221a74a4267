/*
 * Checks clsMain's session key generator, which skips keys that still have files in the directory,
 * and how NavError chooses the error page.
 */
#include "shell/session/clsmain.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using shell::clsMain;

// Fifty keys from an empty directory parse as positive integers and never repeat.
TEST(ClaveSesion, RandomPositiveAndDistinct)
{
    QTemporaryDir dir;
    QSet<QString> keys;
    for (int i = 0; i < 50; ++i) {
        const QString key = clsMain::NuevaClaveSesion(dir.path());
        bool ok = false;
        EXPECT_GT(key.toLongLong(&ok), 0);
        EXPECT_TRUE(ok);
        keys.insert(key);
    }
    EXPECT_EQ(keys.size(), 50) << "keys of separate sessions do not repeat";
}

// NavError looks for error.htm in TempDir on each call and falls back to about:blank.
TEST(NavError, FallsBackToBlankWithoutTheFile)
{
    QTemporaryDir dir;
    clsMain main;
    main.TempDir = dir.path();
    EXPECT_EQ(main.NavError(), QStringLiteral("about:blank"));
    QFile file(QDir(dir.path()).filePath(QStringLiteral("error.htm")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_EQ(main.NavError(), file.fileName());
    file.remove();
    EXPECT_EQ(main.NavError(), QStringLiteral("about:blank"));
}

// The injected source yields 5, 6, 7. Keys 5 and 6 are refused because files carry them, and 7 is
// accepted because 77 is a different key.
TEST(ClaveSesion, SkipsKeysWhoseFilesAreStillThere)
{
    QTemporaryDir dir;
    for (const char *name : {"csctmp_5_menu_101010.htm", "lg6_grid.qgr", "csctmp_77_x.htm"}) {
        QFile file(QDir(dir.path()).filePath(QString::fromUtf8(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    int next = 5;
    EXPECT_EQ(clsMain::NuevaClaveSesion(dir.path(), [&] { return next++; }), QStringLiteral("7"))
        << "7 is free although files of 77 exist";
}
