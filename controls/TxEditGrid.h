#pragma once
// The edit grid: a list of items that all have the same fields, each field
// defined by a line with the entry grid's syntax. How fields and items map
// onto columns and rows is left to a concrete layout (TxColGrid).
#include "controls/FieldGridBase.h"

#include <vector>

class TxEditGrid : public FieldGridBase
{
    Q_OBJECT
public:
    explicit TxEditGrid(QWidget* parent = nullptr);
    ~TxEditGrid() override;

    QStringList FieldDefs() const { return m_fieldDefs; }
    /// Replaces all definitions and rebuilds.
    void SetFieldDefs(const QStringList& defs);
    void SetFieldDefsFrom(const QStringList& texts) { SetFieldDefs(texts); }
    /// Replaces one definition and its descriptor.
    virtual void SetFieldDef(int index, const QString& line);
    bool ShowItemNumbers() const { return m_showItemNumbers; }
    void SetShowItemNumbers(bool show);

    void SetFieldUnits(int index, TUnitsType unitsType, double offset, double factor, TFormatType formatType,
                       int unitsValue, int unitsBase);
    TUnitsType GetFieldUnitsType(int index) const;
    int GetFieldUnitsValue(int index) const;
    void SetFieldUnitsValue(int index, int unit);
    void SetFieldEnabled(int index, bool enabled);
    /// The bounds of a numeric field in the shown unit.
    double GetRangeLo(int index) const;
    double GetRangeHi(int index) const;

    /// The descriptor of a field (null past the last definition).
    TField* Field(int index) const;
    int FieldCount() const { return static_cast<int>(m_fields.size()); }
    /// "name,unit" when the definition names a unit, else the name.
    QString FieldCaption(int index) const { return m_captions.value(index); }

    TNumField* UnitsField(int index) const override;
    void SetIndexUnitsValue(int index, int unit) override { SetFieldUnitsValue(index, unit); }

    // The layout: how fields and items sit in columns and rows.
    virtual int CurrentFieldIndex() const = 0;
    virtual int CurrentItemIndex() const = 0;
    virtual int FieldIndexOfCol(int col) const = 0;
    virtual bool IsItemCell(int col, int row) const = 0;
    virtual void ShowFieldValues(int index) = 0;
    virtual void RebuildFromFieldDefs() = 0;
    virtual void ApplyFieldUnits(int index) = 0;
    virtual bool IsChoiceCell(int col, int row) const = 0;
    virtual bool IsDataCell(int col, int row) const = 0;
    virtual bool IsEditableCell(int col, int row) const = 0;

protected:
    TField* CellField(int col, int row) const override;
    void RefreshIndexValues(int index) override { ShowFieldValues(index); }
    /// Builds descriptor `index` from its line; failures become "%S" text fields with a message.
    void buildField(int index);
    void report(const char* what, int index, bool errorBox = false) const;
    TNumField* numField(int index) const { return dynamic_cast<TNumField*>(Field(index)); }

private:
    QStringList m_fieldDefs;
    std::vector<std::unique_ptr<TField>> m_fields;
    QStringList m_captions;
    bool m_showItemNumbers = false;
};
