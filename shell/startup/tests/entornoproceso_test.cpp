#include "shell/startup/entornoproceso.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <unistd.h>

namespace {

using shell::startup::CarpetaEjecucionPrivada;

// The runtime folder the program makes for itself when the session has none: the user's own and
// closed to everyone else, or none at all.
TEST(CarpetaEjecucion, IsTheUsersOwnAndClosedToOthers)
{
    QTemporaryDir base;
    ASSERT_TRUE(base.isValid());
    const QString esperada
        = QDir(base.path()).filePath(QStringLiteral("contabilidad-%1").arg(::getuid()));
    const auto privada = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    const auto ajenos = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                        | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    const auto esPrivada = [&] {
        const QFileDevice::Permissions p = QFileInfo(esperada).permissions();
        return (p & privada) == privada && !(p & ajenos);
    };

    EXPECT_EQ(CarpetaEjecucionPrivada(base.path()), esperada) << "made on first use";
    EXPECT_TRUE(esPrivada());

    QFile::setPermissions(esperada, privada | QFileDevice::ReadOther | QFileDevice::ExeOther);
    EXPECT_EQ(CarpetaEjecucionPrivada(base.path()), esperada) << "an opened folder of ours";
    EXPECT_TRUE(esPrivada());

    // A link in its place (to a folder another user could control) is refused.
    ASSERT_TRUE(QDir(esperada).removeRecursively());
    QTemporaryDir otra;
    ASSERT_TRUE(QFile::link(otra.path(), esperada));
    EXPECT_EQ(CarpetaEjecucionPrivada(base.path()), QString());

    EXPECT_EQ(CarpetaEjecucionPrivada(QDir(base.path()).filePath(QStringLiteral("no/existe"))),
              QString());
}

} // namespace
