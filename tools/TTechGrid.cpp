#include "tools/TTechGrid.h"

TTechGrid::TTechGrid(QWidget* parent) : TEntryGrid(parent) {}

void TTechGrid::SetHighlightRows(const QSet<int>& rows)
{
    m_highlight = rows;
    viewport()->update();
}

void TTechGrid::SetHighlightColor(const QColor& color)
{
    m_highlightColor = color;
    viewport()->update();
}

QColor TTechGrid::CellBackground(int col, int row) const
{
    if (col == 1 && m_highlight.contains(row)) return m_highlightColor;
    return TEntryGrid::CellBackground(col, row);
}
