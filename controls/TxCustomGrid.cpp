#include "controls/TxCustomGrid.h"

#include "controls/TxGridDelegate.h"
#include "controls/TxInplaceEdit.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>

TxCustomGrid::TxCustomGrid(QWidget* parent) : QTableWidget(parent)
{
    m_options = xgoFixedVertLine | xgoFixedHorzLine | xgoVertLine | xgoHorzLine | xgoRangeSelect;
    m_fixedColor = palette().color(QPalette::Button);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setItemDelegate(new TxGridDelegate(this));
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setHighlightSections(false);
    horizontalHeader()->setMinimumSectionSize(4);
    verticalHeader()->setMinimumSectionSize(4);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    verticalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_editor = new TxInplaceEdit(this);
    connect(this, &QTableWidget::currentCellChanged, this, &TxCustomGrid::onCurrentCellChanged);
    connect(verticalHeader(), &QHeaderView::sectionMoved, this, &TxCustomGrid::onRowSectionMoved);
    auto sized = [this] {
        placeEditor();
        UpdateHelpers();
        emit OnColWidthsChanged(this);
    };
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, sized);
    connect(verticalHeader(), &QHeaderView::sectionResized, this, [this] {
        placeEditor();
        UpdateHelpers();
    });
    SetOptions(m_options);
    SetDefaultRowHeight(16);
    SetDefaultColWidth(64);
    SetColCount(5);
    SetRowCount(5);
    applyHeaders();
}

TxCustomGrid::~TxCustomGrid()
{
    // The editor may lose the focus while the grid is half destroyed: it must not commit then.
    m_editorShown = false;
    delete m_editor;
    m_editor = nullptr;
}

void TxCustomGrid::DetachEditor()
{
    m_editorShown = false;
}

int TxCustomGrid::ColCount() const
{
    return columnCount() + m_fixedCols;
}

void TxCustomGrid::SetColCount(int count)
{
    const int old = columnCount();
    setColumnCount(std::max(0, count - m_fixedCols));
    for (int c = old; c < columnCount(); ++c) {
        setColumnWidth(c, m_defaultColWidth);
        setHorizontalHeaderItem(c, new QTableWidgetItem(QString()));
    }
    while (m_colFormats.size() < count)
        m_colFormats.append(QString());
    while (m_colFormats.size() > count)
        m_colFormats.removeLast();
}

int TxCustomGrid::RowCount() const
{
    return rowCount() + m_fixedRows;
}

void TxCustomGrid::SetRowCount(int count)
{
    const int old = rowCount();
    setRowCount(std::max(0, count - m_fixedRows));
    for (int r = old; r < rowCount(); ++r) {
        setRowHeight(r, m_defaultRowHeight);
        setVerticalHeaderItem(r, new QTableWidgetItem(QString()));
    }
}

QStringList TxCustomGrid::snapshot() const
{
    QStringList cells;
    for (int r = 0; r < RowCount(); ++r)
        for (int c = 0; c < ColCount(); ++c)
            cells.append(Cells(c, r));
    return cells;
}

void TxCustomGrid::restore(const QStringList& cells, int cols, int rows)
{
    SetColCount(cols);
    SetRowCount(rows);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            SetCells(c, r, cells.value(r * cols + c));
}

void TxCustomGrid::SetFixedCols(int count)
{
    count = std::clamp(count, 0, 1);
    if (count == m_fixedCols) return;
    const int cols = ColCount();
    const int rows = RowCount();
    const QStringList cells = snapshot();
    const int firstWidth = ColWidths(0);
    m_fixedCols = count;
    restore(cells, cols, rows);
    SetColWidths(0, firstWidth);
    applyHeaders();
}

void TxCustomGrid::SetFixedRows(int count)
{
    count = std::clamp(count, 0, 1);
    if (count == m_fixedRows) return;
    const int cols = ColCount();
    const int rows = RowCount();
    const QStringList cells = snapshot();
    m_fixedRows = count;
    restore(cells, cols, rows);
    applyHeaders();
}

void TxCustomGrid::applyHeaders()
{
    horizontalHeader()->setVisible(m_fixedRows > 0);
    verticalHeader()->setVisible(m_fixedCols > 0);
    verticalHeader()->setFixedWidth(m_fixedCols > 0 ? m_fixedColWidth : 0);
    QPalette pal = horizontalHeader()->palette();
    pal.setColor(QPalette::Button, m_fixedColor);
    pal.setColor(QPalette::Window, m_fixedColor);
    horizontalHeader()->setPalette(pal);
    verticalHeader()->setPalette(pal);
}

