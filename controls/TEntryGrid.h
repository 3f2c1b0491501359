#pragma once
// The entry grid: a property sheet whose rows are named values defined by
// text lines "name; format; unit; editor; low; high; step" (line 0 is the
// header). Column 0 shows the name, column 1 the value, column 2 the unit.
#include "controls/FieldGridBase.h"

#include <vector>

class TEntryGrid : public FieldGridBase
{
    Q_OBJECT
public:
    explicit TEntryGrid(QWidget* parent = nullptr);
    ~TEntryGrid() override;

    QStringList Lines() const { return m_lines; }
    /// Replaces all lines and rebuilds every row; no lines gives 2 rows.
    void SetLines(const QStringList& lines);
    void SetLinesFrom(const QStringList& texts) { SetLines(texts); }
    /// Replaces line `row`, or appends the line when `row` is past the last one.
    void SetLine(int row, const QString& line);

    void SetRowUnits(int row, TUnitsType unitsType, double offset, double factor, TFormatType formatType,
                     int unitsValue, int unitsBase);
    void SetRowUnitsValue(int row, int index);
    int GetRowUnitsValue(int row) const;
    bool RowHasUnits(int row) const;
    void SetRowSigDigs(int row, int digits);
    void SetRowPropertyEditor(int row, TPropertyEditorFunc callback, void* context);
    void SetRowEnumStrings(int row, const QStringList& texts);
    QStringList GetRowEnumStrings(int row) const;
    void SetRowEnabled(int row, bool enabled);
    bool GetRowEnabled(int row) const;
    QString GetRowFormat(int row) const;
    /// The bounds of a numeric row in the shown unit (0 for other rows).
    double GetRangeLo(int row) const;
    double GetRangeHi(int row) const;
    /// Which column's click opens the units list (default 2).
    void SetUnitsColumn(int col) { m_unitsColumn = col; }
    int UnitsColumn() const { return m_unitsColumn; }

    /// The descriptor of a row (null past the last line).
    TField* RowField(int row) const;

    TNumField* UnitsField(int index) const override;
    void SetIndexUnitsValue(int index, int unit) override { SetRowUnitsValue(index, unit); }

protected:
    TField* CellField(int col, int row) const override;
    void RefreshIndexValues(int index) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void rebuildRow(int row);
    /// Applies a numeric row's units, keeping its value; throws on failure.
    void applyRowUnits(int row);
    TNumField* numField(int row) const;
    void report(const char* what, int row, bool errorBox = false) const;

    QStringList m_lines;
    std::vector<std::unique_ptr<TField>> m_fields;
    int m_unitsColumn = 2;
};
