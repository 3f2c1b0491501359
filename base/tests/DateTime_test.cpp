#include "base/DateTime.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct DateCase
{
    int y;
    int m;
    int d;
    double days;
    const char* iso;
    const char* dmy;
};

TEST(DateTime, DaysSince1899)
{
    const DateCase cases[] = {
        {1899, 12, 30, 0, "1899-12-30", "30 12 1899"},
        {1900, 1, 1, 2, "1900-01-01", "01 01 1900"},
        {2000, 2, 29, 36585, "2000-02-29", "29 02 2000"},
        {2026, 12, 13, 46369, "2026-12-13", "13 12 2026"},
        {1800, 1, 1, -36522, "1800-01-01", "01 01 1800"},
        {1, 1, 1, -693593, "0001-01-01", "01 01 0001"},
        {9999, 12, 31, 2958465, "9999-12-31", "31 12 9999"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.iso);
        TDateTime encoded = -1;
        ASSERT_TRUE(kv::TryEncodeDate(c.y, c.m, c.d, encoded));
        EXPECT_EQ(encoded, c.days);
        // The time of day does not show (its fraction counts away from day 0).
        const double evening = c.days + (c.days >= 0 ? 0.75 : -0.75);
        EXPECT_EQ(kv::DateToText(evening), c.iso);
        EXPECT_EQ(kv::FormatDmyDate(evening), c.dmy);
        TDateTime back = -1;
        ASSERT_TRUE(kv::ParseDmyDate(c.dmy, back));
        EXPECT_EQ(back, c.days);
        int y = 0, m = 0, d = 0;
        ASSERT_TRUE(kv::DecodeDate(c.days, y, m, d));
        EXPECT_EQ(y * 10000 + m * 100 + d, c.y * 10000 + c.m * 100 + c.d);
    }
}

TEST(DateTime, BadDatesAreRefused)
{
    TDateTime days = 7;
    for (const char* bad : {"", "31 02 2020", "1 13 2020", "01 01", "01 01 2020 5", "aa 01 2020", "0 1 2020",
                            "1 1 10000", "1 1 0", "4294967297 1 2020", "1 -1 2020", "1.5 1 2020"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(kv::ParseDmyDate(bad, days));
        EXPECT_EQ(days, 7);
    }
    EXPECT_TRUE(kv::ParseDmyDate("  1  2   2020 ", days));
    EXPECT_EQ(kv::DateToText(days), "2020-02-01");
    // Outside the years 1 to 9999 (or not a number) a date has no text and no parts.
    for (double outside : {1e12, -1e12, -693594.0, 2958466.0, std::nan("")}) {
        SCOPED_TRACE(outside);
        EXPECT_EQ(kv::DateToText(outside), "");
        EXPECT_EQ(kv::FormatDmyDate(outside), "");
        int y = 1, m = 1, d = 1;
        EXPECT_FALSE(kv::DecodeDate(outside, y, m, d));
    }
    TDateTime out = 7;
    EXPECT_FALSE(kv::TryEncodeDate(2021, 2, 29, out));
    EXPECT_FALSE(kv::TryEncodeDate(0, 1, 1, out));
    EXPECT_EQ(out, 7);
}

TEST(DateTime, TodayIsNowWithoutItsTime)
{
    const TDateTime before = kv::Now();
    const TDateTime today = kv::Today();
    EXPECT_EQ(today, std::trunc(today));
    EXPECT_LE(today, kv::Now());
    EXPECT_GE(today, std::trunc(before));
}

} // namespace
