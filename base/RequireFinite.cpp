#include "base/RequireFinite.h"

#include "base/KvError.h"

#include <cmath>
#include <string>

namespace kv {

double RequireFinite(double value, std::string_view what)
{
    if (!std::isfinite(value))
        throw ELimitError(std::string(what) + " is not a finite number and cannot be written");
    return value;
}

} // namespace kv
