/*
 * Gets each of the document's texts from one string table, loaded from a resource on first use.
 */
#include "textosgrafica.h"

#include "common/tablatextos.h"

namespace chartdoc {

QString CargarTextoRes(int32_t id, int16_t idioma)
{
    static const common::TablaTextos tabla(QStringLiteral(":/chartdoc/textos.json"));
    return tabla.Texto(id, idioma);
}

} // namespace chartdoc
