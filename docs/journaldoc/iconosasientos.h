#pragma once

#include <QImage>
#include <QString>

namespace journaldoc {

// The 16 x 16 picture a heading row shows for its key ("asiento", "borrador", "inconcluso",
// "borradorgrabar", "edicion"); a null image for any other key.
QImage IconoAsiento(const QString &clave);

} // namespace journaldoc
