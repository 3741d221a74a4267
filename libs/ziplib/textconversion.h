#pragma once

#include <QByteArray>
#include <QByteArrayView>

namespace ziplib {

// Text files are converted, binary ones (a NUL byte among those looked at) are left alone, as
// the zip tools decide.
bool looksLikeText(QByteArrayView data);

// Converts the line ends of a text that may arrive in blocks, so that an entry never has to be
// held whole. A CR that ends one block is decided with the first byte of the next.
class LineEndConverter {
public:
    enum class Target {
        Lf,   // CRLF becomes LF; a lone CR stays
        Crlf, // every line end (LF, CR or CRLF) becomes CRLF
    };

    explicit LineEndConverter(Target target) : m_target(target) {}

    QByteArray convert(QByteArrayView block);
    // What is still held back once the text has ended.
    QByteArray finish();

    // The whole of a text held in memory.
    static QByteArray convertAll(Target target, QByteArrayView text);

private:
    Target m_target;
    bool m_pendingCr = false;
};

} // namespace ziplib
