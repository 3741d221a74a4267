// The tagged mail the composer hands to the sender program, read back by the sender and made
// into a message. A text that reads must tag back to itself, or subject and body would shift.
//
// Input: the tagged text as UTF-8. Attachment paths are dropped before the message is made, so
// the harness reads no files.
#include "common/correoetiquetado.h"
#include "envoy/mensajecorreo.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    auto correo = common::leerEtiquetado(text);
    if (!correo)
        return 0;
    if (common::etiquetar(*correo) != text)
        std::abort();
    correo->adjuntos.clear();
    envoy::componerMensaje(*correo, QStringLiteral("envoy@example.com"),
                           QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5), Qt::UTC));
    return 0;
}
