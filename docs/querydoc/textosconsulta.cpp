/*
 * The document's texts, read from a resource table, with a language-1 fallback for error prompts.
 */
#include "textosconsulta.h"

#include "common/tablatextos.h"
#include "vb/error.h"

namespace querydoc {

QString CargarTextoRes(int32_t id, int16_t idioma)
{
    // Loaded on the first call; later calls reuse it.
    static const common::TablaTextos tabla(QStringLiteral(":/querydoc/textos.json"));
    return tabla.Texto(id, idioma);
}

QString TextoDeError(int32_t id, int16_t idioma)
{
    try {
        return CargarTextoRes(id, idioma);
    } catch (const vb::Error &) {
        return CargarTextoRes(id, 1);
    }
}

} // namespace querydoc
