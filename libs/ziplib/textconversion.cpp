/*
 * Converts line ends block by block; one pending-CR flag carries between convert calls, finish
 * releases it, and convertAll runs both over a whole buffer. looksLikeText calls data binary if it
 * holds a NUL.
 */
#include "textconversion.h"

namespace ziplib {

bool looksLikeText(QByteArrayView data)
{
    return !data.contains('\0');
}

QByteArray LineEndConverter::convert(QByteArrayView block)
{
    QByteArray out;
    // Room for about one added byte per 16.
    out.reserve(block.size() + block.size() / 16 + 1);
    for (const char c : block) {
        const bool afterCr = m_pendingCr;
        m_pendingCr = false;
        if (m_target == Target::Lf) {
            // To LF, a held CR is written only if an LF does not follow it.
            if (afterCr && c != '\n')
                out += '\r';
            if (c == '\r')
                m_pendingCr = true;
            else
                out += c;
        } else if (c == '\r') {
            out += "\r\n";
            // The flag only swallows a following LF; the CR's line end is already written.
            m_pendingCr = true;
        } else if (c == '\n') {
            // The LF of a CRLF whose CR was already written out as a line end.
            if (!afterCr)
                out += "\r\n";
        } else {
            out += c;
        }
    }
    return out;
}

QByteArray LineEndConverter::finish()
{
    // Only the LF target ever holds a byte back.
    const bool held = m_pendingCr && m_target == Target::Lf;
    m_pendingCr = false;
    return held ? QByteArray(1, '\r') : QByteArray();
}

QByteArray LineEndConverter::convertAll(Target target, QByteArrayView text)
{
    LineEndConverter converter(target);
    QByteArray out = converter.convert(text);
    out += converter.finish();
    return out;
}

} // namespace ziplib
