#pragma once
// The entry grid of the tool windows: an entry grid that can draw the value
// cells of some rows in a highlight colour (the properties that fix a state).
#include "controls/TEntryGrid.h"

#include <QSet>

class TTechGrid : public TEntryGrid
{
    Q_OBJECT
public:
    explicit TTechGrid(QWidget* parent = nullptr);

    /// Rows whose value cell is drawn in HighlightColor().
    QSet<int> HighlightRows() const { return m_highlight; }
    void SetHighlightRows(const QSet<int>& rows);
    QColor HighlightColor() const { return m_highlightColor; }
    void SetHighlightColor(const QColor& color);

protected:
    QColor CellBackground(int col, int row) const override;

private:
    QSet<int> m_highlight;
    QColor m_highlightColor{0xff, 0xe0, 0x80};
};
