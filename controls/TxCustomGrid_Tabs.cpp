// Tab and Shift+Tab inside a grid with xgoTabs: they step through the cells,
// row by row, and leave the grid only past its last cell (Shift+Tab: before
// its first), so numbers typed after a Tab land in the next cell and never in
// a field outside the grid.
#include "controls/TxCustomGrid.h"
#include "controls/TxInplaceEdit.h"

#include <QFocusEvent>

bool TxCustomGrid::TabStop(int col, int row) const
{
    return col >= m_fixedCols && row >= m_fixedRows && col < ColCount() && row < RowCount() &&
           !isColumnHidden(col - m_fixedCols) && !isRowHidden(row - m_fixedRows);
}

bool TxCustomGrid::NextTabCell(bool forward, int& col, int& row) const
{
    const int cols = ColCount();
    const int cells = cols * RowCount();
    // Cells numbered row by row; without a current cell the walk starts just outside the grid.
    int at = (col < 0 || row < 0) ? (forward ? -1 : cells) : row * cols + col;
    for (at += forward ? 1 : -1; at >= 0 && at < cells; at += forward ? 1 : -1) {
        if (TabStop(at % cols, at / cols)) {
            col = at % cols;
            row = at / cols;
            return true;
        }
    }
    return false;
}

bool TxCustomGrid::focusNextPrevChild(bool next)
{
    // Tab typed in the in-place editor comes here too (a child hands it to its parent).
    if (m_options & xgoTabs) {
        int col = currentColumn() < 0 ? -1 : Col();
        int row = currentRow() < 0 ? -1 : Row();
        if (NextTabCell(next, col, row)) {
            // A value out of range keeps the editor, as Enter does.
            if (m_editorShown && !m_editor->ValidateEdit()) return true;
            HideEditor();
            setFocus(Qt::OtherFocusReason);
            SetCurrentCell(col, row);
            return true;
        }
        HideEditor();
    }
    // Past the last cell: on to the next field, not through the item view's own tab walk.
    return QAbstractScrollArea::focusNextPrevChild(next);
}

void TxCustomGrid::enterByTab(Qt::FocusReason reason)
{
    // Entering by Tab starts at the first cell, by Shift+Tab at the last.
    if (!(m_options & xgoTabs)) return;
    if (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason) return;
    int col = -1;
    int row = -1;
    if (NextTabCell(reason == Qt::TabFocusReason, col, row)) SetCurrentCell(col, row);
}
