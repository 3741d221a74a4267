#pragma once

#include "vb/error.h"

#include <QString>

#include <functional>
#include <ostream>

// Readable texts in failure messages.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

// The VB error number a call raises; 0 when it raises none.
inline int vbErrorOf(const std::function<void()> &call)
{
    try {
        call();
    } catch (const vb::Error &e) {
        return e.number();
    }
    return 0;
}
