#include "files/CodePage.h"

#include <gtest/gtest.h>

namespace {

struct Case
{
    const char* name;
    std::string win1252;
    std::string utf8;
};

TEST(CodePage, Windows1252ToUtf8)
{
    const Case cases[] = {
        {"ascii", "Cold store", "Cold store"},
        {"degree",
         "5\xB0"
         "C",
         "5\xC2\xB0"
         "C"},
        {"euro", "\x80", "\xE2\x82\xAC"},
        {"unassigned byte", "\x81", "\xC2\x81"},
        {"y diaeresis", "\xFF", "\xC3\xBF"},
        {"trade mark", "\x99", "\xE2\x84\xA2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(kv::Win1252ToUtf8(c.win1252), c.utf8);
        EXPECT_EQ(kv::Utf8ToWin1252(c.utf8), c.win1252);
    }
}

TEST(CodePage, EveryByteRoundTrips)
{
    std::string all;
    for (int b = 1; b < 256; ++b)
        all += static_cast<char>(b);
    EXPECT_EQ(kv::Utf8ToWin1252(kv::Win1252ToUtf8(all)), all);
}

TEST(CodePage, CharactersOutsideTheCodePageBecomeQuestionMarks)
{
    EXPECT_EQ(kv::Utf8ToWin1252("\xE2\x84\x83 \xF0\x9F\x98\x80"), "? ?");
}

TEST(CodePage, Utf16WithSurrogates)
{
    const std::string utf8 = "a\xF0\x9F\x98\x80\xC3\xBC";
    const std::string utf16 = kv::Utf8ToUtf16Le(utf8);
    ASSERT_EQ(utf16.size(), 8u);
    EXPECT_EQ(kv::Utf16LeToUtf8(reinterpret_cast<const std::uint8_t*>(utf16.data()), 4), utf8);
    const std::uint8_t lone[] = {0x00, 0xD8, 'x', 0};
    EXPECT_EQ(kv::Utf16LeToUtf8(lone, 2), "\xEF\xBF\xBDx");
}

TEST(CodePage, ValidUtf8ReplacesMalformedSequences)
{
    const Case cases[] = {
        {"overlong slash", "\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"surrogate", "\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"cut short", "ab\xE2\x82", "ab\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"valid", "\xC2\xB0", "\xC2\xB0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(kv::ValidUtf8(c.win1252), c.utf8);
    }
}

} // namespace
