#include "controls/TxColGrid.h"

#include "base/KvError.h"

#include <QCursor>
#include <QHeaderView>

TxColGrid::TxColGrid(QWidget* parent) : TxEditGrid(parent)
{
    SetColWidths(0, 20);
    connect(horizontalHeader(), &QHeaderView::sectionPressed, this, &TxColGrid::onHeaderPressed);
    connect(this, &TxCustomGrid::OnRowMoved, this, [this] { numberItems(); });
}

void TxColGrid::numberItems()
{
    if (!ShowItemNumbers() || FixedCols() == 0) return;
    for (int r = 1; r < RowCount(); ++r)
        SetCells(0, r, QString::number(r));
}

void TxColGrid::SetRowCount(int count)
{
    TxEditGrid::SetRowCount(count);
    numberItems();
}

bool TxColGrid::IsDataCell(int col, int row) const
{
    return col >= FixedCols() && row >= FixedRows() && row >= 1;
}

bool TxColGrid::IsChoiceCell(int col, int row) const
{
    const TField* field = Field(col);
    return row > 0 && field && field->EditorKind == feChoice;
}

bool TxColGrid::IsEditableCell(int col, int row) const
{
    const TField* field = Field(col);
    return row > 0 && field && field->Enabled;
}

void TxColGrid::RebuildFromFieldDefs()
{
    if (FieldCount() == 0) return;
    HideEditor();
    SetFixedCols(1);
    SetColCount(FieldCount());
    for (int r = 0; r < RowCount(); ++r)
        SetCells(0, r, QString());
    numberItems();
    for (int i = 1; i < FieldCount(); ++i) {
        SetCells(i, 0, FieldCaption(i));
        const QString start = Field(i)->StartingText();
        for (int r = 1; r < RowCount(); ++r)
            SetCells(i, r, start);
    }
}

void TxColGrid::SetFieldDef(int index, const QString& line)
{
    TxEditGrid::SetFieldDef(index, line);
    TField* field = Field(index);
    if (!field || index == 0 || index >= ColCount()) return;
    SetCells(index, 0, FieldCaption(index));
    const QString start = field->StartingText();
    for (int r = 1; r < RowCount(); ++r)
        SetCells(index, r, start);
}

void TxColGrid::ShowFieldValues(int index)
{
    if (!numField(index)) return;
    for (int r = 1; r < RowCount(); ++r)
        SetCellValue(index, r, GetCellValue(index, r));
}

void TxColGrid::ApplyFieldUnits(int index)
{
    TNumField* field = numField(index);
    if (!field || index >= ColCount()) throw EKvError("not a numeric field");
    QVariantList held;
    for (int r = 1; r < RowCount(); ++r)
        held.append(GetCellValue(index, r));
    const QString label = field->ApplyUnits();
    if (field->UnitsType != utNone) {
        const QString header = Cells(index, 0);
        const int comma = header.indexOf(QLatin1Char(','));
        if (comma >= 0) SetCells(index, 0, header.left(comma + 1) + label);
    }
    for (int r = 1; r < RowCount(); ++r)
        SetCellValue(index, r, held.at(r - 1));
    if (EditorMode() && Col() == index) PrepareEditor(InplaceEditor(), Col(), Row());
}

void TxColGrid::onHeaderPressed(int section)
{
    // QHeaderView reports no press for a grab of a section edge, so a resize never opens the list.
    const int index = section + FixedCols();
    if (Field(index) && index > 0) UnitsClick(index, QCursor::pos());
}
