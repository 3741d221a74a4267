// The SQL Server to SQLite translator on any text: a translation or an Untranslatable error.
#include "db/tsql/translator.h"

#include "vb/error.h"

#include <QString>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString sql = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    try {
        db::tsql::translateStatement(sql);
    } catch (const vb::Error &) {
    }
    return 0;
}
