#pragma once
// A formatted edit together with its units label, as the tool windows lay them out.
#include "core/Units.h"

class QWidget;
class TFmtEdit;

namespace kv {

/// A right-aligned formatted edit named `name`, of unit kind `kind`, with `format` and the range
/// lo..hi in base units, and its units label "<name>Units"; `parent` owns both.
TFmtEdit* NewUnitsEdit(QWidget* parent, const char* name, TUnitsType kind, const char* format, double lo,
                       double hi);

} // namespace kv
