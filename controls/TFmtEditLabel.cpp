#include "controls/TFmtEditLabel.h"

#include "controls/TUnitsForm.h"
#include "controls/TxCustomEdit.h"

#include <QCursor>
#include <QMouseEvent>

TFmtEditLabel::TFmtEditLabel(QWidget* parent) : QLabel(parent)
{
    setCursor(Qt::PointingHandCursor);
    setToolTip(tr("Click to change the units"));
}

// The edits hold the label through a guarded pointer, so destroying the
// label unbinds them without touching their formats.
TFmtEditLabel::~TFmtEditLabel() = default;

void TFmtEditLabel::Bind(TxCustomEdit* edit)
{
    if (edit && !Edits().contains(edit)) m_edits.append(edit);
}

void TFmtEditLabel::Unbind(TxCustomEdit* edit)
{
    m_edits.removeAll(QPointer<TxCustomEdit>(edit));
}

QList<TxCustomEdit*> TFmtEditLabel::Edits() const
{
    QList<TxCustomEdit*> out;
    for (const auto& e : m_edits)
        if (e) out.append(e.data());
    return out;
}

void TFmtEditLabel::ApplyUnitChoice(int index)
{
    const auto edits = Edits();
    for (TxCustomEdit* edit : edits) {
        edit->SetUnitsValue(index);
        emit edit->OnUnitsEdited(edit);
    }
}

void TFmtEditLabel::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) return;
    const auto edits = Edits();
    if (!edits.isEmpty()) {
        TxCustomEdit* first = edits.first();
        const int chosen =
            TUnitsForm::Execute(first->UnitsType(), first->UnitsValue(), QCursor::pos() + QPoint(5, 5));
        ApplyUnitChoice(chosen);
    }
    emit OnClick(this);
}
