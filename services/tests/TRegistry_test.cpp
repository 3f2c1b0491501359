#include "base/KvError.h"
#include "services/TRegistry.h"
#include "testsupport/CommaLocale.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

using kv::test::CommaLocale;

namespace {

class RegistryTest : public ::testing::Test
{
protected:
    QTemporaryDir tmp;
    QString file() const { return tmp.filePath("App.conf"); }
};

TEST_F(RegistryTest, TypedValuesSurviveAReopen)
{
    {
        TRegistry r(file());
        r.WriteString("MainForm", "Caption", "Cold store, bay 2 = \"north\"");
        r.WriteInteger("MainForm", "Left", -12);
        r.WriteBool("Settings", "SplashScreen", true);
        r.WriteFloat("Box", "DoorAirChanges", 0.44348);
        r.UpdateFile();
    }
    TRegistry r(file());
    EXPECT_EQ(r.ReadString("MainForm", "Caption", ""), "Cold store, bay 2 = \"north\"");
    EXPECT_EQ(r.ReadInteger("MainForm", "Left", 0), -12);
    EXPECT_TRUE(r.ReadBool("Settings", "SplashScreen", false));
    EXPECT_EQ(r.ReadString("Settings", "SplashScreen", ""), "1");
    EXPECT_DOUBLE_EQ(r.ReadFloat("Box", "DoorAirChanges", 0), 0.44348);
}

TEST_F(RegistryTest, StoredTextReadAsTypes)
{
    struct Case
    {
        const char* stored;
        int asInteger;  // default 7
        bool asBool;    // default true
        double asFloat; // default 7
    };
    const Case cases[] = {
        {"42", 42, true, 42},  {"0x1F", 31, true, 7},
        {"0X", 7, true, 7},    {"0", 0, false, 0},
        {"True", 7, true, 7},  {"1,5", 7, true, 7},
        {"1.5", 7, true, 1.5}, {" 12 ", 12, true, 12},
        {"", 7, true, 7},      {"99999999999", 7, true, 99999999999.0},
        {"nan", 7, true, 7},   {"5E-5", 7, true, 5e-5},
    };
    TRegistry r(file());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        r.WriteString("S", "K", c.stored);
        EXPECT_EQ(r.ReadInteger("S", "K", 7), c.asInteger);
        EXPECT_EQ(r.ReadBool("S", "K", true), c.asBool);
        EXPECT_DOUBLE_EQ(r.ReadFloat("S", "K", 7), c.asFloat);
    }
}

TEST_F(RegistryTest, MissingValuesAndBlankNamesGiveTheDefault)
{
    TRegistry r(file());
    r.WriteString("S", "K", "v");
    EXPECT_EQ(r.ReadString("S", "other", "d"), "d");
    EXPECT_EQ(r.ReadString("T", "K", "d"), "d");
    EXPECT_EQ(r.ReadString("S", "  ", "d"), "d");
    EXPECT_EQ(r.ReadString(" ", "K", "d"), "d");
    EXPECT_EQ(r.ReadInteger("S", "none", -3), -3);
    EXPECT_FALSE(r.ReadBool("S", "none", false));
    EXPECT_EQ(r.ReadFloat("S", "none", 2.5), 2.5);
}

TEST_F(RegistryTest, SectionsAndKeys)
{
    TRegistry r(file());
    r.WriteString("MRU", "0", "/a");
    r.WriteString("MRU", "1", "/b");
    r.WriteString("Other", "x", "1");
    EXPECT_EQ(r.ReadSection("MRU"), QStringList({"0", "1"}));
    EXPECT_TRUE(r.SectionExists("MRU"));
    EXPECT_TRUE(r.ValueExists("MRU", "1"));
    r.DeleteKey("MRU", "1");
    EXPECT_FALSE(r.ValueExists("MRU", "1"));
    r.EraseSection("MRU");
    EXPECT_FALSE(r.SectionExists("MRU"));
    EXPECT_TRUE(r.SectionExists("Other"));
    EXPECT_TRUE(r.ReadSection("Missing").isEmpty());
}

TEST(RegistryFloatText, ShortestGeneralForm)
{
    struct Case
    {
        double value;
        const char* text;
    };
    const Case cases[] = {
        {0.5, "0.5"},           {101.325, "101.325"}, {2, "2"},
        {0.0001, "0.0001"},     {0.00005, "5E-5"},    {1e20, "1E20"},
        {-1.25e-7, "-1.25E-7"}, {1e15, "1E15"},       {123456789012345.0, "123456789012345"},
        {0.1 + 0.2, "0.3"},     {-40, "-40"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(kv::FloatToRegistryText(c.value), c.text);
    }
}

TEST_F(RegistryTest, FloatsIgnoreACommaLocale)
{
    CommaLocale comma;
    if (!comma.active()) GTEST_SKIP() << "de_DE.UTF-8 locale not installed";
    TRegistry r(file());
    r.WriteFloat("S", "F", 2.25);
    EXPECT_EQ(r.ReadString("S", "F", ""), "2.25");
    EXPECT_EQ(r.ReadFloat("S", "F", 0), 2.25);
    r.WriteString("S", "F", "2,25");
    EXPECT_EQ(r.ReadFloat("S", "F", 9), 9);
}

TEST_F(RegistryTest, UnwritableStoreReportsTheFile)
{
    // A folder where the file should be: the store cannot be written.
    ASSERT_TRUE(QDir(tmp.path()).mkdir("App.conf"));
    TRegistry r(file());
    r.WriteString("S", "K", "v");
    try {
        r.UpdateFile();
        FAIL() << "no error";
    } catch (const EKvError& e) {
        EXPECT_EQ(std::string(e.what()), "Unable to write to " + file().toStdString());
    }
}

TEST(Registries, OpenedInAGivenFolder)
{
    QTemporaryDir tmp;
    kv::OpenRegistries(tmp.path(), "Kelvista");
    EXPECT_EQ(kv::AppRegistry().FileName(), tmp.filePath("Kelvista.conf"));
    EXPECT_EQ(kv::SharedRegistry().FileName(), tmp.filePath("Common.conf"));
    kv::SharedRegistry().WriteString("Box", "WallSArea", "length*height");
    kv::SharedRegistry().UpdateFile();
    EXPECT_TRUE(QFile::exists(tmp.filePath("Common.conf")));
}

} // namespace
