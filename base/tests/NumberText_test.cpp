#include "base/KvError.h"
#include "base/NumberText.h"
#include "testsupport/CommaLocale.h"

#include <gtest/gtest.h>

using kv::test::CommaLocale;

namespace {

struct DigitsCase
{
    int digits;
    double x;
    int decimals;
};

TEST(NumberText, DecimalsForDigitsTable)
{
    // Five significant digits as the automatic edit format shows them: 12.5 as "12.500",
    // 0.05 as "0.0500", 5.2 as "5.200", 123456 as "123456".
    const DigitsCase cases[] = {
        {5, 5.123, 3}, {5, 0.5, 3},    {5, 0.05, 4}, {5, 0.00123, 5}, {5, 0.0, 3},   {5, 12.5, 3},
        {5, 123.4, 2}, {5, 123456, 0}, {5, -5.2, 3}, {5, 5.2, 3},     {4, 1e-13, 3}, {3, 1e-11, 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(kv::DecimalsForDigits(c.digits, 12, c.x), c.decimals);
    }
    EXPECT_EQ(kv::DigitsFormat(5, 12, 0.05), "%0.4f");
    EXPECT_EQ(kv::DecimalsForDigits(5, 2, 0.00123), 2);
}

TEST(NumberText, FormatDecimals)
{
    EXPECT_EQ(kv::FormatDecimals("%0.3f"), 3);
    EXPECT_EQ(kv::FormatDecimals("%0.1f/%0.2f"), 1);
    EXPECT_EQ(kv::FormatDecimals("%d"), 0);
    EXPECT_EQ(kv::FormatDecimals("%0.f"), 0);
}

TEST(NumberText, CleanNumberTextTable)
{
    const std::pair<const char*, const char*> cases[] = {
        {"1 2.5.0", "12.50"}, {"--5", "-5"},         {"3e-2", "3E-2"},  {"", "0"},
        {"-", "0"},           {"E5", "1E5"},         {"1e2e3", "1E23"}, {"5-3", "53"},
        {"1E-5-", "1E-5"},    {"2E1.5", "2E15"},     {"1E999", "1E99"}, {"1E-400", "1E-4"},
        {"25 / 17", "25/17"}, {"25/17/3", "25/173"}, {"/", "0/0"},      {"-e-", "-E-"},
    };
    for (const auto& [in, out] : cases) {
        SCOPED_TRACE(in);
        EXPECT_EQ(kv::CleanNumberText(in), out);
    }
}

TEST(NumberText, ParsePair)
{
    CommaLocale comma;
    kv::TNumberPair p = kv::ParsePair("25.5/17");
    EXPECT_TRUE(p.isPair);
    EXPECT_EQ(p.first, 25.5);
    EXPECT_EQ(p.second, 17);
    p = kv::ParsePair("-3.25");
    EXPECT_FALSE(p.isPair);
    EXPECT_EQ(p.first, -3.25);
    for (const char* bad : {"25/", "a/17", "25,5", "", "nan", "1/inf"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(kv::ParsePair(bad), EConvertError);
    }
    if (!comma.active()) GTEST_SKIP() << "de_DE.UTF-8 locale not installed; checked under the C locale only";
}

} // namespace
