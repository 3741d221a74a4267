/*
 * Publishes the picture class to scripts as "Picture" with no members.
 */
#include "cellpicture.h"

namespace grid {

const automation::Members<CellPicture> &CellPicture::members()
{
    static const automation::Members<CellPicture> table(QStringLiteral("Picture"));
    return table;
}

} // namespace grid
