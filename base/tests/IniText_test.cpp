#include "base/IniText.h"

#include "testsupport/TempFolder.h"
#include "testsupport/WholeFile.h"

#include <gtest/gtest.h>

#include <cmath>

using kv::test::TempFolder;
using kv::test::WriteFile;

namespace {

struct FieldCase
{
    int n;
    char delimiter;
    const char* text;
    const char* field;
};

TEST(IniText, GetFieldTable)
{
    const FieldCase cases[] = {
        {2, ';', "a; b;c", "b"},      {4, ';', "a;b;c", ""},  {3, ';', "a;b;c", "c"},
        {1, ';', "  a ;b", "a "},     {1, ',', "", ""},       {0, ',', "a,b", ""},
        {3, ';', "a;b;", "b"},        {5, ';', "a;b;", "b"},  {2, ',', "a,,c", ""},
        {1, ',', "single", "single"}, {2, ',', "single", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " #" + std::to_string(c.n));
        EXPECT_EQ(kv::GetField(c.n, c.delimiter, c.text), c.field);
    }
}

TEST(IniText, SplitTextTable)
{
    using V = std::vector<std::string>;
    const std::pair<const char*, V> cases[] = {
        {" C:\\Data\\ , D:\\New\\,x ", V{"C:\\Data\\ ", "D:\\New\\", "x"}},
        {"a,b,", V{"a", "b"}},
        {"a,,b", V{"a", "", "b"}},
        {"", V{}},
        {"one", V{"one"}},
    };
    for (const auto& [text, fields] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(kv::SplitText(text, ','), fields);
    }
}

TEST(IniText, SplitNameValue)
{
    std::string name = "keep", value = "keep";
    EXPECT_FALSE(kv::SplitNameValue("no equals", name, value));
    EXPECT_EQ(name, "keep");
    EXPECT_TRUE(kv::SplitNameValue("  Length = 12 = x ", name, value));
    EXPECT_EQ(name, "Length");
    EXPECT_EQ(value, "12 = x");
}

TEST(IniText, LineBreaksRoundTrip)
{
    const std::string text = "Line one\r\nLine two";
    EXPECT_EQ(kv::EncodeLineBreaks(text), "Line one%13%10Line two");
    EXPECT_EQ(kv::DecodeLineBreaks(kv::EncodeLineBreaks(text)), text);
    EXPECT_EQ(kv::BoolToText(true), "True");
    EXPECT_EQ(kv::BoolToText(false), "False");
}

TEST(IniText, TextToDate)
{
    int y = 0, m = 0, d = 0;
    kv::DecodeDate(kv::TextToDate("05 11 2012", ' '), y, m, d);
    EXPECT_EQ(y * 10000 + m * 100 + d, 20121105);
    // Unreadable dates give the current date and time.
    for (const char* bad : {"2012", "31 02 2012", "aa 11 2012", "05 11", "05 11 2012x"}) {
        SCOPED_TRACE(bad);
        const TDateTime before = kv::Now();
        const TDateTime got = kv::TextToDate(bad, ' ');
        EXPECT_GE(got, std::floor(before));
        EXPECT_LE(got - before, 1.0 / 24);
    }
}

TEST(IniText, CharHelpers)
{
    EXPECT_EQ(kv::CountChar('/', "25/17/3"), 2);
    EXPECT_EQ(kv::LastCharPos('.', "a.b.c"), 4);
    EXPECT_EQ(kv::LastCharPos('x', "abc"), 0);
    EXPECT_EQ(kv::RemoveSpaces(" 1 2 3 "), "123");
    EXPECT_EQ(kv::ReplaceChar(',', '.', "1,5,6"), "1.5.6");
}

TEST(IniText, NextFreeNameTable)
{
    using V = std::vector<std::string>;
    const struct
    {
        const char* name;
        V list;
        const char* next;
    } cases[] = {
        {"Wall3", V{"Wall1", "Wall7", "Door2"}, "Wall8"},
        {"Wall3", V{}, "Wall1"},
        {"Wall", V{"WALL4", "wall12", "Wall2a", "Wallx9"}, "Wall13"},
        {"Door", V{"Door"}, "Door1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(kv::NextFreeName(c.name, c.list), c.next);
    }
}

TEST(IniText, LoadTextLines)
{
    TempFolder dir;
    EXPECT_TRUE(kv::LoadTextLines(dir.file("missing.txt")).empty());
    WriteFile(dir.file("a.txt"), "Temp \xB0"
                                 "C\r\nsecond\nthird\r\n");
    const std::vector<std::string> expected{"Temp \xC2\xB0"
                                            "C",
                                            "second", "third"};
    EXPECT_EQ(kv::LoadTextLines(dir.file("a.txt")), expected);
}

} // namespace
