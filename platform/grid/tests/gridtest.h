#pragma once

#include "vb/tests/vbtest.h"

#include <QString>

#include <ostream>

// Readable texts in failure messages.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}
