#pragma once
// The guard every file writer puts in front of a number: a file never holds an infinity or a NaN,
// since no reader would take it back.
#include <string_view>

namespace kv {

/// `value` itself when it is finite; otherwise throws ELimitError "<what> is not a finite number
/// and cannot be written" (`what` names the value: "Plant duty", "A date").
double RequireFinite(double value, std::string_view what);

} // namespace kv
