#include "core/CalcSettings.h"

#include "base/KvError.h"
#include "core/ReadWarnings.h"
#include "core/tests/CoreTestSupport.h"
#include "testsupport/CommaLocale.h"
#include "testsupport/TempFolder.h"
#include "testsupport/WholeFile.h"

#include <gtest/gtest.h>

#include <filesystem>

using kv::test::CommaLocale;

using kv::test::ReadFile;
using kv::test::TempFolder;
using kv::test::WriteFile;

namespace {

/// The lines of the file's "CalcSettings" section, without line ends.
std::vector<std::string> sectionLines(const std::string& fileName)
{
    std::vector<std::string> lines;
    const std::string text = ReadFile(fileName);
    std::size_t pos = 0;
    bool inSection = false;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(pos, end - pos);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        pos = end + 1;
        if (!line.empty() && line.front() == '[')
            inSection = line == "[CalcSettings]";
        else if (inSection && !line.empty())
            lines.push_back(line);
    }
    return lines;
}

const std::vector<std::string> kDefaultLines = {"RoomRH=0.90",
                                                "RoomVolLimit=0.7",
                                                "FanEfficiency=0.65",
                                                "FanPressure=0.20",
                                                "FanStartFactor=1.20",
                                                "OtherBulkDensity=630.0",
                                                "MeatBulkDensity=590.0",
                                                "FishBulkDensity=620.0",
                                                "VegetBulkDensity=480.0",
                                                "WaterBulkDensity=800.0",
                                                "LoTemp=-10.0",
                                                "LoTempAirChanges=15.0",
                                                "HiTempAirChanges=50.0",
                                                "SolveOnLoad=1",
                                                "EnteringProdTemp=20",
                                                "DailyProdLoad=500",
                                                "TotalProdMass=1000"};

bool sameSettings(const CalcSettings& a, const CalcSettings& b)
{
    return a.RoomRH == b.RoomRH && a.RoomVolLimit == b.RoomVolLimit && a.FanEfficiency == b.FanEfficiency &&
           a.FanPressure == b.FanPressure && a.FanStartFactor == b.FanStartFactor &&
           a.OtherBulkDensity == b.OtherBulkDensity && a.MeatBulkDensity == b.MeatBulkDensity &&
           a.FishBulkDensity == b.FishBulkDensity && a.VegetBulkDensity == b.VegetBulkDensity &&
           a.WaterBulkDensity == b.WaterBulkDensity && a.LoTemp == b.LoTemp &&
           a.LoTempAirChanges == b.LoTempAirChanges && a.HiTempAirChanges == b.HiTempAirChanges &&
           a.SolveOnLoad == b.SolveOnLoad && a.EnteringProdTemp == b.EnteringProdTemp &&
           a.DailyProdLoad == b.DailyProdLoad && a.TotalProdMass == b.TotalProdMass;
}

} // namespace

TEST(CalcSettings, ResetWritesTheSeventeenKeysInOrder)
{
    TempFolder folder;
    const std::string file = folder.file("Settings.ini");
    WriteFile(file, "[CalcSettings]\r\nRoomRH=0.5\r\nRoomVolLimit=0.3\r\n[Other]\r\nKeep=1\r\n");
    CalcSettings s;
    s.RoomRH = 0.5;
    s.TotalProdMass = 3;
    kv::ResetSettings(s, file);
    EXPECT_TRUE(sameSettings(s, CalcSettings()));
    EXPECT_EQ(sectionLines(file), kDefaultLines);
    EXPECT_NE(ReadFile(file).find("Keep=1"), std::string::npos) << "other sections stay";
}

TEST(CalcSettings, LoadWithoutAFileWritesTheDefaults)
{
    TempFolder folder;
    const std::string file = folder.file("Settings.ini");
    CalcSettings s;
    s.LoTemp = 4;
    kv::LoadSettings(s, file);
    EXPECT_TRUE(sameSettings(s, CalcSettings()));
    EXPECT_EQ(sectionLines(file), kDefaultLines);
}

