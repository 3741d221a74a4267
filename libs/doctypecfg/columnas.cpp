/*
 * Column readers that turn a Null into the record's zero value: empty text, 0, or flag 0. Text is
 * trimmed of surrounding spaces.
 */
#include "columnas.h"

#include "rutinas.h"

#include "db/resultset.h"
#include "vb/conversion.h"

namespace doctypecfg {

QString textoColumna(const db::Resultset &rs, const QString &columna)
{
    return ValorATexto(rs.value(columna)).trimmed();
}

int32_t enteroColumna(const db::Resultset &rs, const QString &columna)
{
    const vb::Variant &valor = rs.value(columna);
    return valor.isNull() ? 0 : vb::CLng(valor);
}

} // namespace doctypecfg

namespace doctypecfg {

uint8_t banderaColumna(const db::Resultset &rs, const QString &columna)
{
    const vb::Variant &valor = rs.value(columna);
    // Null is tested first, so CBool never receives it; a non-null False also gives 0.
    return !valor.isNull() && vb::CBool(valor) ? 1 : 0;
}

} // namespace doctypecfg
