/*
 * Shared setup for the harnesses: one offscreen Qt application per process, regional settings
 * fixed to the Spanish defaults, and input bytes written to a file for readers that take a path.
 */
#include "fuzz/support.h"

#include "vb/regional.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace fuzzsupport {

void startOffscreenApplication()
{
    if (QCoreApplication::instance())
        return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Static because QApplication requires argc and argv to stay valid for its whole lifetime.
    static int argc = 1;
    static char name[] = "fuzz";
    static char *argv[] = {name, nullptr};
    // Lives as long as the process: the fuzzer never returns from its loop to delete it.
    new QApplication(argc, argv);
}

void pinRegionalSettings()
{
    vb::setRegional(vb::RegionalSettings::spanishDefaults());
}

QString writeInputFile(const uint8_t *data, size_t size, const QString &fileName)
{
    // One folder per process; each call overwrites the same file name.
    static QTemporaryDir folder;
    const QString path = folder.filePath(fileName);
    QFile file(path);
    if (!folder.isValid() || !file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(reinterpret_cast<const char *>(data), qint64(size)) != qint64(size)) {
        std::fprintf(stderr, "cannot write the input to %s\n", qPrintable(path));
        std::abort();
    }
    return path;
}

} // namespace fuzzsupport
