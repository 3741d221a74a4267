#include "textosconsulta.h"

#include "common/tablatextos.h"

namespace querydoc {

QString CargarTextoRes(int32_t id, int16_t idioma)
{
    static const common::TablaTextos tabla(QStringLiteral(":/querydoc/textos.json"));
    return tabla.Texto(id, idioma);
}

} // namespace querydoc
