#include "controls/UnitSets.h"

#include "controls/TFmtEdit.h"

#include <QWidget>

namespace kv {

void ApplyUnitSet(QWidget* form, bool metric)
{
    if (!form) return;
    // The grids' in-place editors are formatted edits too, but carry no units of their own.
    QList<TxCustomEdit*> edits;
    for (TFmtEdit* e : form->findChildren<TFmtEdit*>())
        edits.append(e);
    for (TxFEdit* e : form->findChildren<TxFEdit*>())
        edits.append(e);
    for (TxCustomEdit* edit : edits) {
        const TUnitsType kind = edit->UnitsType();
        if (kind == utProportion) continue;
        edit->SetUnitsValue(metric ? MetricUnit(kind, edit->UnitsValue())
                                   : ImperialUnit(kind, edit->UnitsValue()));
    }
}

} // namespace kv
