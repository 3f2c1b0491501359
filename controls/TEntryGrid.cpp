#include "controls/TEntryGrid.h"

#include "base/KvError.h"
#include "controls/Feedback.h"

#include <QMouseEvent>

TEntryGrid::TEntryGrid(QWidget* parent) : FieldGridBase(parent)
{
    SetFixedCols(0);
    SetFixedRows(1);
    SetColCount(3);
    SetRowCount(4);
    SetDefaultColWidth(60);
    SetColWidths(0, 90);
    SetColWidths(1, 60);
    SetColWidths(2, 50);
    SetDefaultRowHeight(16);
    SetScrollBars(ssNone);
    SetOptions(xgoFixedVertLine | xgoFixedHorzLine | xgoVertLine | xgoHorzLine | xgoRangeSelect |
               xgoColSizing | xgoEditing | xgoTabs);
    resize(206, 72);
}

TEntryGrid::~TEntryGrid() = default;

void TEntryGrid::report(const char* what, int row, bool errorBox) const
{
    kv::ShowControlMessage(QString::fromLatin1(what) + QString::number(row), errorBox);
}

TField* TEntryGrid::RowField(int row) const
{
    if (row < 0 || row >= static_cast<int>(m_fields.size())) return nullptr;
    return m_fields[row].get();
}

TNumField* TEntryGrid::numField(int row) const
{
    return dynamic_cast<TNumField*>(RowField(row));
}

TField* TEntryGrid::CellField(int col, int row) const
{
    if (col != 1 || row < FixedRows()) return nullptr;
    return RowField(row);
}

void TEntryGrid::SetLines(const QStringList& lines)
{
    HideEditor();
    HideHelpers();
    m_lines = lines;
    m_fields.clear();
    SetRowCount(std::max<int>(lines.size(), 2));
    for (int r = 0; r < RowCount(); ++r)
        for (int c = 0; c < ColCount(); ++c)
            SetCells(c, r, QString());
    m_fields.resize(lines.size());
    for (int r = 0; r < lines.size(); ++r)
        rebuildRow(r);
}

void TEntryGrid::rebuildRow(int row)
{
    const QStringList fields = kv::SplitFieldLine(m_lines.at(row), Delim());
    if (row == 0) {
        m_fields[0] = kv::PlainTextField();
    } else {
        try {
            m_fields[row] = kv::BuildField(fields);
        } catch (const EKvError&) {
            kv::ShowControlMessage(QStringLiteral("Error initialising ") + fields.value(0), true);
            m_fields[row] = kv::PlainTextField();
        }
    }
    for (int c = 0; c < ColCount(); ++c)
        SetCells(c, row, fields.value(c));
    if (row > 0) SetCells(1, row, m_fields[row]->StartingText());
}

void TEntryGrid::SetLine(int row, const QString& line)
{
    try {
        if (row < 0) throw EKvError("negative row");
        if (row >= static_cast<int>(m_fields.size())) {
            m_lines.append(line);
            m_fields.resize(m_lines.size());
            SetRowCount(std::max(row + 1, static_cast<int>(m_lines.size())));
            rebuildRow(m_lines.size() - 1);
        } else {
            m_lines[row] = line;
            rebuildRow(row);
        }
    } catch (const EKvError&) {
        report("Error adding/replacing line ", row, true);
    }
}

void TEntryGrid::applyRowUnits(int row)
{
    TNumField* field = numField(row);
    if (!field) throw EKvError("not a numeric row");
    const QVariant held = GetCellValue(1, row);
    if (field->UnitsType != utNone) {
        const QString label = field->ApplyUnits();
        if (ColCount() >= 3) {
            SetCells(2, row, label);
        } else {
            const QString name = Cells(0, row);
            const int comma = name.indexOf(QLatin1Char(','));
            if (comma >= 0) SetCells(0, row, name.left(comma + 1) + QLatin1Char(' ') + label);
        }
    } else {
        field->ApplyUnits();
    }
    SetCellValue(1, row, held);
}

void TEntryGrid::SetRowUnits(int row, TUnitsType unitsType, double offset, double factor,
                             TFormatType formatType, int unitsValue, int unitsBase)
{
    TNumField* field = numField(row);
    if (!field) {
        report("Error setting units, row ", row);
        return;
    }
    const QVariant held = GetCellValue(1, row);
    field->UnitsType = unitsType;
    field->FormatType = formatType;
    field->UnitsBase = kv::ClampUnit(unitsType, unitsBase);
    field->UnitsValue = kv::ClampUnit(unitsType, unitsValue);
    field->Factor = unitsType == utNone ? factor : 1.0;
    field->Offset = unitsType == utNone ? offset : 0.0;
    // The cell still shows base units when the row had no unit yet.
    SetCellValue(1, row, held);
    try {
        applyRowUnits(row);
    } catch (const EKvError&) {
        try {
            field->UnitsValue = 0;
            applyRowUnits(row);
        } catch (const EKvError&) {
            report("Error setting units, row ", row);
        }
    }
}
