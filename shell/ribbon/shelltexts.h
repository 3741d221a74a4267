#pragma once

#include <QString>

namespace ribbon {

// The shell's title on every message and error box, and the application key it hands to the
// business components and programs.
inline const QString kTituloApp = QStringLiteral("Pelmo Zodavide 2009");
inline const QString kAppKey = QStringLiteral("vym01");

} // namespace ribbon
