#pragma once

#include "prologo.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

namespace db {
class Connection;
}

namespace querydoc {

// The system parameters a report needs (genParametros).
struct ParametrosSistema {
    QString dateChar;         // defBDDateCharSQLs
    QString dateFormat;       // defBDDateFormat
    QString estadosNormales;  // com_EstadosNormales
    uint8_t excluirProcesos = 0; // ProcesosExcluirComps: 1 only for exactly 1
    // The application's colours ("sis_Colores_" + key) in the order background, border, title,
    // button background; only those the list holds.
    std::array<std::optional<int32_t>, 4> colores;
};

// Reads the parameters for application key `cKey`. True when the date format and the date
// delimiter are both known. Database errors are raised.
bool CargarParametros(db::Connection &conexion, const QString &cKey, ParametrosSistema &salida);

// What the company row gives besides the prologue's company lines.
struct DatosEmpresa {
    ConfigEmpresa config;
    std::optional<QString> nombre; // EmpNombre trimmed, when the row exists
    QString tiposProceso = QStringLiteral("0");
    int16_t tipoTCComprobantes = 0;
    uint8_t fechaCotizacion = 0;
};

// Reads the company's settings and its accounting currency; for the billing key "VYM04" also
// the branch of this workstation (`nombreEstacion` gives its name). A missing row is no error.
// Database errors and a null company name are raised.
DatosEmpresa CNFGEmpresa(db::Connection &conexion, int32_t idEmpresa, const QString &cKey,
                         const std::function<QString()> &nombreEstacion);

} // namespace querydoc
