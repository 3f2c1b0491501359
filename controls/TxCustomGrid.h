#pragma once
// The base grid of the entry and edit grids, on QTableWidget.
//
// Cell coordinates are those of a classic string grid: (column, row) with the
// fixed rows and columns counted, so row 0 is the header row. A fixed row is
// shown by the horizontal QHeaderView and a fixed column by the vertical one
// (at most one of each), which gives sizing and row moving by the mouse.
// Editing never uses Qt's delegates: the grid's own in-place editor, a
// formatted edit, is placed over the cell and commits through SetEditText,
// after which OnDoSetData tells the owner that the user changed the cell.
#include <QFlags>
#include <QTableWidget>
#include <QVariantMap>
#include <functional>

class TxInplaceEdit;

enum TxGridOption
{
    xgoFixedVertLine = 1 << 0,
    xgoFixedHorzLine = 1 << 1,
    xgoVertLine = 1 << 2,
    xgoHorzLine = 1 << 3,
    xgoRangeSelect = 1 << 4,
    xgoDrawFocusSelected = 1 << 5,
    xgoRowSizing = 1 << 6,
    xgoColSizing = 1 << 7,
    xgoRowMoving = 1 << 8,
    xgoColMoving = 1 << 9,
    xgoEditing = 1 << 10,
    xgoTabs = 1 << 11,
    xgoRowSelect = 1 << 12,
    xgoAlwaysShowEditor = 1 << 13,
    xgoThumbTracking = 1 << 14
};
Q_DECLARE_FLAGS(TxGridOptions, TxGridOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(TxGridOptions)

enum TScrollStyle
{
    ssNone,
    ssHorizontal,
    ssVertical,
    ssBoth
};

class TxCustomGrid : public QTableWidget
{
    Q_OBJECT
public:
    explicit TxCustomGrid(QWidget* parent = nullptr);
    ~TxCustomGrid() override;

    int ColCount() const;
    void SetColCount(int count);
    int RowCount() const;
    virtual void SetRowCount(int count);
    int FixedCols() const { return m_fixedCols; }
    void SetFixedCols(int count); ///< 0 or 1
    int FixedRows() const { return m_fixedRows; }
    void SetFixedRows(int count); ///< 0 or 1
    int DefaultColWidth() const { return m_defaultColWidth; }
    /// Gives every column the width (pixels).
    virtual void SetDefaultColWidth(int width);
    int DefaultRowHeight() const { return m_defaultRowHeight; }
    void SetDefaultRowHeight(int height);
    QString DefaultColFormatStr() const { return m_defaultColFormat; }
    void SetDefaultColFormatStr(const QString& format); ///< at most 12 characters
    int ColWidths(int col) const;
    void SetColWidths(int col, int width);
    int RowHeights(int row) const;
    void SetRowHeights(int row, int height);
    QString ColFormatStr(int col) const;
    void SetColFormatStr(int col, const QString& format);
    TxGridOptions Options() const { return m_options; }
    void SetOptions(TxGridOptions options);
    void SetScrollBars(TScrollStyle style);
    QColor FixedColor() const { return m_fixedColor; }
    void SetFixedColor(const QColor& color);
    int VisibleColCount() const;
    int VisibleRowCount() const;

    /// The current cell.
    int Col() const;
    int Row() const;
    void SetCurrentCell(int col, int row);

    QString Cells(int col, int row) const;
    void SetCells(int col, int row, const QString& text);
    /// Item i of `texts` goes to column i of the row.
    void SetRowTexts(int row, const QStringList& texts);
    /// Moves the rows below up and reduces RowCount by one.
    void DeleteRow(int row);
    /// Moves a row's texts to another position, as a drag of the row does.
    void MoveRow(int from, int to);

    TxInplaceEdit* InplaceEditor() const { return m_editor; }
    bool EditorMode() const;
    /// Shows the in-place editor over the current cell when editing is allowed there.
    void ShowEditor();
    /// Validates the editor, writes its text into the cell and raises OnDoSetData.
    void HideEditor();

    /// The stored form: "ColWidths", "ColFormatStr", "RowHeights", each only when not default.
    QVariantMap StoredForm() const;
    void LoadStoredForm(const QVariantMap& form);

    /// May refuse the editor for a cell.
    std::function<bool(TxCustomGrid* grid, int col, int row)> OnCanEditShow;

    // Painting hooks used by the cell delegate.
    virtual QString DisplayText(int col, int row) const;
    virtual QColor CellBackground(int col, int row) const;
    virtual bool CellGreyed(int col, int row) const;
    virtual bool ShowsSelection() const;

signals:
    void OnDoSetData(TxCustomGrid* grid, int col, int row);
    void OnSelectCell(TxCustomGrid* grid, int col, int row);
    void OnSetEditText(TxCustomGrid* grid, int col, int row, const QString& text);
    void OnColumnMoved(TxCustomGrid* grid, int from, int to);
    void OnRowMoved(TxCustomGrid* grid, int from, int to);
    void OnColWidthsChanged(TxCustomGrid* grid);
    void OnTopLeftChanged(TxCustomGrid* grid);

protected:
    virtual bool CanEditShow(int col, int row) const;
    /// Gives the editor the cell's format (and, in subclasses, range and colours).
    virtual void PrepareEditor(TxInplaceEdit* editor, int col, int row);
    virtual QString GetEditText(int col, int row) const;
    virtual void SetEditText(int col, int row, const QString& text);
    /// After the current cell changed or the grid got the focus.
    virtual void CellSelected(int col, int row);
    /// Keeps helper controls over their cell after scrolling or sizing.
    virtual void UpdateHelpers() {}
    /// Default cell format of row `row` in column `col` (column format or default).
    QString EffectiveColFormat(int col) const;

    /// Called by subclass destructors: from then on closing the editor commits nothing.
    void DetachEditor();

    QTableWidgetItem* cellItem(int col, int row, bool create);
    /// Cell under a viewport position, in grid coordinates; false outside the cells.
    bool CellAt(const QPoint& viewportPos, int& col, int& row) const;
    QRect CellRect(int col, int row) const;

    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class TxInplaceEdit;
    /// Whether Tab stops at a cell: every visible cell outside the fixed rows and columns.
    bool TabStop(int col, int row) const;
    /// The next (or previous) tab stop after the cell, row by row; false past either end.
    /// A cell of -1 stands before the first (after the last) cell.
    bool NextTabCell(bool forward, int& col, int& row) const;
    /// Moves to the first or last cell when the focus came by Tab or Shift+Tab.
    void enterByTab(Qt::FocusReason reason);
    void onCurrentCellChanged(int row, int col, int prevRow, int prevCol);
    void onRowSectionMoved(int logical, int oldVisual, int newVisual);
    void placeEditor();
    void applyHeaders();
    QStringList snapshot() const;
    void restore(const QStringList& cells, int cols, int rows);

    int m_fixedCols = 1;
    int m_fixedRows = 1;
    int m_defaultColWidth = 64;
    int m_defaultRowHeight = 16;
    int m_fixedColWidth = 64;
    QString m_defaultColFormat = QStringLiteral("%S");
    QStringList m_colFormats;
    QString m_cornerText;
    TxGridOptions m_options;
    QColor m_fixedColor;
    TxInplaceEdit* m_editor = nullptr;
    bool m_editorShown = false;
    int m_editCol = -1;
    int m_editRow = -1;
    bool m_hiding = false;
    bool m_movingRow = false;
};

class TxDrawGrid : public TxCustomGrid
{
    Q_OBJECT
public:
    using TxCustomGrid::TxCustomGrid;
};
