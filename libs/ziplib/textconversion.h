#pragma once

#include <QByteArray>

namespace ziplib {

// Text files are converted, binary ones (any NUL byte) are left alone, as the zip tools decide.
bool looksLikeText(const QByteArray &data);
QByteArray crlfToLf(const QByteArray &data);
// Every line end (LF, CR or CRLF) becomes CRLF.
QByteArray toCrlf(const QByteArray &data);

} // namespace ziplib
