#include "base/TextEncoding.h"
#include "tools/cli/JsonWriter.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

TEST(JsonWriter, QuotedTextIsAlwaysValidUtf8)
{
    const struct
    {
        std::string text, quoted;
    } cases[] = {
        {"room \"A\"\\\n", "\"room \\\"A\\\"\\\\\\n\""},
        {"K\xC3\xBChlraum", "\"K\xC3\xBChlraum\""},                 // UTF-8 stays
        {"/p/\xFF\xFE.kvd", "\"/p/\xEF\xBF\xBD\xEF\xBF\xBD.kvd\""}, // stray bytes of a file name
        {"\xC0\xAF \xED\xA0\x80",
         "\"\xEF\xBF\xBD\xEF\xBF\xBD \xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""}, // overlong, surrogate
        {std::string("a\0b\x01", 4), "\"a\\u0000b\\u0001\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.quoted);
        const std::string quoted = JsonQuoted(c.text);
        EXPECT_EQ(quoted, c.quoted);
        EXPECT_TRUE(kv::IsValidUtf8(quoted));
    }
}

TEST(JsonWriter, ASinkGetsTheTextAsItGrowsNotAtTheEnd)
{
    std::FILE* sink = std::tmpfile();
    ASSERT_NE(sink, nullptr);
    JsonWriter streamed(sink);
    JsonWriter whole;
    for (JsonWriter* json : {&streamed, &whole}) {
        json->beginArray();
        for (int i = 0; i < 100000; ++i)
            json->value(i);
        json->endArray();
    }
    EXPECT_LT(streamed.text().size(), std::size_t(70) << 10) << "held, not written";
    streamed.flush();
    EXPECT_TRUE(streamed.text().empty());
    std::string written(static_cast<std::size_t>(std::ftell(sink)), '\0');
    std::rewind(sink);
    ASSERT_EQ(std::fread(written.data(), 1, written.size(), sink), written.size());
    std::fclose(sink);
    EXPECT_EQ(written, whole.text());
    EXPECT_GT(written.size(), std::size_t(600) << 10);
}

} // namespace
