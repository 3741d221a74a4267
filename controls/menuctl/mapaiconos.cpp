/*
 * Keeps a map from caption to image index in which both stores and lookups lower-case the caption
 * first, so case never matters.
 */
#include "mapaiconos.h"

#include "vb/error.h"

namespace menuctl {

void MapaIconos::SetIconIndexItem(const QString &sCaption, int lImgIndex)
{
    const QString key = sCaption.toLower();
    if (lImgIndex == -1) {
        // Removing a caption that has no entry raises an error instead of being ignored.
        if (m_indices.erase(key) == 0)
            vb::raise(vb::err::InvalidProcedureCall, QStringLiteral("menuctl"));
        return;
    }
    m_indices[key] = lImgIndex;
}

int MapaIconos::Buscar(const QString &caption) const
{
    const auto it = m_indices.find(caption.toLower());
    return it == m_indices.end() ? -1 : it->second;
}

} // namespace menuctl
