#include "controls/TxEditGrid.h"

#include "base/KvError.h"
#include "controls/Feedback.h"

TxEditGrid::TxEditGrid(QWidget* parent) : FieldGridBase(parent)
{
    SetColCount(5);
    SetRowCount(5);
    SetDefaultColWidth(60);
    SetColWidths(0, 40);
    SetColWidths(1, 50);
    SetColWidths(2, 50);
    SetDefaultRowHeight(16);
    SetScrollBars(ssBoth);
    SetOptions(xgoFixedVertLine | xgoFixedHorzLine | xgoVertLine | xgoHorzLine | xgoRangeSelect |
               xgoColSizing | xgoEditing | xgoTabs);
    resize(206, 72);
}

TxEditGrid::~TxEditGrid() = default;

void TxEditGrid::report(const char* what, int index, bool errorBox) const
{
    kv::ShowControlMessage(QString::fromLatin1(what) + QString::number(index), errorBox);
}

TField* TxEditGrid::Field(int index) const
{
    if (index < 0 || index >= static_cast<int>(m_fields.size())) return nullptr;
    return m_fields[index].get();
}

TField* TxEditGrid::CellField(int col, int row) const
{
    if (!IsItemCell(col, row) || !IsDataCell(col, row)) return nullptr;
    const int index = FieldIndexOfCol(col);
    return index > 0 ? Field(index) : nullptr;
}

TNumField* TxEditGrid::UnitsField(int index) const
{
    TNumField* field = numField(index);
    return field && field->UnitsType != utNone ? field : nullptr;
}

void TxEditGrid::buildField(int index)
{
    const QStringList fields = kv::SplitFieldLine(m_fieldDefs.at(index), Delim());
    const QString unit = fields.value(2);
    m_captions[index] = unit.isEmpty() ? fields.value(0) : fields.value(0) + QLatin1Char(',') + unit;
    if (index == 0) {
        m_fields[0] = kv::PlainTextField();
        return;
    }
    try {
        m_fields[index] = kv::BuildField(fields);
    } catch (const EKvError&) {
        kv::ShowControlMessage(QStringLiteral("Error initialising ") + fields.value(0), true);
        m_fields[index] = kv::PlainTextField();
    }
}

void TxEditGrid::SetFieldDefs(const QStringList& defs)
{
    HideEditor();
    HideHelpers();
    m_fieldDefs = defs;
    m_fields.clear();
    m_fields.resize(defs.size());
    m_captions = QStringList();
    for (int i = 0; i < defs.size(); ++i)
        m_captions.append(QString());
    for (int i = 0; i < defs.size(); ++i)
        buildField(i);
    RebuildFromFieldDefs();
}

void TxEditGrid::SetFieldDef(int index, const QString& line)
{
    if (index < 0 || index >= static_cast<int>(m_fields.size())) {
        report("Error replacing field def (col) ", index);
        return;
    }
    HideEditor();
    m_fieldDefs[index] = line;
    buildField(index);
}

void TxEditGrid::SetShowItemNumbers(bool show)
{
    m_showItemNumbers = show;
    RebuildFromFieldDefs();
}

void TxEditGrid::SetFieldUnits(int index, TUnitsType unitsType, double offset, double factor,
                               TFormatType formatType, int unitsValue, int unitsBase)
{
    TNumField* field = numField(index);
    if (!field) {
        report("Error setting units, field def ", index);
        return;
    }
    try {
        // The shown values go back to base units before the new unit is applied.
        for (int r = 0; r < RowCount(); ++r)
            for (int c = 0; c < ColCount(); ++c)
                if (CellField(c, r) == field) SetCells(c, r, GetCellValue(c, r).toString());
        field->UnitsType = unitsType;
        field->FormatType = formatType;
        field->UnitsBase = kv::ClampUnit(unitsType, unitsBase);
        field->UnitsValue = kv::ClampUnit(unitsType, unitsValue);
        field->Factor = unitsType == utNone ? factor : 1.0;
        field->Offset = unitsType == utNone ? offset : 0.0;
        ApplyFieldUnits(index);
    } catch (const EKvError&) {
        report("Error setting units, field def ", index);
    }
}

TUnitsType TxEditGrid::GetFieldUnitsType(int index) const
{
    if (!Field(index)) {
        report("Error getting units type, field def ", index);
        return utNone;
    }
    const TNumField* field = numField(index);
    return field ? field->UnitsType : utNone;
}

int TxEditGrid::GetFieldUnitsValue(int index) const
{
    if (!Field(index)) {
        report("Error getting units value, field def ", index);
        return 0;
    }
    const TNumField* field = numField(index);
    return field ? field->UnitsValue : 0;
}

void TxEditGrid::SetFieldUnitsValue(int index, int unit)
{
    TNumField* field = numField(index);
    if (!field) {
        report("Error setting units value, field def ", index);
        return;
    }
    try {
        field->UnitsValue = kv::ClampUnit(field->UnitsType, unit);
        ApplyFieldUnits(index);
    } catch (const EKvError&) {
        report("Error setting units value, field def ", index);
    }
}

void TxEditGrid::SetFieldEnabled(int index, bool enabled)
{
    TField* field = Field(index);
    if (!field) {
        report("Error setting enabled field def ", index);
        return;
    }
    field->Enabled = enabled;
    CellSelected(Col(), Row());
    viewport()->update();
}

double TxEditGrid::GetRangeLo(int index) const
{
    if (!Field(index)) {
        report("Error getting range lo, field def ", index);
        return 0;
    }
    const TNumField* field = numField(index);
    return field ? field->RangeLoDisplay() : 0;
}

double TxEditGrid::GetRangeHi(int index) const
{
    if (!Field(index)) {
        report("Error getting range hi, field def ", index);
        return 0;
    }
    const TNumField* field = numField(index);
    return field ? field->RangeHiDisplay() : 0;
}
