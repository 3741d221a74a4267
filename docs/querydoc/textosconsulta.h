#pragma once

#include <QString>

#include <cstdint>

namespace querydoc {

// The document's own texts: text `id` of language `idioma` is entry id + 1000 × idioma of the
// library's table (language 1 while `idioma` is 0). Raises error 326 for a text the table lacks.
QString CargarTextoRes(int32_t id, int16_t idioma = 0);
// The prompt of an error box: the workstation's text, or the Spanish one of the same number where
// its language has none, so that a box never fails over its own prompt and the error it reports
// still reaches the user.
QString TextoDeError(int32_t id, int16_t idioma);

// Numbers of the texts the document shows.
namespace texto {
constexpr int32_t Titulo = 0;            // "Query"
constexpr int32_t LetraBuscar = 1;       // "B"
constexpr int32_t GenerandoReporte = 60;
constexpr int32_t ErrorInicializar = 905;
constexpr int32_t ErrorParametros = 911;
constexpr int32_t ErrorInterpretarAccion = 914;
constexpr int32_t ErrorEjecutarAccion = 915;
} // namespace texto

} // namespace querydoc
