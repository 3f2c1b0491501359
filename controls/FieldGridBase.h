#pragma once
// What the entry grid and the edit grid share: cells governed by field
// descriptors (format, range, units, small editor), the helper controls over
// the selected value cell (drop-down, spin and property-editor buttons, tick
// box, choice list) and the units click. Subclasses say which descriptor
// governs a cell; everything the user does here ends in OnDoSetData.
#include "controls/TField.h"
#include "controls/TxStringGrid.h"

#include <QPointer>

class QCheckBox;
class QListWidget;
class QToolButton;
class FieldGridBase;

/// Called on a click on the units of row or field `index` at `globalPos`.
using TUnitsCallback = std::function<void(FieldGridBase* grid, int index, const QPoint& globalPos)>;

class FieldGridBase : public TxStringGrid
{
    Q_OBJECT
public:
    explicit FieldGridBase(QWidget* parent = nullptr);
    ~FieldGridBase() override;

    QChar Delim() const { return m_delim; }
    void SetDelim(QChar delim) { m_delim = delim; }
    QColor ColorEditCol() const { return m_colorEditCol; }
    void SetColorEditCol(const QColor& color);
    QColor ColorEditMode() const { return m_colorEditMode; }
    void SetColorEditMode(const QColor& color) { m_colorEditMode = color; }
    QColor ColorEditModeText() const { return m_colorEditModeText; }
    void SetColorEditModeText(const QColor& color) { m_colorEditModeText = color; }
    void SetUnitsCallback(TUnitsCallback callback) { m_unitsCallback = std::move(callback); }
    /// The system's units callback: the unit picker at the mouse for a numeric field with a kind.
    static TUnitsCallback PickerUnitsCallback();

    /// A cell's value: base units for numbers, a choice index, a flag, or the text.
    QVariant GetCellValue(int col, int row) const;
    void SetCellValue(int col, int row, const QVariant& value);

    /// The numeric descriptor of row or field `index` with a quantity kind, or null.
    virtual TNumField* UnitsField(int index) const = 0;
    /// Sets the chosen unit of row or field `index` and shows its values in it.
    virtual void SetIndexUnitsValue(int index, int unit) = 0;

    // The helper controls, for owners that lay out around them and for tests.
    QToolButton* DropDownButton() const { return m_dropDown; }
    QToolButton* SpinUpButton() const { return m_spinUp; }
    QToolButton* SpinDownButton() const { return m_spinDown; }
    QToolButton* PropertyEditorButton() const { return m_propEd; }
    QCheckBox* TickBox() const { return m_tick; }
    QListWidget* ChoiceList() const { return m_choiceList; }

    void StepChoice(int delta);
    void Spin(bool up);
    void ToggleTick();
    void RunPropertyEditor();
    void ToggleChoiceList();

signals:
    void OnAfterRightClick(FieldGridBase* grid, int index);

protected:
    /// The descriptor governing a value cell, or null for names, units and headers.
    virtual TField* CellField(int col, int row) const = 0;
    /// Calls the units callback for `index`, then refreshes editor and values of that index.
    void UnitsClick(int index, const QPoint& globalPos);
    /// Reads and writes back every value governed by `index` after its unit changed.
    virtual void RefreshIndexValues(int index) = 0;
    /// Writes a new text chosen by the user into a cell and raises OnDoSetData.
    void StoreUserText(int col, int row, const QString& text);
    void HideHelpers();

    bool CanEditShow(int col, int row) const override;
    void PrepareEditor(TxInplaceEdit* editor, int col, int row) override;
    void CellSelected(int col, int row) override;
    void UpdateHelpers() override;
    QString DisplayText(int col, int row) const override;
    QColor CellBackground(int col, int row) const override;
    bool CellGreyed(int col, int row) const override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createHelpers();
    void storeChoiceFromList();
    TField* currentField() const;

    QChar m_delim = QLatin1Char(';');
    QColor m_colorEditCol;
    QColor m_colorEditMode;
    QColor m_colorEditModeText;
    TUnitsCallback m_unitsCallback;
    QToolButton* m_dropDown = nullptr;
    QToolButton* m_spinUp = nullptr;
    QToolButton* m_spinDown = nullptr;
    QToolButton* m_propEd = nullptr;
    QCheckBox* m_tick = nullptr;
    QListWidget* m_choiceList = nullptr;
    int m_helperCol = -1;
    int m_helperRow = -1;
};
