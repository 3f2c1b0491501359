#include "base/ini/EIniFileException.h"
#include "base/ini/TMemIniFile.h"
#include "base/ini/TPowerIniFile.h"

#include "testsupport/TempFolder.h"
#include "testsupport/WholeFile.h"

#include <gtest/gtest.h>

using kv::test::ReadFile;
using kv::test::TempFolder;
using kv::test::WriteFile;

namespace {

const std::string kRegions = "orphan=dropped\r\n"
                             "; comment\r\n"
                             "[Europe]\r\n"
                             "  Paris  =  fr.wdb  \r\n"
                             "Lyon=\"fr.wdb\"\r\n"
                             "lone line \r\n"
                             "Berlin=de1.wdb\r\n"
                             "BERLIN=de2.wdb\r\n"
                             "   ;indented comment\r\n"
                             "\r\n"
                             "[ Asia ]\r\n"
                             "Tokyo=jp.wdb\r\n"
                             "[europe]\r\n"
                             "Rome=\xE9t\xE9\r\n";

class TMemIniFileTest : public ::testing::Test
{
protected:
    void SetUp() override { WriteFile(path, kRegions); }

    TempFolder dir;
    std::string path = dir.file("Regions.idx");
};

TEST_F(TMemIniFileTest, ParsesAndAnswersFromMemory)
{
    TMemIniFile ini(path);
    const struct
    {
        const char* section;
        const char* key;
        const char* value;
    } cases[] = {
        {"europe", "Rome", "\xC3\xA9t\xC3\xA9"}, // the LAST [Europe] answers
        {"europe", "Paris", "<def>"},
        {"Asia", "tokyo", "jp.wdb"},
        {"Nowhere", "x", "<def>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.section) + "/" + c.key);
        EXPECT_EQ(ini.ReadString(c.section, c.key, "<def>"), c.value);
    }
    std::vector<std::string> list;
    ini.ReadSections(list);
    EXPECT_EQ(list, (std::vector<std::string>{"Europe", "Asia", "europe"}));
    // Erasing the last [Europe] uncovers the first one.
    ini.EraseSection("EUROPE");
    EXPECT_EQ(ini.ReadString("Europe", "berlin", ""), "de2.wdb");  // later duplicate key answers
    EXPECT_EQ(ini.ReadString("Europe", "Lyon", ""), "\"fr.wdb\""); // quotes kept
    ini.ReadSectionValues("Europe", list);
    EXPECT_EQ(list, (std::vector<std::string>{"Paris=fr.wdb", "Lyon=\"fr.wdb\"", "lone line",
                                              "Berlin=de1.wdb", "BERLIN=de2.wdb"}));
    ini.ReadSection("Europe", list);
    EXPECT_EQ(list, (std::vector<std::string>{"Paris", "Lyon", "", "Berlin", "BERLIN"}));
    ini.ReadSection("Missing", list);
    EXPECT_TRUE(list.empty());
}

TEST_F(TMemIniFileTest, WritesInMemoryUntilUpdateFile)
{
    TMemIniFile ini(path);
    ini.WriteString("Asia", "TOKYO", "jp2.wdb");
    ini.WriteString("Asia", "Seoul", "kr.wdb");
    ini.WriteString("Africa", "Cairo", "eg.wdb \xC2\xB0");
    ini.DeleteKey("europe", "rome");
    EXPECT_EQ(ini.ReadString("Asia", "tokyo", ""), "jp2.wdb");
    EXPECT_EQ(ini.ReadString("Africa", "Cairo", ""), "eg.wdb \xC2\xB0");
    EXPECT_FALSE(ini.SectionExists("europe")); // the last [europe] is now empty
    EXPECT_EQ(ReadFile(path), kRegions);

    ini.EraseSection("Europe");
    ini.UpdateFile();
    // Windows-1252 and CR LF are kept; comments and lines before the first section are not.
    EXPECT_EQ(ReadFile(path), "[Europe]\r\nParis=fr.wdb\r\nLyon=\"fr.wdb\"\r\nlone line\r\n"
                              "Berlin=de1.wdb\r\nBERLIN=de2.wdb\r\n\r\n"
                              "[Asia]\r\nTOKYO=jp2.wdb\r\nSeoul=kr.wdb\r\n\r\n"
                              "[Africa]\r\nCairo=eg.wdb \xB0\r\n\r\n");
    EXPECT_EQ(TMemIniFile(path).ReadString("asia", "SEOUL", ""), "kr.wdb");
}

TEST(TMemIniFile, MissingFileAndFailedUpdate)
{
    TempFolder dir;
    TPowerIniFile ini(dir.file("none/Kelvista.ini"));
    std::vector<std::string> list{"x"};
    ini.ReadSections(list);
    EXPECT_TRUE(list.empty());
    ini.WriteString("Data files", "Produce.dat", "a\\,b\\,c");
    EXPECT_THROW(ini.UpdateFile(), EIniFileException);
}

TEST(TMemIniFile, NewFileIsUtf8)
{
    TempFolder dir;
    const std::string path = dir.file("new.ini");
    TMemIniFile ini(path);
    ini.WriteString("S", "Unit",
                    "\xC2\xB0"
                    "C");
    ini.UpdateFile();
    EXPECT_EQ(ReadFile(path), "[S]\r\nUnit=\xC2\xB0"
                              "C\r\n\r\n");
}

} // namespace
