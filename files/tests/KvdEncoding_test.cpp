#include "files/KvdReader.h"
#include "files/KvdWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

std::string bytes(std::initializer_list<int> b)
{
    std::string s;
    for (int v : b)
        s += static_cast<char>(v);
    return s;
}

struct IntCase
{
    std::int32_t value;
    std::string encoded;
};

TEST(KvdWriter, IntegersTakeTheSmallestTag)
{
    const IntCase cases[] = {
        {100, bytes({2, 100})},
        {-128, bytes({2, 0x80})},
        {127, bytes({2, 0x7F})},
        {128, bytes({3, 0x80, 0x00})},
        {1000, bytes({3, 0xE8, 0x03})},
        {-32768, bytes({3, 0x00, 0x80})},
        {32768, bytes({4, 0x00, 0x80, 0x00, 0x00})},
        {100000, bytes({4, 0xA0, 0x86, 0x01, 0x00})},
        {-2147483647 - 1, bytes({4, 0, 0, 0, 0x80})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        kv::KvdWriter w;
        w.writeInteger(c.value);
        EXPECT_EQ(w.data(), c.encoded);
        kv::KvdReader r(w.data());
        EXPECT_EQ(r.readInteger(), c.value);
        EXPECT_EQ(r.remaining(), 0u);
    }
}

TEST(KvdWriter, OtherValueForms)
{
    kv::KvdWriter w;
    w.writeFloat(1.0);
    w.writeBoolean(true);
    w.writeBoolean(false);
    w.writeListBegin();
    w.writeListEnd();
    w.writeDate(1.5);
    EXPECT_EQ(w.data(), bytes({5, 0, 0, 0,  0, 0, 0, 0, 0x80, 0xFF, 0x3F, 9,
                               8, 1, 0, 17, 0, 0, 0, 0, 0,    0,    0xF8, 0x3F}));
    // Neither a value nor a date that is not finite is written: the file stays as it was.
    const std::string before = w.data();
    EXPECT_THROW(w.writeFloat(std::nan("")), kv::ELimitError);
    EXPECT_THROW(w.writeFloat(INFINITY), kv::ELimitError);
    EXPECT_THROW(w.writeDate(-INFINITY), kv::ELimitError);
    EXPECT_EQ(w.data(), before);
}

struct StringCase
{
    const char* name;
    std::string text;
    int tag;
    std::size_t size;
};

TEST(KvdWriter, StringTagsByContentAndLength)
{
    const StringCase cases[] = {
        {"empty", "", 6, 2},
        {"short ascii", "Wall", 6, 6},
        {"255 ascii", std::string(255, 'a'), 6, 257},
        {"300 ascii", std::string(300, 'a'), 12, 305},
        {"degree sign",
         "5 \xC2\xB0"
         "C",
         20, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        kv::KvdWriter w;
        w.writeString(c.text);
        ASSERT_EQ(w.data().size(), c.size);
        EXPECT_EQ(static_cast<int>(w.data()[0]), c.tag);
        kv::KvdReader r(w.data());
        EXPECT_EQ(r.readString(), c.text);
    }
}

struct ReadFloatCase
{
    const char* name;
    std::string encoded;
    double value;
};

TEST(KvdReader, FloatAcceptsEveryNumberTag)
{
    const ReadFloatCase cases[] = {
        {"extended", bytes({5, 0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F}), 1.0},
        {"double", bytes({21, 0, 0, 0, 0, 0, 0, 0xF8, 0x3F}), 1.5},
        {"int8", bytes({2, 0xFE}), -2.0},
        {"int16", bytes({3, 0xE8, 0x03}), 1000.0},
        {"int32", bytes({4, 0xA0, 0x86, 0x01, 0x00}), 100000.0},
        {"int64", bytes({19, 0, 0, 0, 0, 1, 0, 0, 0}), 4294967296.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        kv::KvdReader r(c.encoded);
        EXPECT_EQ(r.readFloat(), c.value);
        EXPECT_EQ(r.remaining(), 0u);
    }
}

TEST(KvdReader, StringsFromEveryStringTag)
{
    // "Kühl" in Windows-1252 (short and long), UTF-16LE and UTF-8.
    const std::string expected = "K\xC3\xBCh\xE2\x82\xAC";
    const std::string cases[] = {
        bytes({6, 4, 'K', 0xFC, 'h', 0x80}),
        bytes({12, 4, 0, 0, 0, 'K', 0xFC, 'h', 0x80}),
        bytes({18, 4, 0, 0, 0, 'K', 0, 0xFC, 0, 'h', 0, 0xAC, 0x20}),
        bytes({20, 7, 0, 0, 0, 'K', 0xC3, 0xBC, 'h', 0xE2, 0x82, 0xAC}),
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c[0]));
        kv::KvdReader r(c);
        EXPECT_EQ(r.peekString(), expected);
        EXPECT_EQ(r.readString(), expected);
        EXPECT_EQ(r.remaining(), 0u);
    }
}

TEST(KvdReader, BooleanTakesAnyTagAndDatesTakeIntegers)
{
    const std::string data =
        bytes({9, 8, 2, 17, 0, 0, 0, 0, 0, 0, 0xF8, 0x3F, 3, 0xE8, 0x03, 19, 5, 0, 0, 0, 0, 0, 0, 0});
    kv::KvdReader r(data);
    EXPECT_TRUE(r.readBoolean());
    EXPECT_FALSE(r.readBoolean());
    EXPECT_FALSE(r.readBoolean()); // an integer tag is just "not true"
    EXPECT_EQ(r.readDate(), 1.5);
    EXPECT_EQ(r.readDate(), 1000.0);
    EXPECT_EQ(r.readDate(), 5.0);
}

TEST(KvdReader, ListEndIsLookedAtNotConsumed)
{
    const std::string data = bytes({1, 2, 7, 0});
    kv::KvdReader r(data);
    r.readListBegin();
    EXPECT_FALSE(r.endOfList());
    EXPECT_EQ(r.readInteger(), 7);
    EXPECT_TRUE(r.endOfList());
    EXPECT_TRUE(r.endOfList());
    r.readListEnd();
    EXPECT_EQ(r.remaining(), 0u);
    EXPECT_THROW(r.endOfList(), kv::EReadError);
}

struct BadCase
{
    const char* name;
    std::string encoded;
    int what; // 0 integer, 1 float, 2 string, 3 date, 4 list begin, 5 boolean
};

TEST(KvdReader, RejectsWrongTagsAndLengthsBeyondTheEnd)
{
    const BadCase cases[] = {
        {"integer from float tag", bytes({5, 0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F}), 0},
        {"integer from int64 tag", bytes({19, 0, 0, 0, 0, 0, 0, 0, 0}), 0},
        {"truncated int32", bytes({4, 1, 2}), 0},
        {"empty", "", 0},
        {"float from string", bytes({6, 0}), 1},
        {"float truncated extended", bytes({5, 0, 0, 0}), 1},
        {"float infinity", bytes({5, 0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x7F}), 1},
        {"float NaN double", bytes({21, 0, 0, 0, 0, 0, 0, 0xF8, 0x7F}), 1},
        {"string from integer", bytes({2, 1}), 2},
        {"short string beyond end", bytes({6, 10, 'a'}), 2},
        {"long string negative length", bytes({12, 0xFF, 0xFF, 0xFF, 0xFF}), 2},
        {"long string huge length", bytes({12, 0xFF, 0xFF, 0xFF, 0x7F, 'a'}), 2},
        {"wide string huge length", bytes({18, 0x00, 0x00, 0x00, 0x40, 'a', 0}), 2},
        {"wide string odd bytes", bytes({18, 2, 0, 0, 0, 'a', 0, 'b'}), 2},
        {"utf8 string beyond end", bytes({20, 5, 0, 0, 0, 'a'}), 2},
        {"date from string", bytes({6, 0}), 3},
        {"date NaN", bytes({17, 0, 0, 0, 0, 0, 0, 0xF8, 0x7F}), 3},
        {"list from integer", bytes({2, 1}), 4},
        {"boolean at end", "", 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        kv::KvdReader r(c.encoded);
        switch (c.what) {
        case 0:
            EXPECT_THROW(r.readInteger(), kv::EReadError);
            break;
        case 1:
            EXPECT_THROW(r.readFloat(), kv::EReadError);
            break;
        case 2:
            EXPECT_THROW(r.readString(), kv::EReadError);
            break;
        case 3:
            EXPECT_THROW(r.readDate(), kv::EReadError);
            break;
        case 4:
            EXPECT_THROW(r.readListBegin(), kv::EReadError);
            break;
        default:
            EXPECT_THROW(r.readBoolean(), kv::EReadError);
            break;
        }
    }
}

TEST(KvdReader, MalformedUtf8IsReplacedNotPassedOn)
{
    const std::string data = bytes({20, 3, 0, 0, 0, 'a', 0xC3, 'b'});
    kv::KvdReader r(data);
    EXPECT_EQ(r.readString(), "a\xEF\xBF\xBD"
                              "b");
}

} // namespace
