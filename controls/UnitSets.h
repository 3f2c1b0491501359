#pragma once
// Switching a whole window between the metric and the imperial unit set.
class QWidget;

namespace kv {

/// Sets every formatted edit on `form` to the metric (or imperial) default unit of its kind,
/// keeping each value; edits of proportions keep the unit they have.
void ApplyUnitSet(QWidget* form, bool metric);

/// Whether every formatted edit on `form` (but those of proportions) shows the metric (or
/// imperial) default unit of its kind: the set the window is in, as a menu ticks it.
bool InUnitSet(QWidget* form, bool metric);

} // namespace kv
