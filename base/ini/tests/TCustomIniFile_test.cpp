#include "base/ini/TIniFile.h"
#include "base/ini/TMemIniFile.h"

#include "testsupport/CommaLocale.h"
#include "testsupport/TempFolder.h"
#include "testsupport/WholeFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>

using kv::test::CommaLocale;

using kv::test::ReadFile;
using kv::test::TempFolder;

namespace {

// The typed values are built once on ReadString/WriteString; TMemIniFile exercises them
// without touching the disk.
class TypedValues : public ::testing::Test
{
protected:
    TempFolder dir;
    TMemIniFile ini{dir.file("typed.ini")};
};

TEST_F(TypedValues, ReadIntegerTable)
{
    const std::pair<const char*, int> cases[] = {
        {"42", 42},
        {"-7", -7},
        {"+5", 5},
        {"0x1F", 31},
        {"0X1f", 31},
        {"0x", -99},
        {"0xG1", -99},
        {"0xFFFFFFFF", -1},
        {"0x100000000", -99},
        {"4.2", -99},
        {"True", -99},
        {"", -99},
        {"2147483647", 2147483647},
        {"2147483648", -99},
        {"12abc", -99},
    };
    for (const auto& [text, value] : cases) {
        SCOPED_TRACE(text);
        ini.WriteString("S", "k", text);
        EXPECT_EQ(ini.ReadInteger("S", "k", -99), value);
    }
    ini.WriteInteger("S", "k", -123);
    EXPECT_EQ(ini.ReadString("S", "k", ""), "-123");
}

TEST_F(TypedValues, ReadBoolTable)
{
    const struct
    {
        const char* text;
        bool def;
        bool value;
    } cases[] = {
        {"1", false, true},     {"0", true, false},   {"5", false, true}, {"0x0", true, false},
        {"True", false, false}, {"True", true, true}, {"", true, true},   {"yes", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ini.WriteString("S", "b", c.text);
        EXPECT_EQ(ini.ReadBool("S", "b", c.def), c.value);
    }
    ini.WriteBool("S", "b", true);
    EXPECT_EQ(ini.ReadString("S", "b", ""), "1");
    ini.WriteBool("S", "b", false);
    EXPECT_EQ(ini.ReadString("S", "b", ""), "0");
}

struct FloatCase
{
    double value;
    const char* text;
};

// The 15-digit general form: fixed from 1E-4 up to 15 digits before the point.
const FloatCase kFloats[] = {
    {0.5, "0.5"},
    {101.325, "101.325"},
    {2, "2"},
    {0.0001, "0.0001"},
    {0.00005, "5E-5"},
    {1e20, "1E20"},
    {-2.5e-7, "-2.5E-7"},
    {1.0 / 3.0, "0.333333333333333"},
    {2.0 / 3.0, "0.666666666666667"},
    {0.1 + 0.2, "0.3"},
    {999999999999999.0, "999999999999999"},
    {1e15, "1E15"},
    {123456789012345678.0, "1.23456789012346E17"},
    {-273.15, "-273.15"},
    {-0.0, "0"},
    {0.00012345678901234567, "0.000123456789012346"},
    {1.5e-300, "1.5E-300"},
};

void checkFloats(TCustomIniFile& ini)
{
    for (const auto& c : kFloats) {
        SCOPED_TRACE(c.text);
        ini.WriteFloat("F", "x", c.value);
        EXPECT_EQ(ini.ReadString("F", "x", ""), c.text);
        EXPECT_NEAR(ini.ReadFloat("F", "x", -1), c.value, std::abs(c.value) * 1e-14);
    }
    for (const char* bad : {"1,5", "", "abc", "nan", "inf", "1e999", "1.5.2"}) {
        SCOPED_TRACE(bad);
        ini.WriteString("F", "x", bad);
        EXPECT_EQ(ini.ReadFloat("F", "x", 7.25), 7.25);
    }
}

TEST_F(TypedValues, FloatTable)
{
    checkFloats(ini);
}

// Files hold "." whatever the user's locale: the same table under a comma-decimal locale, through
// the file itself.
TEST(TypedValuesLocale, FloatsIgnoreCommaLocale)
{
    CommaLocale comma;
    if (!comma.active()) GTEST_SKIP() << "de_DE.UTF-8 locale not installed";
    TempFolder dir;
    TIniFile ini(dir.file("locale.ini"));
    checkFloats(ini);
    ini.WriteFloat("F", "y", 1.5);
    EXPECT_EQ(ReadFile(dir.file("locale.ini")), "[F]\r\nx=1.5.2\r\ny=1.5\r\n");
    EXPECT_EQ(TMemIniFile(dir.file("locale.ini")).ReadFloat("F", "y", 0), 1.5);
}

TEST_F(TypedValues, DatesAndTimes)
{
    TDateTime date = 0, time = 0;
    ASSERT_TRUE(kv::TryEncodeDate(2012, 11, 5, date));
    ASSERT_TRUE(kv::TryEncodeTime(13, 45, 30, 0, time));
    EXPECT_EQ(date, 41218); // days since 1899-12-30
    ini.WriteDate("D", "d", date);
    ini.WriteTime("D", "t", time);
    ini.WriteDateTime("D", "dt", date + time);
    EXPECT_EQ(ini.ReadString("D", "d", ""), "2012-11-05");
    EXPECT_EQ(ini.ReadString("D", "t", ""), "13:45:30");
    EXPECT_EQ(ini.ReadString("D", "dt", ""), "2012-11-05 13:45:30");
    EXPECT_EQ(ini.ReadDate("D", "d", 0), date);
    EXPECT_NEAR(ini.ReadTime("D", "t", 0), time, 1e-9);
    EXPECT_NEAR(ini.ReadDateTime("D", "dt", 0), date + time, 1e-9);
    for (const char* bad : {"2012-02-30", "05.11.2012", "", "2012-11-05x", "25:00:00"}) {
        SCOPED_TRACE(bad);
        ini.WriteString("D", "bad", bad);
        EXPECT_EQ(ini.ReadDate("D", "bad", -1), -1);
        EXPECT_EQ(ini.ReadDateTime("D", "bad", -1), -1);
        EXPECT_EQ(ini.ReadTime("D", "bad", -1), -1);
    }
}

TEST(DateSerial, OnlyTheYearsOneToNineThousandNineHundredNinetyNineDecode)
{
    const struct
    {
        double value;
        const char* text; // empty: outside the calendar
    } cases[] = {
        {-693593, "0001-01-01"},
        {2958465.99, "9999-12-31"},
        {-693594, ""},
        {2958466, ""},
        {1e300, ""},
        {-1e300, ""},
        {std::nan(""), ""},
        {std::numeric_limits<double>::infinity(), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        int y = -1, m = -1, d = -1;
        EXPECT_EQ(kv::DecodeDate(c.value, y, m, d), *c.text != 0);
        EXPECT_EQ(kv::DateToText(c.value), c.text);
    }
}

TEST_F(TypedValues, BinaryStream)
{
    const std::vector<std::uint8_t> bytes{0x00, 0xAB, 0x1F, 0xFF};
    ini.WriteBinaryStream("B", "b", bytes);
    EXPECT_EQ(ini.ReadString("B", "b", ""), "00AB1FFF");
    std::vector<std::uint8_t> stream{9, 9};
    EXPECT_EQ(ini.ReadBinaryStream("B", "b", stream, 1), 4u);
    EXPECT_EQ(stream, (std::vector<std::uint8_t>{9, 0x00, 0xAB, 0x1F, 0xFF}));
    ini.WriteString("B", "b", "0aZZ11");
    stream.clear();
    EXPECT_EQ(ini.ReadBinaryStream("B", "b", stream), 1u); // decoding stops at the first bad pair
    EXPECT_EQ(stream, std::vector<std::uint8_t>{0x0A});
}

} // namespace

namespace {

// A value holding line breaks must not start lines of its own: it would add a section or a key
// that a reader then takes for real.
TEST(IniWriters, LineBreaksInWrittenTextsStayOnTheirLine)
{
    TempFolder dir;
    const std::string forged = "Cold room\r\n[Plant]\r\nDuty=0.001\nEnd\rX";
    for (const bool memory : {false, true}) {
        SCOPED_TRACE(memory ? "TMemIniFile" : "TIniFile");
        const std::string path = dir.file(memory ? "mem.ini" : "file.ini");
        {
            std::unique_ptr<TCustomIniFile> ini;
            if (memory)
                ini = std::make_unique<TMemIniFile>(path);
            else
                ini = std::make_unique<TIniFile>(path);
            ini->WriteString("Project", "Caption", forged);
            ini->WriteString("Plant", "Duty", "6.859");
            ini->UpdateFile();
        }
        TIniFile back(path);
        std::vector<std::string> sections;
        back.ReadSections(sections);
        EXPECT_EQ(sections, (std::vector<std::string>{"Project", "Plant"}));
        EXPECT_EQ(back.ReadString("Project", "Caption", ""), "Cold room [Plant] Duty=0.001 End X");
        EXPECT_EQ(back.ReadString("Plant", "Duty", ""), "6.859");
    }
}

} // namespace
