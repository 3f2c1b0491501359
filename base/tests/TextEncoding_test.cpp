#include "base/TextEncoding.h"

#include <gtest/gtest.h>

namespace {

struct DecodeCase
{
    const char* name;
    std::string bytes;
    kv::TextEncoding encoding;
    std::string text;
};

TEST(TextEncoding, DetectsAndDecodes)
{
    const DecodeCase cases[] = {
        {"ascii", "Unit=C\r\n", kv::TextEncoding::Utf8, "Unit=C\r\n"},
        {"utf8 degree",
         "Unit=\xC2\xB0"
         "C",
         kv::TextEncoding::Utf8,
         "Unit=\xC2\xB0"
         "C"},
        {"bom", "\xEF\xBB\xBFx=1", kv::TextEncoding::Utf8WithBom, "x=1"},
        {"cp1252 degree",
         "Unit=\xB0"
         "C",
         kv::TextEncoding::Windows1252,
         "Unit=\xC2\xB0"
         "C"},
        {"cp1252 euro, e acute", "\x80 caf\xE9", kv::TextEncoding::Windows1252, "\xE2\x82\xAC caf\xC3\xA9"},
        {"overlong is not utf8", "\xC0\xAF", kv::TextEncoding::Windows1252, "\xC3\x80\xC2\xAF"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        kv::TextEncoding enc{};
        EXPECT_EQ(kv::DecodeText(c.bytes, enc), c.text);
        EXPECT_EQ(enc, c.encoding);
        EXPECT_EQ(kv::EncodeText(c.text, enc), c.bytes); // every file round-trips byte for byte
    }
}

TEST(TextEncoding, EveryWindows1252ByteRoundTrips)
{
    std::string all;
    for (int b = 1; b < 256; ++b)
        all += static_cast<char>(b);
    EXPECT_EQ(kv::Utf8ToWindows1252(kv::Windows1252ToUtf8(all)), all);
    // Characters outside the code page become "?".
    EXPECT_EQ(kv::Utf8ToWindows1252("\xCE\xA9=1"), "?=1");
}

TEST(TextEncoding, CaseFolding)
{
    EXPECT_EQ(kv::UpperCase("abc\xC3\xA9\xC3\xBF\xC5\x93"), "ABC\xC3\x89\xC5\xB8\xC5\x92"); // é ÿ œ
    EXPECT_TRUE(kv::SameText("CalcSettings", "CALCSETTINGS"));
    EXPECT_TRUE(kv::SameText("K\xC3\xA4lte", "K\xC3\x84LTE"));
    EXPECT_FALSE(kv::SameText("ab", "abc"));
    EXPECT_FALSE(kv::SameText("a_", "a?"));
    EXPECT_EQ(kv::Utf8Length("\xC2\xB0"
                             "C"),
              2u);
    EXPECT_EQ(kv::Utf8Left("\xC2\xB0"
                           "C",
                           1),
              "\xC2\xB0");
}

} // namespace
