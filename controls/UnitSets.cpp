#include "controls/UnitSets.h"

#include "controls/TFmtEdit.h"

#include <QWidget>

namespace kv {

namespace {

/// The edits of a window that carry units: the grids' in-place editors are formatted
/// edits too, but carry no units of their own; proportions keep theirs in either set.
QList<TxCustomEdit*> unitEdits(QWidget* form)
{
    QList<TxCustomEdit*> edits;
    for (TFmtEdit* e : form->findChildren<TFmtEdit*>())
        if (e->UnitsType() != utProportion) edits.append(e);
    for (TxFEdit* e : form->findChildren<TxFEdit*>())
        if (e->UnitsType() != utProportion) edits.append(e);
    return edits;
}

int setUnit(TUnitsType kind, int current, bool metric)
{
    return metric ? kv::MetricUnit(kind, current) : kv::ImperialUnit(kind, current);
}

} // namespace

void ApplyUnitSet(QWidget* form, bool metric)
{
    if (!form) return;
    for (TxCustomEdit* edit : unitEdits(form))
        edit->SetUnitsValue(setUnit(edit->UnitsType(), edit->UnitsValue(), metric));
}

bool InUnitSet(QWidget* form, bool metric)
{
    if (!form) return false;
    for (const TxCustomEdit* edit : unitEdits(form)) {
        // Watts among kilowatts are still metric: only the other set's own unit counts against.
        const int unit = edit->UnitsValue();
        const int other = setUnit(edit->UnitsType(), unit, !metric);
        if (unit == other && other != setUnit(edit->UnitsType(), unit, metric)) return false;
    }
    return true;
}

} // namespace kv
