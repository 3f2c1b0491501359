#include "files/KvDate.h"
#include "files/TProjectProperties.h"

#include <gtest/gtest.h>

namespace {

struct DateCase
{
    int y;
    unsigned m;
    unsigned d;
    double days;
    const char* iso;
    const char* dmy;
};

TEST(KvDate, DaysSince1899)
{
    const DateCase cases[] = {
        {1899, 12, 30, 0, "1899-12-30", "30 12 1899"},    {1900, 1, 1, 2, "1900-01-01", "01 01 1900"},
        {2000, 2, 29, 36585, "2000-02-29", "29 02 2000"}, {2026, 12, 13, 46369, "2026-12-13", "13 12 2026"},
        {1800, 1, 1, -36522, "1800-01-01", "01 01 1800"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.iso);
        EXPECT_EQ(kv::DateFromYmd(c.y, c.m, c.d), c.days);
        // The time of day does not show (its fraction counts away from day 0).
        EXPECT_EQ(kv::FormatIsoDate(c.days + (c.days >= 0 ? 0.75 : -0.75)), c.iso);
        EXPECT_EQ(kv::FormatDmyDate(c.days), c.dmy);
        double back = -1;
        ASSERT_TRUE(kv::ParseDmyDate(c.dmy, back));
        EXPECT_EQ(back, c.days);
    }
}

TEST(KvDate, BadDatesAreRefused)
{
    double days = 7;
    for (const char* bad :
         {"", "31 02 2020", "1 13 2020", "01 01", "01 01 2020 5", "aa 01 2020", "0 1 2020"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(kv::ParseDmyDate(bad, days));
        EXPECT_EQ(days, 7);
    }
    EXPECT_TRUE(kv::ParseDmyDate("  1  2   2020 ", days));
    EXPECT_EQ(kv::FormatIsoDate(days), "2020-02-01");
    EXPECT_EQ(kv::FormatIsoDate(1e12), "");
}

TEST(ProjectProperties, ResetTakesDefaultsAndToday)
{
    TProjectProperties p{"Old", "7", "text", "someone", "firm", 12};
    kv::ResetProperties(p, {"Store", "P-1", "ignored", "A. Engineer", "Cold Ltd", 99}, 46369);
    EXPECT_EQ(p, (TProjectProperties{"Store", "P-1", "", "A. Engineer", "Cold Ltd", 46369}));
}

TEST(ProjectProperties, DescriptionLineEnds)
{
    EXPECT_EQ(kv::DescriptionToCrLf("one\ntwo"), "one\r\ntwo\r\n");
    EXPECT_EQ(kv::DescriptionToCrLf(""), "");
    EXPECT_EQ(kv::DescriptionFromCrLf("one\r\ntwo\r\n"), "one\ntwo");
    EXPECT_EQ(kv::DescriptionFromCrLf("one\rtwo\nthree"), "one\ntwo\nthree");
    EXPECT_EQ(kv::DescriptionFromCrLf(kv::DescriptionToCrLf("a\n\nb")), "a\n\nb");
}

} // namespace
