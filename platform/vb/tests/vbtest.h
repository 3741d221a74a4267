#pragma once

#include "vb/error.h"

#include <functional>
#include <ostream>

#include <QString>

// The VB error number an expression raises, 0 when it raises none.
inline int vbErrorOf(const std::function<void()> &expression)
{
    try {
        expression();
    } catch (const vb::Error &e) {
        return e.number();
    }
    return 0;
}

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE
