#include "base/KvError.h"
#include "base/NumText.h"
#include "testsupport/CommaLocale.h"

#include <gtest/gtest.h>

using kv::test::CommaLocale;

namespace {

struct FixedCase
{
    double value;
    int decimals;
    const char* text;
};

// Half-way cases: printf rounds the exact binary value, so 0.125 (exact) rounds to
// even-or-away per to_chars' exact decimal, while 2.675 is really 2.67499999...
const FixedCase kFixed[] = {
    {0.0, 2, "0.00"},     {1.5, 0, "2"},       {2.5, 0, "2"},
    {2.675, 2, "2.67"},   {-0.001, 2, "0.00"}, {1234.5678, 1, "1234.6"},
    {-17.25, 1, "-17.2"}, {1e-7, 3, "0.000"},  {101.325, 3, "101.325"},
    {-40.0, 1, "-40.0"},  {0.125, 2, "0.12"},  {0.375, 2, "0.38"},
    {-2.5, 0, "-2"},
};

TEST(NumText, FormatFixedTable)
{
    for (const auto& c : kFixed) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(kv::FormatFixed(c.value, c.decimals), c.text);
    }
}

TEST(NumText, FormatFixedOfTheLargestNumbers)
{
    // 309 digits before the point and many after still fit: no "0" for a number too long.
    const std::string big = kv::FormatFixed(1.7976931348623157e308, 20);
    EXPECT_EQ(big.size(), 309u + 1 + 20);
    EXPECT_EQ(big.substr(0, 5), "17976");
    EXPECT_EQ(kv::FormatFixed(-1e308, 400).substr(0, 3), "-10");
    EXPECT_EQ(kv::FormatFixed(5e-324, 2000).size(), 2u + 1074);
}

TEST(NumText, ShortestRoundTrips)
{
    for (double v : {0.1, 1.0 / 3.0, 101.325, -273.15, 6.02214076e23, 5e-324}) {
        double back = 0;
        ASSERT_TRUE(kv::ParseDouble(kv::FormatShortest(v), back));
        EXPECT_EQ(back, v);
    }
    EXPECT_EQ(kv::FormatGeneral(0.333333333333333333, 15), "0.333333333333333");
    EXPECT_EQ(kv::FormatGeneral(25.0, 15), "25");
}

TEST(NumText, ParseRejectsGarbage)
{
    double v = 7;
    for (const char* bad : {"", " ", "1,5", "abc", "1.5x", "--1", ".", "+-5", "++5", "+"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(kv::ParseDouble(bad, v));
        EXPECT_EQ(v, 7);
    }
    EXPECT_TRUE(kv::ParseDouble(" +1.5e3 ", v));
    EXPECT_EQ(v, 1500);
    EXPECT_THROW(kv::TextToFloat("12a"), EConvertError);
    long long i = 0;
    EXPECT_TRUE(kv::ParseInt("-42", i));
    EXPECT_EQ(i, -42);
    EXPECT_FALSE(kv::ParseInt("4.2", i));
    EXPECT_FALSE(kv::ParseInt("+-42", i)); // two signs are not a number
    EXPECT_EQ(i, -42);
}

TEST(NumText, IgnoresCommaLocale)
{
    CommaLocale comma;
    if (!comma.active()) GTEST_SKIP() << "de_DE.UTF-8 locale not installed";
    EXPECT_EQ(kv::FormatFixed(1.5, 1), "1.5");
    double v = 0;
    EXPECT_TRUE(kv::ParseDouble("2.25", v));
    EXPECT_EQ(v, 2.25);
    EXPECT_FALSE(kv::ParseDouble("2,25", v));
}

} // namespace
