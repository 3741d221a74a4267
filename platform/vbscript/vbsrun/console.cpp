/*
 * Encodes text to UTF-8 through the stateful encoder and hands the bytes to stdio.
 */
#include "console.h"

Console &Console::operator<<(QStringView text)
{
    const QByteArray bytes = m_encoder.encode(text);
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), m_stream);
    return *this;
}
