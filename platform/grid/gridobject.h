#pragma once

#include "automation/object.h"

#include <QPointer>

namespace grid {

class FlexGrid;

// The grid as scripts reach it late-bound: every member of FlexGrid by its name, with VB's
// conversions at the boundary. Holds a guarded pointer: once the widget is gone, every member
// raises error 91. Events stay Qt signals of the widget; the script objects that wrap a grid
// connect them.
class GridObject : public automation::Object<GridObject> {
public:
    explicit GridObject(FlexGrid *grid);
    static const automation::Members<GridObject> &members();

    // The widget; raises VB error 91 when it no longer exists.
    FlexGrid &grid() const;

private:
    QPointer<FlexGrid> m_grid;
};

// An outline node as GetNode returns it: the node row, its level and whether it is expanded.
class GridNode : public automation::Object<GridNode> {
public:
    GridNode(FlexGrid *grid, int row);
    static const automation::Members<GridNode> &members();

    FlexGrid &grid() const;
    int row() const { return m_row; }

private:
    QPointer<FlexGrid> m_grid;
    int m_row;
};

} // namespace grid
