#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

namespace querydoc {

// The company values the script finds in its company lines.
struct ConfigEmpresa {
    int16_t monedaContabilidad = 0;
    int16_t monedaExtranjera = 0;
    bool mostrarCodigo = false;
    QString redondeo;        // the accounting currency's amount format ("#,##0.00")
    QString formatoCotiza;   // its quote format
    QString simbolo;
    int16_t clase = 0;
    int16_t tipoTC = 0;
    int16_t sucursal = 0;
};

// The session and system values of the first thirteen lines.
struct ValoresPrologo {
    int32_t idEmpresa = 0;
    QString nombreEmpresa;
    int16_t idUsuario = 0;
    QString dateChar;      // defBDDateCharSQLs
    QString dateFormat;    // defBDDateFormat
    QString cKey;
    // Background, border, title and button background.
    std::array<int32_t, 4> colores{};
    QString estadosNormales;
    QString appPath;
    QString tiposProceso;
    uint8_t excluirProcesos = 0;
};

// Lines are ended by a carriage return alone: the line numbers the script engine reports count
// them. Every text is written as a script literal (see LiteralScript).

// The thirteen lines in front of every report script, each ended by a carriage return.
QString ComponerPrologo(const ValoresPrologo &valores);
// The nine company lines, each ended by a carriage return.
QString LineasEmpresa(const ConfigEmpresa &empresa);
// The code the script control is given: prologue, company lines (empty when they could not be
// read), the request lines, a carriage return, and the stored script.
QString ComponerCodigo(const QString &prologo, const QString &lineasEmpresa,
                       const QStringList &lineasPedido, const QString &script);

// The line before `linea`, the line and the line after it (lines of `codigo` counted from 1, as
// the script engine counts them: at CR LF, CR or LF), each only where it exists, joined by
// carriage returns.
QString ContextoLinea(const QString &codigo, int linea);

} // namespace querydoc
