#pragma once
// Range checks before a double becomes an integer: converting a double whose
// integral part does not fit the integer type is undefined behaviour, so every
// number from a user or a file is checked here first.
#include <limits>
#include <type_traits>

namespace kv {

/// True when `x` is finite and static_cast<Int>(x) is defined (its integral part fits Int).
/// For 64-bit types the lowest value itself (-2^63) is refused, a half-open bound that
/// keeps the test exact in double arithmetic.
template <class Int> constexpr bool FitsInteger(double x)
{
    static_assert(std::is_integral_v<Int>);
    // Both bounds are powers of two (or one off them for the 32-bit types), so exact as doubles.
    constexpr double below = static_cast<double>(std::numeric_limits<Int>::min()) - 1.0;
    constexpr double above = static_cast<double>(std::numeric_limits<Int>::max()) + 1.0;
    return x > below && x < above; // false for NaN
}

} // namespace kv
