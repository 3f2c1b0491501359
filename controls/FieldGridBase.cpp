#include "controls/FieldGridBase.h"

#include "base/KvError.h"
#include "controls/Feedback.h"
#include "controls/TUnitsForm.h"
#include "controls/TxInplaceEdit.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QListWidget>
#include <QToolButton>

FieldGridBase::FieldGridBase(QWidget* parent) : TxStringGrid(parent)
{
    m_colorEditCol = palette().color(QPalette::Base);
    m_colorEditMode = palette().color(QPalette::Base);
    m_colorEditModeText = palette().color(QPalette::Text);
    createHelpers();
}

FieldGridBase::~FieldGridBase()
{
    DetachEditor();
    delete m_choiceList; // a top-level pop-up, not a child
}

void FieldGridBase::SetColorEditCol(const QColor& color)
{
    m_colorEditCol = color;
    viewport()->update();
}

TUnitsCallback FieldGridBase::PickerUnitsCallback()
{
    return [](FieldGridBase* grid, int index, const QPoint& globalPos) {
        TNumField* field = grid->UnitsField(index);
        if (!field) return;
        const int chosen = TUnitsForm::Execute(field->UnitsType, field->UnitsValue, globalPos);
        grid->SetIndexUnitsValue(index, chosen);
    };
}

QVariant FieldGridBase::GetCellValue(int col, int row) const
{
    const QString text = Cells(col, row);
    const TField* field = CellField(col, row);
    if (!field) return text;
    return field->ValueOf(text);
}

void FieldGridBase::SetCellValue(int col, int row, const QVariant& value)
{
    const TField* field = CellField(col, row);
    if (!field) {
        SetCells(col, row, value.toString());
        return;
    }
    try {
        SetCells(col, row, field->TextOf(value));
    } catch (const EKvError&) {
        // The cell keeps what it showed: nothing was formatted.
    }
}

void FieldGridBase::StoreUserText(int col, int row, const QString& text)
{
    SetCells(col, row, text);
    emit OnDoSetData(this, col, row);
}

TField* FieldGridBase::currentField() const
{
    return CellField(Col(), Row());
}

bool FieldGridBase::CanEditShow(int col, int row) const
{
    const TField* field = CellField(col, row);
    if (!field || !field->Enabled || field->EditorKind == feChoice || field->EditorKind == feTickBox)
        return false;
    return TxStringGrid::CanEditShow(col, row);
}

void FieldGridBase::PrepareEditor(TxInplaceEdit* editor, int col, int row)
{
    const TField* field = CellField(col, row);
    TxStringGrid::PrepareEditor(editor, col, row);
    if (!field) return;
    editor->SetFormatStr(field->Format.isEmpty() ? QStringLiteral("%S") : field->Format);
    if (const auto* num = dynamic_cast<const TNumField*>(field)) {
        editor->SetFormatType(num->FormatType);
        editor->SetSigDigs(num->SigDigs);
        // The editor has no units: its range is the row's bounds in the shown unit.
        editor->SetRangeLo(num->RangeLoDisplay());
        editor->SetRangeHi(num->RangeHiDisplay());
    }
    QPalette pal = editor->palette();
    pal.setColor(QPalette::Base, m_colorEditMode);
    pal.setColor(QPalette::Text, m_colorEditModeText);
    editor->setPalette(pal);
}

QString FieldGridBase::DisplayText(int col, int row) const
{
    const TField* field = CellField(col, row);
    const QString text = Cells(col, row);
    return field ? field->DisplayOf(text) : text;
}

QColor FieldGridBase::CellBackground(int col, int row) const
{
    return CellField(col, row) ? m_colorEditCol : TxStringGrid::CellBackground(col, row);
}

bool FieldGridBase::CellGreyed(int col, int row) const
{
    const TField* field = CellField(col, row);
    return field && !field->Enabled;
}

void FieldGridBase::StepChoice(int delta)
{
    auto* field = dynamic_cast<TEnumField*>(currentField());
    if (!field || !field->Enabled || field->Strings.isEmpty()) return;
    const int count = field->Strings.size();
    const int at = field->ValueOf(Cells(Col(), Row())).toInt();
    const int next = ((at < 0 ? (delta > 0 ? -1 : 0) : at) + delta + count) % count;
    StoreUserText(Col(), Row(), field->Strings.at(next));
}

void FieldGridBase::Spin(bool up)
{
    auto* field = dynamic_cast<TNumField*>(currentField());
    if (!field || !field->Enabled) return;
    HideEditor(); // a value being typed is taken over first
    bool ok = false;
    const double base = GetCellValue(Col(), Row()).toDouble(&ok);
    double next = 0;
    if (!ok || !field->SpinStep(base, up, next)) return;
    SetCellValue(Col(), Row(), next);
    emit OnDoSetData(this, Col(), Row());
}

void FieldGridBase::ToggleTick()
{
    auto* field = dynamic_cast<TBoolField*>(currentField());
    if (!field || !field->Enabled) return;
    const bool ticked = !field->ValueOf(Cells(Col(), Row())).toBool();
    StoreUserText(Col(), Row(), field->TextOf(ticked));
    m_tick->setChecked(ticked);
}

void FieldGridBase::RunPropertyEditor()
{
    TField* field = currentField();
    if (!field || !field->Enabled || !field->PropertyEditor) return;
    HideEditor();
    const int col = Col();
    const int row = Row();
    QVariant value = GetCellValue(col, row);
    const int answer = field->PropertyEditor(value, field->Context);
    if (answer == 1) {
        SetCellValue(col, row, value);
        emit OnDoSetData(this, col, row);
        setFocus(Qt::OtherFocusReason);
    } else if (answer == 2) {
        setFocus(Qt::OtherFocusReason);
    }
}

void FieldGridBase::UnitsClick(int index, const QPoint& globalPos)
{
    if (!m_unitsCallback) return;
    HideEditor();
    m_unitsCallback(this, index, globalPos);
    if (EditorMode()) PrepareEditor(InplaceEditor(), Col(), Row());
    emit OnAfterRightClick(this, index);
    RefreshIndexValues(index);
    viewport()->update();
}

void FieldGridBase::keyPressEvent(QKeyEvent* event)
{
    const TField* field = currentField();
    if (!EditorMode() && field && field->EditorKind == feChoice &&
        (event->key() == Qt::Key_Right || event->key() == Qt::Key_Left)) {
        StepChoice(event->key() == Qt::Key_Right ? 1 : -1);
        return;
    }
    if (!EditorMode() && field && field->EditorKind == feTickBox && event->key() == Qt::Key_Space) {
        ToggleTick();
        return;
    }
    TxStringGrid::keyPressEvent(event);
}

void FieldGridBase::mouseDoubleClickEvent(QMouseEvent* event)
{
    const TField* field = currentField();
    if (field && field->EditorKind == feChoice) {
        StepChoice(1);
        return;
    }
    TxStringGrid::mouseDoubleClickEvent(event);
}
