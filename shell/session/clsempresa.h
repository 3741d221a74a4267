#pragma once

#include <QString>

#include <cstdint>

namespace shell {

// The current company as the pages and commands read it; the session fills it on a company
// change, and InitProps (no company) is the default state.
struct clsEmpresa {
    int32_t ID = 0;
    QString Nombre;
    int16_t Icono = 0;
    QString Giro;
    QString ValoresUsuarioYAutoriza = QStringLiteral("00");
    QString MonedaContabilidad = QStringLiteral("0");
    uint8_t Advertencia = 0;
    uint8_t Clase = 0;
    int32_t IDSucursal = 0;
};

} // namespace shell
