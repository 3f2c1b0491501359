#include "services/ini/TextEncoding.h"
#include "tools/cli/JsonWriter.h"

#include <gtest/gtest.h>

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

} // namespace