void TxCustomGrid::SetDefaultColWidth(int width)
{
    m_defaultColWidth = width;
    horizontalHeader()->setDefaultSectionSize(width);
    for (int c = 0; c < ColCount(); ++c)
        SetColWidths(c, width);
}

void TxCustomGrid::SetDefaultRowHeight(int height)
{
    m_defaultRowHeight = height;
    verticalHeader()->setDefaultSectionSize(height);
    for (int r = 0; r < RowCount(); ++r)
        SetRowHeights(r, height);
}

void TxCustomGrid::SetDefaultColFormatStr(const QString& format)
{
    m_defaultColFormat = format.left(12);
}

int TxCustomGrid::ColWidths(int col) const
{
    if (col < m_fixedCols) return m_fixedColWidth;
    return columnWidth(col - m_fixedCols);
}

void TxCustomGrid::SetColWidths(int col, int width)
{
    if (col < 0) return;
    if (col < m_fixedCols) {
        m_fixedColWidth = width;
        verticalHeader()->setFixedWidth(width);
        return;
    }
    setColumnWidth(col - m_fixedCols, width);
}

int TxCustomGrid::RowHeights(int row) const
{
    if (row < m_fixedRows) return horizontalHeader()->height();
    return rowHeight(row - m_fixedRows);
}

void TxCustomGrid::SetRowHeights(int row, int height)
{
    if (row < 0) return;
    if (row < m_fixedRows) {
        horizontalHeader()->setFixedHeight(height);
        return;
    }
    setRowHeight(row - m_fixedRows, height);
}

QString TxCustomGrid::ColFormatStr(int col) const
{
    return m_colFormats.value(col);
}

void TxCustomGrid::SetColFormatStr(int col, const QString& format)
{
    if (col < 0) return;
    while (m_colFormats.size() <= col)
        m_colFormats.append(QString());
    m_colFormats[col] = format.left(12);
}

QString TxCustomGrid::EffectiveColFormat(int col) const
{
    const QString own = ColFormatStr(col);
    return own.isEmpty() ? m_defaultColFormat : own;
}

void TxCustomGrid::SetOptions(TxGridOptions options)
{
    m_options = options;
    setShowGrid(options & (xgoVertLine | xgoHorzLine));
    setSelectionMode(options & xgoRangeSelect ? QAbstractItemView::ContiguousSelection
                                              : QAbstractItemView::SingleSelection);
    setSelectionBehavior(options & xgoRowSelect ? QAbstractItemView::SelectRows
                                                : QAbstractItemView::SelectItems);
    horizontalHeader()->setSectionResizeMode(options & xgoColSizing ? QHeaderView::Interactive
                                                                    : QHeaderView::Fixed);
    verticalHeader()->setSectionResizeMode(options & xgoRowSizing ? QHeaderView::Interactive
                                                                  : QHeaderView::Fixed);
    verticalHeader()->setSectionsMovable(options & xgoRowMoving);
    horizontalHeader()->setSectionsMovable(options & xgoColMoving);
    // Tab between cells is the grid's own (focusNextPrevChild): the item view's wraps around.
    setTabKeyNavigation(false);
}

void TxCustomGrid::SetScrollBars(TScrollStyle style)
{
    const bool h = style == ssHorizontal || style == ssBoth;
    const bool v = style == ssVertical || style == ssBoth;
    setHorizontalScrollBarPolicy(h ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(v ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

void TxCustomGrid::SetFixedColor(const QColor& color)
{
    m_fixedColor = color;
    applyHeaders();
}

int TxCustomGrid::VisibleColCount() const
{
    int n = 0;
    for (int c = 0; c < columnCount(); ++c)
        if (columnViewportPosition(c) >= 0 &&
            columnViewportPosition(c) + columnWidth(c) <= viewport()->width())
            ++n;
    return n;
}

int TxCustomGrid::VisibleRowCount() const
{
    int n = 0;
    for (int r = 0; r < rowCount(); ++r)
        if (rowViewportPosition(r) >= 0 && rowViewportPosition(r) + rowHeight(r) <= viewport()->height()) ++n;
    return n;
}

int TxCustomGrid::Col() const
{
    return currentColumn() < 0 ? m_fixedCols : currentColumn() + m_fixedCols;
}

int TxCustomGrid::Row() const
{
    return currentRow() < 0 ? m_fixedRows : currentRow() + m_fixedRows;
}

void TxCustomGrid::SetCurrentCell(int col, int row)
{
    setCurrentCell(row - m_fixedRows, col - m_fixedCols);
}
