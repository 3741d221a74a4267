// The page-script placeholders: values put into a page source by name, then the source's
// script blocks classified and cut out as the runner does before running them.
//
// Input: NUL-separated parts; the last is the page source, the ones before it name/value pairs.
#include "scriptrun/parameterlist.h"
#include "scriptrun/scriptmarkup.h"

#include "vb/error.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QList<QByteArray> parts
        = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size))
              .split('\0');
    scriptrun::ParameterList parameters;
    for (qsizetype k = 0; k + 2 < parts.size(); k += 2)
        parameters.add(QString::fromUtf8(parts[k]), QString::fromUtf8(parts[k + 1]));
    QString page = QString::fromUtf8(parts.last());
    try {
        page = parameters.substitute(page);
    } catch (const vb::Error &) {
        return 0; // a value refused where it would change the script
    }
    scriptrun::markup::classify(page);
    scriptrun::markup::ExtraerScriptCode(page);
    return 0;
}
