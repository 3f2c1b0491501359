#pragma once
// Switching a whole window between the metric and the imperial unit set.
class QWidget;

namespace kv {

/// Sets every formatted edit on `form` to the metric (or imperial) default unit of its kind,
/// keeping each value; edits of proportions keep the unit they have.
void ApplyUnitSet(QWidget* form, bool metric);

/// Whether no formatted edit on `form` shows the default unit of the other set (where the
/// two sets differ): the window is in the metric (or imperial) set, as a menu ticks it.
bool InUnitSet(QWidget* form, bool metric);

} // namespace kv
