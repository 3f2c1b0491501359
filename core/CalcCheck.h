#pragma once
// Guards of the load calculation. Floating point gives infinity or NaN where
// a division by zero or an invalid operation happens; the calculation turns
// them into an EMathError so no such value reaches a load, a file or a display.
#include "base/KvError.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace kv {

/// `value` when finite; otherwise throws EMathError naming `what`.
inline double CheckedValue(double value, const char* what)
{
    if (!std::isfinite(value))
        throw EMathError(std::string("Arithmetic error in ") + what +
                         ": division by zero or invalid floating point operation");
    return value;
}

/// `value` truncated towards zero to a 32-bit integer; throws EMathError
/// naming `what` when it is not finite or does not fit.
inline std::int32_t CheckedTrunc(double value, const char* what)
{
    CheckedValue(value, what);
    const double t = std::trunc(value);
    if (t < std::numeric_limits<std::int32_t>::min() || t > std::numeric_limits<std::int32_t>::max())
        throw EMathError(std::string("Arithmetic error in ") + what + ": value out of range");
    return static_cast<std::int32_t>(t);
}

/// Loads whose magnitude is below 1 W count as none, kW.
inline double ZeroRule(double load)
{
    return std::fabs(load) < 0.001 ? 0.0 : load;
}

} // namespace kv
