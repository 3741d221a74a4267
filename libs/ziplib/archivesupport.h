#pragma once

#include "vb/error.h"

#include <QString>

#include <zip.h>

#include <memory>
#include <new>
#include <optional>
#include <stdexcept>

// What the archive writer, the reader and their classes share.
namespace ziplib {

// An archive opened for an operation; one that is not closed explicitly is discarded unchanged.
struct ArchiveDiscarder {
    void operator()(zip_t *archive) const { zip_discard(archive); }
};
using ArchivePtr = std::unique_ptr<zip_t, ArchiveDiscarder>;

// Entry names as the clients see them: with "\" separators.
inline QString displayName(const QString &entryName)
{
    QString text = entryName;
    text.replace(u'/', u'\\');
    return text;
}

// The questions an operation asks its client (passwords, comments). Once one is declined (an
// empty answer counts as declined) the later ones of the same operation are refused unasked.
class ClientQuestions {
public:
    template <class Ask>
    std::optional<QString> ask(Ask &&askClient)
    {
        if (m_declined)
            return std::nullopt;
        std::optional<QString> answer = askClient();
        if (answer)
            answer = answer->trimmed();
        if (!answer || answer->isEmpty()) {
            m_declined = true;
            return std::nullopt;
        }
        return answer;
    }

private:
    bool m_declined = false;
};

// Runs a client's event handler; whatever it throws is dropped, so a failing handler cannot
// leave an archive half written or an extraction half done.
template <class Handler>
void guardedHandler(Handler &&handler)
{
    try {
        handler();
    } catch (...) {
    }
}

// Runs the work of a library call so that only VB errors leave it: a size too large to hold
// becomes VB's "out of memory" for the caller instead of ending the program.
template <class Work>
auto vbErrorsOnly(Work &&work)
{
    try {
        return work();
    } catch (const std::bad_alloc &) {
        vb::raise(vb::err::OutOfMemory);
    } catch (const std::length_error &) {
        vb::raise(vb::err::OutOfMemory);
    }
}

} // namespace ziplib