TEST(CalcSettings, LoadOfAPathThatCannotBeCheckedIsRefusedInWords)
{
    TempFolder folder;
    // A link to itself: checking whether it exists fails, it is not "missing".
    const std::string file = folder.file("Settings.ini");
    std::filesystem::create_symlink(file, file);
    CalcSettings s;
    s.LoTemp = 4;
    try {
        kv::LoadSettings(s, file);
        ADD_FAILURE() << "loaded";
    } catch (const EKvError& e) {
        EXPECT_EQ(std::string(e.what()).rfind(file + " cannot be read: ", 0), 0u) << e.what();
    }
    EXPECT_EQ(s.LoTemp, 4);
    EXPECT_TRUE(std::filesystem::is_symlink(file)) << "never replaced by the defaults";
}

TEST(CalcSettings, ReadTakesDefaultsForMissingOrUnreadableKeys)
{
    TempFolder folder;
    const std::string file = folder.file("Settings.ini");
    const std::string text = "[CalcSettings]\r\nRoomRH=0.85\r\n";
    WriteFile(file, text);
    CalcSettings s;
    s.HiTempAirChanges = 1;
    kv::LoadSettings(s, file);
    CalcSettings expected;
    expected.RoomRH = 0.85;
    EXPECT_TRUE(sameSettings(s, expected));
    EXPECT_EQ(ReadFile(file), text) << "reading never writes";

    WriteFile(file, "[CalcSettings]\r\nRoomVolLimit=0.75\r\nFanPressure=\r\nLoTemp=abc\r\n"
                    "MeatBulkDensity=1,5\r\nSolveOnLoad=0\r\nTotalProdMass=2500\r\nDailyProdLoad=750.5\r\n");
    kv::ReadSettings(s, file);
    expected = CalcSettings();
    expected.RoomVolLimit = 0.75;
    expected.SolveOnLoad = false;
    expected.TotalProdMass = 2500;
    expected.DailyProdLoad = 750.5;
    EXPECT_TRUE(sameSettings(s, expected));
}

TEST(CalcSettings, ValuesOutsideTheirRangeTakeTheDefaultAndAreReported)
{
    TempFolder folder;
    const std::string file = folder.file("Settings.ini");
    WriteFile(file, "[CalcSettings]\r\nRoomRH=1.5\r\nFanEfficiency=0\r\nLoTemp=abc\r\nFanPressure=\r\n"
                    "HiTempAirChanges=40\r\nTotalProdMass=-7\r\nDailyProdLoad=12.5\r\n");
    CalcSettings s;
    TReadWarnings warnings;
    kv::ReadSettings(s, file, &warnings);
    CalcSettings expected;
    expected.HiTempAirChanges = 40;
    expected.DailyProdLoad = 12.5;
    EXPECT_TRUE(sameSettings(s, expected));
    EXPECT_EQ(warnings.Text(), "Settings.ini RoomRH: 1.5 read, 0.9 (default) used\n"
                               "Settings.ini FanEfficiency: 0 read, 0.65 (default) used\n"
                               "Settings.ini LoTemp: abc read, -10 (default) used\n"
                               "Settings.ini TotalProdMass: -7 read, 1000 (default) used\n");
}

TEST(CalcSettings, WrittenTextIgnoresTheLocale)
{
    CommaLocale comma;
    if (!comma.active()) GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    TempFolder folder;
    const std::string file = folder.file("Settings.ini");
    CalcSettings s;
    kv::ResetSettings(s, file);
    CalcSettings read;
    read.RoomRH = 0;
    kv::ReadSettings(read, file);
    EXPECT_EQ(sectionLines(file), kDefaultLines);
    EXPECT_TRUE(sameSettings(read, CalcSettings()));
}

TEST(CalcSettings, UnwritableFileRaisesAndKeepsTheValues)
{
    TempFolder folder;
    const std::string file = folder.file("missing-folder/Settings.ini");
    CalcSettings s;
    s.RoomRH = 0.8;
    EXPECT_THROW(kv::WriteSettings(s, file), EKvError);
    EXPECT_EQ(s.RoomRH, 0.8);
}
