#pragma once
// The 80-bit extended precision float of the binary project file: a 64-bit
// mantissa with an explicit integer bit, a 15-bit exponent biased by 16383
// and a sign bit, stored little-endian in 10 bytes. Converted with integer
// arithmetic so the result does not depend on what `long double` is on the
// compiler at hand.
#include <array>
#include <cstdint>

namespace kv {

using TExtended80 = std::array<std::uint8_t, 10>;

/// Exact: every double has an extended form. Infinities and NaN keep their class.
TExtended80 EncodeExtended(double value);

/// Rounds to the nearest double (ties to even), including into the subnormal
/// range. Infinity, NaN and values beyond the double range come back as
/// infinity or NaN; callers that take untrusted data test with std::isfinite.
double DecodeExtended(const std::uint8_t* bytes);

} // namespace kv
