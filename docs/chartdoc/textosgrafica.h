#pragma once

#include <QString>

#include <cstdint>

namespace chartdoc {

// The numbers of the document's own texts.
namespace texto {
inline constexpr int32_t Titulo = 0;
inline constexpr int32_t Filtros = 1;
inline constexpr int32_t SinEntes = 810;
inline constexpr int32_t ErrorNavegar = 904;
inline constexpr int32_t ErrorInicializar = 905;
inline constexpr int32_t ErrorCodigo = 910;
inline constexpr int32_t ErrorParametros = 911;
inline constexpr int32_t ErrorConsulta = 912;
inline constexpr int32_t ErrorEmpresa = 916;
inline constexpr int32_t ErrorDatos = 917;
inline constexpr int32_t ErrorEnte = 906;
inline constexpr int32_t ErrorAccion = 919;
inline constexpr int32_t ErrorBuscarCuenta = 920;
inline constexpr int32_t ErrorCargarCuenta = 921;
inline constexpr int32_t ErrorVistaPrevia = 926;
} // namespace texto

// Text n of the document's string table: id n + 1000 x language (0 counts as 1). The table
// holds Spanish only; a missing id raises error 326.
QString CargarTextoRes(int32_t id, int16_t idioma = 1);

} // namespace chartdoc
