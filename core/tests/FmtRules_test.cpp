#include "core/FmtRules.h"

#include "base/KvError.h"
#include "base/PrintfFormat.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct NumbersCase
{
    const char* format;
    double a, b;
    const char* text;
};

TEST(FmtRules, FormatNumbersFillsEachConversion)
{
    const NumbersCase cases[] = {
        {"%0.3f", 1.23456, 0, "1.235"},
        {"%0.1f/%0.1f", 25, 17, "25.0/17.0"},
        {"%d", 2.5, 0, "2"},
        {"%d", 3.5, 0, "4"}, // halves to the even neighbour
        {"%5D", -7, 0, "   -7"},
        {"%0.4g", 101.325, 0, "101.3"},
        {"%8.2f", 3.14159, 0, "    3.14"},
        {"%s", 1.5, 0, "1.5"},
        {"%-5s|", 2, 0, "2    |"},
        {"100%% of %0.0f", 3, 0, "100% of 3"},
        {"%+06.1f", 2, 0, "+002.0"},
        {"%#.2f", 0.5, 0, "0.50"},
    };
    for (const NumbersCase& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(kv::FormatNumbers(c.format, {c.a, c.b}), c.text);
    }
    for (const char* bad : {"%0.1f/%0.1f/%0.1f", "%q", "%0.1"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(kv::FormatNumbers(bad, {1, 2}), EConvertError);
    }
}

TEST(FmtRules, FormatWidthIsCapped)
{
    // A width beyond an int (or of gigabytes) gives the capped width, neither an overflow nor a huge
    // string.
    const std::string shown = kv::FormatNumbers("%99999999999999.1f", {1});
    EXPECT_EQ(shown.size(), static_cast<std::size_t>(kv::kMaxFormatWidth));
    EXPECT_EQ(shown.substr(shown.size() - 3), "1.0");
    EXPECT_EQ(kv::FormatString("%2147483648s", "a").size(), static_cast<std::size_t>(kv::kMaxFormatWidth));
    EXPECT_EQ(kv::FormatNumbers("%0.9999999999f", {0.5}).size(), 2u + kv::kMaxFormatPrecision);
}

TEST(FmtRules, FormatStringTakesOnlyTextConversions)
{
    EXPECT_EQ(kv::FormatString("%s", "abc"), "abc");
    EXPECT_EQ(kv::FormatString("[%-5.2s]", "abcdef"), "[ab   ]");
    EXPECT_EQ(kv::FormatString("%S %%", "x"), "x %");
    EXPECT_THROW(kv::FormatString("%d", "x"), EConvertError);
}

TEST(FmtRules, KindsAndPairFormats)
{
    EXPECT_EQ(kv::EditKindOf("%s"), kv::EditKind::Text);
    EXPECT_EQ(kv::EditKindOf("%0.1f/%0.1f"), kv::EditKind::Pair);
    EXPECT_EQ(kv::EditKindOf("%d"), kv::EditKind::Integer);
    EXPECT_EQ(kv::EditKindOf("%0.3g"), kv::EditKind::Real);
    EXPECT_EQ(kv::EditKindOf("none"), kv::EditKind::Other);
    EXPECT_EQ(kv::PairHead("%0.1f/%0.2f"), "%0.1f");
    EXPECT_EQ(kv::DoublePairFormat("%0.1f"), "%0.1f/%0.1f");
    EXPECT_EQ(kv::DoublePairFormat("%0.1f/%0.2f"), "%0.1f/%0.2f");
    EXPECT_EQ(kv::FormatForKind(ft_Auto, "%d", 4, 2.5), "2");
    EXPECT_EQ(kv::FormatReal(ft_Fixed, "%0.1f", 4, 123.456), "123.5");
    EXPECT_EQ(kv::FormatReal(ft_AutoOverride, "%0.1f", 4, 123.456), "123.5");
}

struct RangeCase
{
    double x, lo, hi;
    bool inRange;
    double after;
};

TEST(FmtRules, CheckRangeAllowsHalfAPercentAndClampsBeyond)
{
    const RangeCase cases[] = {
        {5, 0, 10, true, 5},           {10.04, 0, 10, true, 10.04},  {11, 0, 10, false, 10},
        {-1, 0, 10, false, 0},         {99.6, 100, 200, true, 99.6}, {99, 100, 200, false, 100},
        {1e9, 5, 5.000001, true, 1e9}, {-7, 0, 0, true, -7},
    };
    for (const RangeCase& c : cases) {
        SCOPED_TRACE(c.x);
        double x = c.x;
        EXPECT_EQ(kv::CheckRange(x, c.lo, c.hi), c.inRange);
        EXPECT_EQ(x, c.after);
    }
}

} // namespace
