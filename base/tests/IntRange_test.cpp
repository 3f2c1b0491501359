#include "base/IntRange.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

TEST(IntRange, FitsInteger)
{
    constexpr double inf = std::numeric_limits<double>::infinity();
    constexpr double two63 = 9223372036854775808.0;
    const struct
    {
        double x;
        bool asInt;
        bool asLongLong;
    } cases[] = {
        {0, true, true},
        {-0.9, true, true},
        {2147483647.0, true, true},
        {2147483647.9, true, true}, // truncates to INT_MAX
        {2147483648.0, false, true},
        {-2147483648.0, true, true},
        {-2147483648.9, true, true}, // truncates to INT_MIN
        {-2147483649.0, false, true},
        {9.2e18, false, true},
        {two63, false, false},
        {std::nextafter(two63, 0.0), false, true},
        {-two63, false, false}, // the half-open lower bound of 64-bit types
        {-std::nextafter(two63, 0.0), false, true},
        {1e300, false, false},
        {inf, false, false},
        {-inf, false, false},
        {std::nan(""), false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(kv::FitsInteger<int>(c.x), c.asInt);
        EXPECT_EQ(kv::FitsInteger<long long>(c.x), c.asLongLong);
        if (c.asLongLong) {
            EXPECT_EQ(static_cast<long long>(c.x), std::trunc(c.x));
        }
    }
    EXPECT_TRUE(kv::FitsInteger<std::uint8_t>(255.5));
    EXPECT_FALSE(kv::FitsInteger<std::uint8_t>(256));
    EXPECT_TRUE(kv::FitsInteger<std::uint8_t>(-0.5));
    EXPECT_FALSE(kv::FitsInteger<std::uint8_t>(-1));
}

} // namespace
