#include "files/ExtendedFloat.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

namespace kv {

namespace {

constexpr int kExtBias = 16383;
constexpr int kDoubleBias = 1023;
constexpr std::uint64_t kTopBit = std::uint64_t{1} << 63;

TExtended80 pack(bool negative, unsigned exponent, std::uint64_t mantissa)
{
    TExtended80 out{};
    for (int i = 0; i < 8; ++i)
        out[i] = static_cast<std::uint8_t>(mantissa >> (8 * i));
    unsigned se = (exponent & 0x7FFFu) | (negative ? 0x8000u : 0u);
    out[8] = static_cast<std::uint8_t>(se & 0xFF);
    out[9] = static_cast<std::uint8_t>(se >> 8);
    return out;
}

} // namespace

TExtended80 EncodeExtended(double value)
{
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
    const bool negative = (bits >> 63) != 0;
    const unsigned biased = static_cast<unsigned>((bits >> 52) & 0x7FF);
    std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);

    if (biased == 0x7FF) // infinity keeps a bare integer bit, NaN a quiet bit as well
        return pack(negative, 0x7FFF, fraction == 0 ? kTopBit : (kTopBit | (kTopBit >> 1)));
    if (biased == 0 && fraction == 0) return pack(negative, 0, 0);

    int exponent = 0;
    std::uint64_t mantissa = 0;
    if (biased == 0) { // subnormal double: normalise, the extended range holds it
        int shift = std::countl_zero(fraction);
        mantissa = fraction << shift;
        // The value is fraction * 2^-1074; with the top bit at 63 after the
        // shift, its unbiased exponent is 63 - shift - 1074.
        exponent = 63 - shift - 1074;
    } else {
        mantissa = kTopBit | (fraction << 11);
        exponent = static_cast<int>(biased) - kDoubleBias;
    }
    return pack(negative, static_cast<unsigned>(exponent + kExtBias), mantissa);
}

double DecodeExtended(const std::uint8_t* bytes)
{
    std::uint64_t mantissa = 0;
    for (int i = 7; i >= 0; --i)
        mantissa = (mantissa << 8) | bytes[i];
    const unsigned se = bytes[8] | (static_cast<unsigned>(bytes[9]) << 8);
    const bool negative = (se & 0x8000u) != 0;
    const int biased = static_cast<int>(se & 0x7FFFu);
    const double sign = negative ? -1.0 : 1.0;

    if (biased == 0x7FFF) {
        if ((mantissa & ~kTopBit) == 0) return sign * std::numeric_limits<double>::infinity();
        return std::numeric_limits<double>::quiet_NaN();
    }
    if (mantissa == 0) return sign * 0.0;

    // value = mantissa * 2^e; an exponent field of 0 (extended subnormal) scales
    // like a field of 1. Normalising also copes with "unnormal" encodings.
    int e = (biased == 0 ? 1 : biased) - kExtBias - 63;
    const int shift = std::countl_zero(mantissa);
    mantissa <<= shift;
    e -= shift;
    const int unbiased = e + 63; // exponent of the leading bit
    if (unbiased > kDoubleBias) return sign * std::numeric_limits<double>::infinity();

    int keep = 53;
    if (unbiased < 1 - kDoubleBias) keep = 53 - (1 - kDoubleBias - unbiased);
    if (keep < 0) return sign * 0.0;
    const int drop = 64 - keep; // 11 ... 64
    std::uint64_t q = 0;
    std::uint64_t rest = 0;
    std::uint64_t half = 0;
    if (drop == 64) {
        rest = mantissa;
        half = kTopBit;
    } else {
        q = mantissa >> drop;
        rest = mantissa & ((std::uint64_t{1} << drop) - 1);
        half = std::uint64_t{1} << (drop - 1);
    }
    if (rest > half || (rest == half && (q & 1) != 0)) ++q;
    // q has at most 54 bits (a carry out of 53), so the conversion and the
    // scaling are exact; only the carry at the very top can overflow to infinity.
    return sign * std::ldexp(static_cast<double>(q), e + drop);
}

} // namespace kv
