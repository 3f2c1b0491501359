#include "base/PrintfFormat.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct SpecCase
{
    const char* format;
    bool left, zero, plus;
    int width, precision;
    char letter;
    std::size_t end; ///< where reading stops
};

TEST(PrintfFormat, ReadsFlagsWidthPrecisionAndLetter)
{
    const SpecCase cases[] = {
        {"%0.3f", false, true, false, 0, 3, 'f', 5},  {"%8.2f|", false, false, false, 8, 2, 'f', 5},
        {"%-6s", true, false, false, 6, -1, 's', 4},  {"%d", false, false, false, 0, -1, 'd', 2},
        {"%+06.1e", false, true, true, 6, 1, 'e', 7}, {"%# .f", false, false, false, 0, 0, 'f', 5},
        {"%12", false, false, false, 12, -1, 0, 3},   {"%", false, false, false, 0, -1, 0, 1},
        {"%.g/x", false, false, false, 0, 0, 'g', 3},
    };
    for (const SpecCase& c : cases) {
        SCOPED_TRACE(c.format);
        std::size_t pos = 0;
        const kv::PrintfSpec s = kv::ReadPrintfSpec(c.format, pos);
        EXPECT_EQ(s.leftAlign, c.left);
        EXPECT_EQ(s.zeroPad, c.zero);
        EXPECT_EQ(s.plusSign, c.plus);
        EXPECT_EQ(s.width, c.width);
        EXPECT_EQ(s.precision, c.precision);
        EXPECT_EQ(s.letter, c.letter);
        EXPECT_EQ(pos, c.end);
    }
}

TEST(PrintfFormat, WidthAndPrecisionAreCapped)
{
    // A format from a file asking for two gigabytes (or more digits than an int holds) gets the cap.
    for (const std::string digits : {"201", "2147483647", "99999999999999999999999"}) {
        SCOPED_TRACE(digits);
        const std::string format = "%" + digits + "." + digits + "f";
        std::size_t pos = 0;
        const kv::PrintfSpec s = kv::ReadPrintfSpec(format, pos);
        EXPECT_EQ(s.width, kv::kMaxFormatWidth);
        EXPECT_EQ(s.precision, kv::kMaxFormatPrecision);
        EXPECT_EQ(s.letter, 'f');
        EXPECT_EQ(pos, format.size());
        EXPECT_EQ(kv::PadToWidth("x", s).size(), static_cast<std::size_t>(kv::kMaxFormatWidth));
    }
    std::size_t pos = 0;
    EXPECT_EQ(kv::ReadPrintfSpec("%200.100f", pos).width, 200);
}

TEST(PrintfFormat, PadsToTheWidth)
{
    kv::PrintfSpec right;
    right.width = 5;
    kv::PrintfSpec left = right;
    left.leftAlign = true;
    EXPECT_EQ(kv::PadToWidth("ab", right), "   ab");
    EXPECT_EQ(kv::PadToWidth("ab", left), "ab   ");
    EXPECT_EQ(kv::PadToWidth("abcdef", right), "abcdef");
}

} // namespace
