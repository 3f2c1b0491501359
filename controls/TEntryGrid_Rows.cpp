// Row operations of the entry grid; each reports its own failure with the row number.
#include "base/KvError.h"
#include "controls/Feedback.h"
#include "controls/TEntryGrid.h"

#include <QMouseEvent>

void TEntryGrid::SetRowUnitsValue(int row, int index)
{
    TNumField* field = numField(row);
    if (!field) {
        report("Error setting units value, row ", row);
        return;
    }
    const int old = field->UnitsValue;
    try {
        field->UnitsValue = kv::ClampUnit(field->UnitsType, index);
        applyRowUnits(row);
    } catch (const EKvError&) {
        try {
            field->UnitsValue = 0;
            applyRowUnits(row);
        } catch (const EKvError&) {
            field->UnitsValue = old;
            report("Error setting units value, row ", row);
        }
    }
}

int TEntryGrid::GetRowUnitsValue(int row) const
{
    if (!RowField(row)) {
        report("Error getting units value, row ", row);
        return 0;
    }
    const TNumField* field = numField(row);
    return field ? field->UnitsValue : 0;
}

bool TEntryGrid::RowHasUnits(int row) const
{
    const TNumField* field = numField(row);
    return field && field->UnitsType != utNone;
}

TNumField* TEntryGrid::UnitsField(int index) const
{
    TNumField* field = numField(index);
    return field && field->UnitsType != utNone ? field : nullptr;
}

void TEntryGrid::SetRowSigDigs(int row, int digits)
{
    TNumField* field = numField(row);
    if (!field) {
        report("Error setting significant digits, row ", row);
        return;
    }
    field->SigDigs = digits;
}

void TEntryGrid::SetRowPropertyEditor(int row, TPropertyEditorFunc callback, void* context)
{
    TField* field = RowField(row);
    if (!field || row == 0) {
        report("Error setting property editor, row ", row);
        return;
    }
    field->EditorKind = fePropertyEditor;
    field->PropertyEditor = std::move(callback);
    field->Context = context;
    if (row == Row() && Col() == 1) CellSelected(Col(), Row());
}

void TEntryGrid::SetRowEnumStrings(int row, const QStringList& texts)
{
    auto* field = dynamic_cast<TEnumField*>(RowField(row));
    if (!field) {
        report("Error setting enum strings, row ", row);
        return;
    }
    field->Strings = texts;
}

QStringList TEntryGrid::GetRowEnumStrings(int row) const
{
    const auto* field = dynamic_cast<const TEnumField*>(RowField(row));
    return field ? field->Strings : QStringList();
}

void TEntryGrid::SetRowEnabled(int row, bool enabled)
{
    TField* field = RowField(row);
    if (!field) {
        report("Error setting enabled row ", row);
        return;
    }
    field->Enabled = enabled;
    if (row == Row()) CellSelected(Col(), Row());
    viewport()->update();
}

bool TEntryGrid::GetRowEnabled(int row) const
{
    const TField* field = RowField(row);
    return field ? field->Enabled : true;
}

QString TEntryGrid::GetRowFormat(int row) const
{
    const TField* field = RowField(row);
    if (!field) {
        report("Error getting format string, row ", row);
        return QStringLiteral("%S");
    }
    return field->Format;
}

double TEntryGrid::GetRangeLo(int row) const
{
    if (!RowField(row)) {
        report("Error getting range lo, row ", row);
        return 0;
    }
    const TNumField* field = numField(row);
    return field ? field->RangeLoDisplay() : 0;
}

double TEntryGrid::GetRangeHi(int row) const
{
    if (!RowField(row)) {
        report("Error getting range hi, row ", row);
        return 0;
    }
    const TNumField* field = numField(row);
    return field ? field->RangeHiDisplay() : 0;
}

void TEntryGrid::RefreshIndexValues(int index)
{
    if (!numField(index)) return;
    SetCellValue(1, index, GetCellValue(1, index));
}

void TEntryGrid::mousePressEvent(QMouseEvent* event)
{
    int col = -1;
    int row = -1;
    FieldGridBase::mousePressEvent(event);
    if (event->button() == Qt::LeftButton && CellAt(event->position().toPoint(), col, row) &&
        col == m_unitsColumn && RowField(row) && row >= FixedRows())
        UnitsClick(row, event->globalPosition().toPoint());
}
