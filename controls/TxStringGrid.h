#pragma once
// The string grid: cell texts plus one object per cell (kept in the cell's item).
#include "controls/TxCustomGrid.h"

class TxStringGrid : public TxDrawGrid
{
    Q_OBJECT
public:
    using TxDrawGrid::TxDrawGrid;

    /// When false, an unfocused or disabled grid shows no selection highlight.
    bool AlwaysShowCell() const { return m_alwaysShowCell; }
    void SetAlwaysShowCell(bool show)
    {
        m_alwaysShowCell = show;
        viewport()->update();
    }

    QVariant Objects(int col, int row) const;
    void SetObjects(int col, int row, const QVariant& object);

    bool ShowsSelection() const override { return m_alwaysShowCell || TxDrawGrid::ShowsSelection(); }

private:
    bool m_alwaysShowCell = false;
};
