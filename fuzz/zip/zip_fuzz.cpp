// The zip reader on an archive written to a file: the listing, then a test of every entry (the
// extraction path without writing files), with a password at hand for encrypted entries.
#include "fuzz/support.h"

#include "ziplib/zipreader.h"

#include <QDir>
#include <QString>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <optional>

namespace {

class QuietClient : public ziplib::UnzipClient {
public:
    void progress(const QString &) override {}
    bool cancelEntry(const QString &) override { return false; }
    int overwrite(const QString &) override { return ziplib::OverwriteNone; }
    std::optional<QString> password() override { return QStringLiteral("clave"); }
};

} // namespace

// libzip is built without frame pointers: the fast unwinder stops a leak's stack inside it, short
// of the library's entry point that fuzz/lsan-suppressions.txt names. Stacks of allocations are
// taken the slow, complete way instead (the options given at run time still apply).
extern "C" const char *__asan_default_options()
{
    return "fast_unwind_on_malloc=0";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir folder;
    const QString archive = fuzzsupport::writeInputFile(data, size, QStringLiteral("input.zip"));
    int status = 0;
    ziplib::listArchive(archive, status);
    ziplib::UnzipOptionRecord options;
    options.ntflag = 1;
    QuietClient client;
    ziplib::runUnzipOperation(options, archive, folder.path(), {}, client);
    return 0;
}
