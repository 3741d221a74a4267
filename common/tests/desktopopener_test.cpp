/*
 * Tests openWithDesktop against a fake xdg-open that is the only program on PATH: the script saves
 * its first argument to a file, prints a chosen reason and exits with a chosen code. A failing
 * opener is reported on the event loop, so after each call settle pumps events before the tests
 * compare the recorded errors and the argument received.
 */
#include "common/desktopopener.h"
#include "common/testing/dialogosgrabados.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QUrl>

namespace {

using RecordingDialogs = common::DialogosGrabados;

// One QGuiApplication serves every test, built on first use, since Qt allows only one application
// object per process.
QGuiApplication &application()
{
    static int argc = 1;
    static char name[] = "desktopopener_test";
    static char *argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
    return app;
}

// A search path holding only a stand-in for the desktop's opener: it records its arguments,
// prints `output` and ends with `code`.
struct FakeDesktop {
    QTemporaryDir dir;
    // Captured before the constructor body replaces PATH, so the destructor can restore it for the
    // next test.
    QByteArray savedPath = qgetenv("PATH");

    explicit FakeDesktop(std::optional<int> code, const QByteArray &output = {})
    {
        application();
        // With no exit code no script is written, and PATH then offers no opener at all.
        if (code) {
            QFile script(QDir(dir.path()).filePath(QStringLiteral("xdg-open")));
            script.open(QIODevice::WriteOnly);
            // printf '%s' saves the argument exactly, without a trailing newline, so received()
            // can compare it as it stands.
            script.write("#!/bin/sh\nprintf '%s' \"$1\" > \"" + argumentsFile().toUtf8()
                         + "\"\necho '" + output + "'\nexit " + QByteArray::number(*code) + "\n");
            script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
        }
        qputenv("PATH", dir.path().toUtf8());
    }
    ~FakeDesktop() { qputenv("PATH", savedPath); }

    QString argumentsFile() const { return QDir(dir.path()).filePath(QStringLiteral("args")); }
    QString received() const
    {
        QFile file(argumentsFile());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
};

// Lets the opener run and end; its end is reported on the event loop.
void settle(const RecordingDialogs &dialogs, const FakeDesktop &desktop)
{
    // Waits up to five seconds for an error or the argument file, then 300 ms more so an exit
    // reported after the file is written still reaches the dialogs.
    QDeadlineTimer deadline(5000);
    while (!deadline.hasExpired() && dialogs.errors.isEmpty()
           && !QFile::exists(desktop.argumentsFile()))
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QDeadlineTimer grace(300);
    while (!grace.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

TEST(DesktopOpener, ReportsWhatCouldNotBeOpenedWithTheOpenersReason)
{
    FakeDesktop desktop(3, "xdg-open: no method available for opening");
    RecordingDialogs dialogs;
    EXPECT_TRUE(common::openWithDesktop(QUrl(QStringLiteral("https://example.org/ayuda?ref=110")),
                                        dialogs, QStringLiteral("Título")));
    settle(dialogs, desktop);
    EXPECT_EQ(dialogs.errors,
              QStringList{"Título|No se pudo abrir: https://example.org/ayuda?ref=110|xdg-open: "
                          "no method available for opening"});
}

TEST(DesktopOpener, AHandedOverAddressOrFileIsNotReported)
{
    // A web address reaches the opener percent-encoded ("a b" as "a%20b"), a local file as a plain
    // path with its space kept.
    const struct {
        QUrl address;
        QString received;
    } cases[] = {
        {QUrl(QStringLiteral("https://example.org/a b")), QStringLiteral("https://example.org/a%20b")},
        {QUrl::fromLocalFile(QStringLiteral("/tmp/un archivo.htm")), QStringLiteral("/tmp/un archivo.htm")},
    };
    for (const auto &c : cases) {
        FakeDesktop desktop(0);
        RecordingDialogs dialogs;
        EXPECT_TRUE(common::openWithDesktop(c.address, dialogs, QStringLiteral("T")));
        settle(dialogs, desktop);
        EXPECT_EQ(desktop.received(), c.received);
        EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join('\n').toStdString();
    }
}

TEST(DesktopOpener, WithoutAnyOpenerTheFailureIsReportedAtOnce)
{
    // With nothing to start, openWithDesktop answers false and the error is already recorded, with
    // no event loop run.
    FakeDesktop desktop(std::nullopt);
    RecordingDialogs dialogs;
    EXPECT_FALSE(common::openWithDesktop(QUrl(QStringLiteral("mailto:soporte@example.org")),
                                         dialogs, QStringLiteral("T")));
    ASSERT_EQ(dialogs.errors.size(), 1);
    EXPECT_TRUE(dialogs.errors[0].startsWith("T|No se pudo abrir: mailto:soporte@example.org|"));
}

} // namespace
