#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

namespace chartdoc {

// The four colours of the pages: title background, border, title text, button background.
// A colour is red + 256 x green + 65536 x blue.
using Colores = std::array<int32_t, 4>;
inline constexpr Colores kColoresPorDefecto{16445675, 13548211, 10250840, 11046267};

// The colour row's text "fondo|borde|titulo|boton". Only four numbers replace the colours; any
// other text keeps them as they are.
void LeerColores(const QString &texto, Colores &colores);

// The document kinds of the company's processes: PCCI, then PCCP and PCMP when not empty,
// comma-separated; "0" when the company parameters name none.
QString TiposProceso(const QString &parametrosEmpresa);

// The company values the script finds in its company lines.
struct EmpresaGrafica {
    int16_t monedaContabilidad = 0;
    int16_t monedaExtranjera = 0;
    bool mostrarCodigo = false;
    QString redondeo;
    QString formatoCotiza;
    QString simbolo;
    int16_t clase = 0;
    int16_t tipoTC = 0;
};

// The session and system values of the lines in front of the company lines.
struct ValoresPrologo {
    int32_t idEmpresa = 0;
    QString nombreEmpresa;
    int16_t idUsuario = 0;
    QString dateChar;
    QString dateFormat;
    QString iniTempFile;
    QString carpetaTemp;
    QString cKey;
    Colores colores = kColoresPorDefecto;
    QString estadosNormales;
    QString tiposProceso;
    uint8_t excluirProcesos = 0;
};

// Lines end with a carriage return alone: the line numbers the script engine reports count
// them. Every text goes in as an escaped script literal.

QString ComponerPrologo(const ValoresPrologo &valores);
QString LineasEmpresa(const EmpresaGrafica &empresa);
// Prologue, company lines (empty when they could not be read), the request's assignments, one
// more line end, and the stored script.
QString ComponerCodigo(const QString &prologo, const QString &lineasEmpresa,
                       const QStringList &extras, const QString &script);

// The lines shown with a script error on line `linea` (counted from 1): above line 2 the line
// with its neighbours, otherwise the line after it; empty when one of them does not exist.
QString ExtractoError(const QString &codigo, int linea);

} // namespace chartdoc
