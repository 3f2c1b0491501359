#include "base/KvError.h"
#include "base/NumText.h"
#include "base/ini/TMemIniFile.h"
#include "examples/ExampleProjects.h"
#include "files/IniExport.h"

#include "ProjectFixture.h"
#include "testsupport/CommaLocale.h"
#include "testsupport/WholeFile.h"

using kv::test::CommaLocale;
using kv::test::ReadFile;
using kv::test::WriteFile;

namespace {

class IniExportTest : public ProjectTest
{
};

struct KeyCase
{
    const char* section;
    const char* key;
    const char* value;
};

TEST_F(IniExportTest, KeysAndLinePatterns)
{
    TExampleProject ex = MakeChillerExample(*context);
    const std::string path = dir.file("out.txt");
    kv::ExportToIniFile(*ex.Project, ex.Properties, path);
    TMemIniFile ini(path);
    const KeyCase cases[] = {
        {"Units", "DecimalSeparator", "."},
        {"Units", "ThousandSeparator", ","},
        {"Units", "Duty", "kW"},
        {"Proj", "Name", "Fruit chiller"},
        {"Proj", "Barometer", "101.325"},
        {"Proj", "Ambient", "32.0/21.0"},
        {"Room", "Length", "8.000"},
        {"Room", "Temp", "2.00"},
        {"File", "Name", "Kelvista"},
        {"Load", "Solved", "False"},
        {"Struct", "Count", "7"},
        {"Struct", "Item0",
         "Wall, \"North wall\", \"Polyurethane Panel (100mm)\", length*height, \"Ambient\""},
        {"Struct", "Sun3", "1, 1, 1,"},
        {"Struct", "Leak6", "0, 0.00, 2.4, 1.5, 1, 0, 60, 15, 10"},
        {"Zones", "Corridor", "15.00/10.50"},
        {"Dims", "height", "4.000"},
        {"Prod", "Count", "1"},
        {"Prod", "Group0", "Fruit"},
        {"Prod", "Rate0", "2000.000"},
        {"Prod", "Mass0", "24000"},
        {"Prod", "Temp0", "18.0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.section) + "/" + c.key);
        EXPECT_EQ(ini.ReadString(c.section, c.key, "<missing>"), c.value);
    }
    EXPECT_FALSE(ini.ValueExists("Struct", "Leak0"));
    EXPECT_TRUE(ini.ValueExists("Prod", "pdtime"));
}

TEST_F(IniExportTest, OtherKeysOfAnExistingFileSurvive)
{
    const std::string path = dir.file("out.txt");
    WriteFile(path, "[Mine]\nKeep=yes\n[Proj]\nName=old\nOwn=1\n");
    auto k = newProject();
    kv::ExportToIniFile(*k, {"New name", "", "", "", "", 0}, path);
    TMemIniFile ini(path);
    EXPECT_EQ(ini.ReadString("Mine", "Keep", ""), "yes");
    EXPECT_EQ(ini.ReadString("Proj", "Own", ""), "1");
    EXPECT_EQ(ini.ReadString("Proj", "Name", ""), "New name");
}

TEST_F(IniExportTest, ATargetThatIsNotTextIsRefusedUntouched)
{
    const std::string utf16 = std::string("\xFF\xFE[\0M\0i\0n\0e\0]\0\r\0\n\0", 18);
    const std::string binary = std::string("\x7F"
                                           "ELF\x02\x01\x01\0\0\0[Proj]\n",
                                           17);
    for (const std::string& content : {utf16, binary}) {
        const std::string path = dir.file("target.txt");
        WriteFile(path, content);
        try {
            kv::ExportToIniFile(*newProject(), {"New name", "", "", "", "", 0}, path);
            ADD_FAILURE() << "exported";
        } catch (const EKvError& e) {
            EXPECT_EQ(e.what(), "Cannot write file " + path +
                                    ": it is not a text file (UTF-16 or binary) and would lose its content");
        }
        EXPECT_EQ(ReadFile(path), content);
    }
}

TEST_F(IniExportTest, CommentsBlankLinesAndOtherSectionsStayByteForByte)
{
    const std::string path = dir.file("out.txt");
    const std::string head = "; read by the plant program\r\n\r\nloose=line before any section\r\n";
    const std::string mine = "[Mine]\r\nKeep = yes   \r\n; why\r\n\r\n";
    WriteFile(path, head + mine + "[Proj]\r\n; the name is exported\r\nName=old\r\n");
    auto k = newProject();
    kv::ExportToIniFile(*k, {"New name", "", "", "", "", 0}, path);
    const std::string text = ReadFile(path);
    EXPECT_EQ(text.substr(0, head.size() + mine.size()), head + mine) << text;
    EXPECT_NE(text.find("[Proj]\r\n; the name is exported\r\nName=New name\r\n"), std::string::npos) << text;
}

TEST_F(IniExportTest, SolvedLoadsUnderACommaLocale)
{
    CommaLocale comma;
    TExampleProject ex = MakeFreezerExample(*context);
    ASSERT_TRUE(ex.Project->Solve());
    const std::string path = dir.file("out.txt");
    kv::ExportToIniFile(*ex.Project, ex.Properties, path);
    TMemIniFile ini(path);
    EXPECT_EQ(ini.ReadString("Load", "Solved", ""), "True");
    EXPECT_EQ(ini.ReadString("Plant", "Duty", ""), kv::FormatFixed(ex.Project->PlantDuty, 3));
    EXPECT_EQ(ini.ReadString("Plant", "Duty", "").find(','), std::string::npos);
}

} // namespace
