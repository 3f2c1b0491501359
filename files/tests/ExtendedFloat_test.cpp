#include "files/ExtendedFloat.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>

namespace {

kv::TExtended80 bytesOf(std::initializer_list<int> b)
{
    kv::TExtended80 out{};
    int i = 0;
    for (int v : b)
        out[i++] = static_cast<std::uint8_t>(v);
    return out;
}

struct PatternCase
{
    double value;
    kv::TExtended80 bytes;
};

// Byte images of the 80-bit format: mantissa (8 bytes, explicit integer bit),
// then sign and exponent biased by 16383, little-endian.
const PatternCase kPatterns[] = {
    {1.0, bytesOf({0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F})},
    {-2.0, bytesOf({0, 0, 0, 0, 0, 0, 0, 0x80, 0x00, 0xC0})},
    {0.0, bytesOf({0, 0, 0, 0, 0, 0, 0, 0, 0, 0})},
    {-0.0, bytesOf({0, 0, 0, 0, 0, 0, 0, 0, 0, 0x80})},
    {0.1, bytesOf({0x00, 0xD0, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xFB, 0x3F})},
    {101.325, bytesOf({0x00, 0x68, 0x66, 0x66, 0x66, 0x66, 0xA6, 0xCA, 0x05, 0x40})},
    {5e-324, bytesOf({0, 0, 0, 0, 0, 0, 0, 0x80, 0xCD, 0x3B})},
};

TEST(ExtendedFloat, KnownBytePatterns)
{
    for (const auto& c : kPatterns) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(kv::EncodeExtended(c.value), c.bytes);
        const double back = kv::DecodeExtended(c.bytes.data());
        EXPECT_EQ(std::bit_cast<std::uint64_t>(back), std::bit_cast<std::uint64_t>(c.value));
    }
}

TEST(ExtendedFloat, EveryKindOfDoubleRoundTripsExactly)
{
    std::vector<double> values = {std::numeric_limits<double>::max(),
                                  std::numeric_limits<double>::min(),
                                  std::numeric_limits<double>::denorm_min(),
                                  std::nextafter(std::numeric_limits<double>::min(), 0.0),
                                  -273.15,
                                  1.0 / 3.0,
                                  6.02214076e23,
                                  1e-300};
    std::mt19937_64 rng(42);
    for (int i = 0; i < 20000; ++i) {
        const double d = std::bit_cast<double>(rng());
        if (std::isfinite(d)) values.push_back(d);
    }
    for (double v : values) {
        const auto ext = kv::EncodeExtended(v);
        const double back = kv::DecodeExtended(ext.data());
        ASSERT_EQ(std::bit_cast<std::uint64_t>(back), std::bit_cast<std::uint64_t>(v)) << v;
    }
}

TEST(ExtendedFloat, WiderValuesRoundToNearestEven)
{
    // 0.1 as the Windows program computes it in extended precision: the
    // mantissa 0xCCCCCCCCCCCCCCCD rounds up to the double 0.1.
    auto tenth = bytesOf({0xCD, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xFB, 0x3F});
    EXPECT_EQ(kv::DecodeExtended(tenth.data()), 0.1);
    // 1 + 2^-53 exactly: a tie, rounds to even (1.0); 1 + 3*2^-54... rounds up.
    auto tie = bytesOf({0x00, 0x04, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F});
    EXPECT_EQ(kv::DecodeExtended(tie.data()), 1.0);
    auto aboveTie = bytesOf({0x01, 0x04, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F});
    EXPECT_EQ(kv::DecodeExtended(aboveTie.data()), std::nextafter(1.0, 2.0));
    auto oddTie = bytesOf({0x00, 0x0C, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F});
    EXPECT_EQ(kv::DecodeExtended(oddTie.data()), 1.0 + 2 * std::ldexp(1.0, -52));
}

TEST(ExtendedFloat, OutOfDoubleRange)
{
    // 2^16000 is beyond the double range; 2^-16000 and extended subnormals are below it.
    auto huge = kv::EncodeExtended(1.0);
    huge[8] = static_cast<std::uint8_t>((16383 + 16000) & 0xFF);
    huge[9] = static_cast<std::uint8_t>((16383 + 16000) >> 8);
    EXPECT_TRUE(std::isinf(kv::DecodeExtended(huge.data())));
    auto tiny = kv::EncodeExtended(1.0);
    tiny[8] = static_cast<std::uint8_t>((16383 - 16000) & 0xFF);
    tiny[9] = static_cast<std::uint8_t>((16383 - 16000) >> 8);
    EXPECT_EQ(kv::DecodeExtended(tiny.data()), 0.0);
    auto inf = bytesOf({0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x7F});
    EXPECT_EQ(kv::DecodeExtended(inf.data()), std::numeric_limits<double>::infinity());
    auto nan = bytesOf({0, 0, 0, 0, 0, 0, 0, 0xC0, 0xFF, 0x7F});
    EXPECT_TRUE(std::isnan(kv::DecodeExtended(nan.data())));
    // Just above the largest double, rounding carries into infinity.
    auto over = bytesOf({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0x43});
    EXPECT_TRUE(std::isinf(kv::DecodeExtended(over.data())));
}

TEST(ExtendedFloat, UnnormalMantissaIsNormalised)
{
    // Integer bit clear with a normal exponent: 0.5 * 2^1 = 1.0.
    auto unnormal = bytesOf({0, 0, 0, 0, 0, 0, 0, 0x40, 0x00, 0x40});
    EXPECT_EQ(kv::DecodeExtended(unnormal.data()), 1.0);
}

} // namespace
