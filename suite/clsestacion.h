#pragma once

#include <QString>

// The suite's workstation component: the workstation's name (the host name unless the suite's
// settings give "General/Estacion") and its local folder for generated files.
class clsEstacion {
public:
    QString Nombre() const;
    // The workstation's local folder, created when missing.
    QString CarpetaLocal() const;
};
