#pragma once

#include "clsgrilla.h"

#include <functional>

namespace grid {
class FlexGrid;
}

namespace querydoc {

// The document's side of "vsData": every event acts on the grid of the query tab shown at the
// moment of the call. The error policy is the grid object's: reads and writes of cells, sizing,
// selection, showing a cell and indexed writes drop the grid's errors; structure, borders,
// nodes, aggregates and plain properties hand them back to the script.
class ManejadorGrilla : public EventosGrilla {
public:
    // Null when the document has no grid (never while a tab is shown).
    using GrillaActual = std::function<grid::FlexGrid *()>;
    explicit ManejadorGrilla(GrillaActual grillaActual) : m_grillaActual(std::move(grillaActual)) {}

    void AddItem(const QString &item, int32_t index) override;
    void CellBorder(int32_t color, int16_t left, int16_t top, int16_t right, int16_t bottom,
                    int16_t vertical, int16_t horizontal) override;
    void Select2(int32_t row1, int32_t col1, int32_t row2, int32_t col2) override;
    void GetNode(int32_t row, vb::Variant &node) override;
    void GetNodeRow(int32_t row, int32_t which, int32_t &result) override;
    void Cell(int32_t setting, const vb::Variant &row1, const vb::Variant &col1,
              const vb::Variant &row2, const vb::Variant &col2, const vb::Variant &value) override;
    void CellGET(int32_t setting, const vb::Variant &row1, const vb::Variant &col1,
                 const vb::Variant &row2, const vb::Variant &col2, vb::Variant &value) override;
    void PropertyGET(const QString &name, vb::Variant &value) override;
    void PropertyGET2(const QString &name, const vb::Variant &index, vb::Variant &value) override;
    void PropertySET(const QString &name, const vb::Variant &value) override;
    void PropertySET2(const QString &name, const vb::Variant &index,
                      const vb::Variant &value) override;
    void AutoSize(int32_t col1, int32_t col2, bool equal, float extraSpace) override;
    void Aggregate(int32_t function, int32_t row1, int32_t col1, int32_t row2, int32_t col2,
                   double &result) override;
    void ShowCell(int32_t row, int32_t col) override;

private:
    // Raises error 91 when there is no grid.
    grid::FlexGrid &grilla() const;

    GrillaActual m_grillaActual;
};

} // namespace querydoc
