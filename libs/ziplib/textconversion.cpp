#include "textconversion.h"

namespace ziplib {

bool looksLikeText(const QByteArray &data)
{
    return !data.contains('\0');
}

QByteArray crlfToLf(const QByteArray &data)
{
    QByteArray out = data;
    out.replace("\r\n", "\n");
    return out;
}

QByteArray toCrlf(const QByteArray &data)
{
    QByteArray out;
    out.reserve(data.size() + data.size() / 16);
    for (qsizetype i = 0; i < data.size(); ++i) {
        const char c = data[i];
        if (c == '\r') {
            out += "\r\n";
            if (i + 1 < data.size() && data[i + 1] == '\n')
                ++i;
        } else if (c == '\n') {
            out += "\r\n";
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace ziplib
