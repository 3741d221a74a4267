#pragma once

#include <QString>

namespace common {

// The suite's window-set component (clsVentanasSistema): which systems' desktop-panel windows an
// application shows.
class VentanasSistema {
public:
    virtual ~VentanasSistema() = default;

    // The system numbers of the application key, joined by ", "; "" for an unknown key.
    virtual QString ListaSistemas(const QString &appKey) = 0;
};

} // namespace common
