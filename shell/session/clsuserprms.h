#pragma once

#include <QString>

#include <array>
#include <cstdint>

namespace shell {

// The user's preferences that pages and commands read; loading and saving them belongs to the
// session, which fills this object.
class clsUserPrms {
public:
    int16_t TPDiasFuturos = 0;
    int16_t TPAltoVentana = 0;
    uint8_t TPMovFrecAjenos = 0;
    QString EmpresasVisitadas;
    QString CFGMiCotizacion;
    QString CFGGraficoCot;
    QString CFGTareasPendientes;
    QString EmpresasAlertasOff;
    uint8_t VistaInicial = 0;
    // The desktop panel configurations, panels 0 to 6.
    std::array<QString, 7> ConfigPanel;

    // True when the company is in the alerts-off list.
    bool AlertasOff(int32_t idEmpresa) const;
};

} // namespace shell
