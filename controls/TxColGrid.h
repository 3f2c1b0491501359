#pragma once
// The column grid: one field per column, one item per row. Column 0 is a
// fixed column that can number the items; the header row shows each field's
// caption with its unit, and a click on it switches the field's unit.
#include "controls/TxEditGrid.h"

class TxColGrid : public TxEditGrid
{
    Q_OBJECT
public:
    explicit TxColGrid(QWidget* parent = nullptr);

    void SetRowCount(int count) override;
    void SetFieldDef(int index, const QString& line) override;

    int CurrentFieldIndex() const override { return Col(); }
    int CurrentItemIndex() const override { return Row(); }
    int FieldIndexOfCol(int col) const override { return col; }
    bool IsItemCell(int, int row) const override { return row > 0; }
    void ShowFieldValues(int index) override;
    void RebuildFromFieldDefs() override;
    void ApplyFieldUnits(int index) override;
    bool IsChoiceCell(int col, int row) const override;
    bool IsDataCell(int col, int row) const override;
    bool IsEditableCell(int col, int row) const override;

private:
    void numberItems();
    void onHeaderPressed(int section);
};
