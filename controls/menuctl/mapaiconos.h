#pragma once

#include <QString>

#include <map>

namespace menuctl {

// Menu captions to image indexes of the control's image list. Captions are matched without
// regard to case and include their "&" mnemonic marks.
class MapaIconos {
public:
    // Stores the index for the caption, replacing an earlier one; -1 removes the caption and
    // raises error 5 when it has no entry.
    void SetIconIndexItem(const QString &sCaption, int lImgIndex);
    // The index for the caption, -1 when it has none.
    int Buscar(const QString &caption) const;

private:
    std::map<QString, int> m_indices; // key: caption in lower case
};

} // namespace menuctl
