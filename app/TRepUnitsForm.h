#pragma once
// The units used on reports: the units dialog showing only the fifteen kinds
// that the reports print, some of them under names that say where they are
// used ("Duty - large"). Its choices live in the program's own registry key,
// section "RepUnitsForm"; the reports take their units from Units().
#include "controls/TSetUnitsForm.h"

class TRepUnitsForm : public TSetUnitsForm
{
    Q_OBJECT
public:
    /// `store` defaults to the program's own registry key; tests pass their own.
    explicit TRepUnitsForm(QWidget* parent = nullptr, TRegistry* store = nullptr);

    bool ShowsKind(TUnitsType kind) const override;
    /// Every kind but the proportion to its metric (false) or imperial (true) unit.
    void SetUnitSet(bool imperial);
};
