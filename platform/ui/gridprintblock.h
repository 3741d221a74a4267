#pragma once

#include "printblock.h"

#include <memory>
#include <vector>

namespace grid {
class FlexGrid;
}

namespace ui {

// A grid as it looks, for a print document. It prints a copy taken when it is made, so the
// caller may change or restore its grid while a preview still shows the old state. Rows are
// cut between rows and columns between columns; fixed rows and columns repeat on every piece.
class GridPrintBlock : public PrintBlock {
public:
    explicit GridPrintBlock(const grid::FlexGrid &grid);
    ~GridPrintBlock() override;

    int paginate(double width, double firstHeight, double nextHeight) override;
    QSizeF pieceSize(int piece) const override;
    void paintPiece(QPainter &painter, int piece) const override;

private:
    struct Band {
        int first;
        int last; // inclusive; last < first for an empty band
    };
    struct Piece {
        Band rows;
        Band cols;
        bool deferred = false; // stands for "continue on the next page"
    };

    std::vector<Band> splitRows(double firstRoom, double nextRoom) const;
    std::vector<Band> splitCols(double room) const;
    double fixedHeight() const;
    double fixedWidth() const;

    std::unique_ptr<grid::FlexGrid> m_copy;
    std::vector<Piece> m_pieces;
};

} // namespace ui
