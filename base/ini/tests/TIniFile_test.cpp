#include "base/FileBytes.h"
#include "base/ini/EIniFileException.h"
#include "base/ini/TBatchIniFile.h"
#include "base/ini/TIniFile.h"
#include "base/ini/TwIniFile.h"

#include "testsupport/TempFolder.h"
#include "testsupport/WholeFile.h"

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

using kv::test::ReadFile;
using kv::test::TempFolder;
using kv::test::WriteFile;

// Every umask() call of this test program is counted here (the program's own definition takes
// the place of the C library's), then passed on to the kernel.
static std::atomic<int> g_umaskCalls{0};
extern "C" mode_t umask(mode_t mask) noexcept
{
    ++g_umaskCalls;
    return static_cast<mode_t>(::syscall(SYS_umask, mask));
}

namespace {

// A settings file as the Windows program writes it: Windows-1252, CR LF.
const std::string kWindowsFile = "; settings\r\n"
                                 "orphan=before any section\r\n"
                                 "[Main]\r\n"
                                 "  Name = Cold room \r\n"
                                 "Quoted=\"  spaced  \"\r\n"
                                 "Single='x'\r\n"
                                 "Half=\"open\r\n"
                                 "Unit=\xB0"
                                 "C\r\n"
                                 "Dup=first\r\n"
                                 "Dup=second\r\n"
                                 "Flag\r\n"
                                 "\r\n"
                                 "[main]\r\n"
                                 "Other=in the second section\r\n"
                                 "\r\n"
                                 "[Plant]\r\n"
                                 "Hours=16\r\n";

class TIniFileTest : public ::testing::Test
{
protected:
    void SetUp() override { WriteFile(path, kWindowsFile); }
    std::string Content() const { return ReadFile(path); }

    TempFolder dir;
    std::string path = dir.file("Kelvista.ini");
};

TEST_F(TIniFileTest, ReadsProfileRules)
{
    const struct
    {
        const char* section;
        const char* key;
        const char* value;
    } cases[] = {
        {"MAIN", "name", "Cold room"},
        {"Main", "Quoted", "  spaced  "},
        {"Main", "Single", "x"},
        {"Main", "Half", "\"open"},
        {"Main", "Unit",
         "\xC2\xB0"
         "C"}, // Windows-1252 degree sign read as UTF-8
        {"Main", "Dup", "first"},
        {"Main", "Flag", ""},
        {"Main", "Other", "<def>"}, // only the first [Main] answers
        {"Main", "orphan", "<def>"},
        {" Plant ", " Hours ", "16"},
        {"Plant", "  ", "<def>"},
        {"", "Hours", "<def>"},
        {"Missing", "Hours", "<def>"},
    };
    TIniFile ini(path);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.section) + "/" + c.key);
        EXPECT_EQ(ini.ReadString(c.section, c.key, "<def>"), c.value);
    }
    EXPECT_EQ(TIniFile(dir.file("none.ini")).ReadString("Main", "Name", "d"), "d");
}

TEST_F(TIniFileTest, ListsSectionsAndKeys)
{
    TIniFile ini(path);
    std::vector<std::string> list{"untouched"};
    ini.ReadSection("  ", list);
    EXPECT_EQ(list, std::vector<std::string>{"untouched"});
    ini.ReadSection("plant", list);
    EXPECT_EQ(list, std::vector<std::string>{"Hours"});
    ini.ReadSections(list);
    EXPECT_EQ(list, (std::vector<std::string>{"Main", "main", "Plant"}));
    ini.ReadSectionValues("Main", list);
    EXPECT_EQ(list,
              (std::vector<std::string>{"Name=Cold room", "Quoted=  spaced  ", "Single=x", "Half=\"open",
                                        "Unit=\xC2\xB0"
                                        "C",
                                        "Dup=first", "Dup=first", "Flag="}));
    EXPECT_TRUE(ini.SectionExists("PLANT"));
    EXPECT_FALSE(ini.SectionExists("Nothing"));
    EXPECT_TRUE(ini.ValueExists("Plant", "hours"));
    EXPECT_FALSE(ini.ValueExists("Plant", "Days"));
}

TEST_F(TIniFileTest, UnchangedWriteKeepsEveryByte)
{
    TIniFile ini(path);
    ini.WriteString("main", "DUP", "first");
    ini.WriteString("Main", "Unit",
                    "\xC2\xB0"
                    "C");
    EXPECT_EQ(Content(), kWindowsFile);
}

TEST_F(TIniFileTest, WritesInPlaceAndAtSectionEnd)
{
    TIniFile ini(path);
    ini.WriteString("MAIN", "dup", "third"); // first key, in place, its spelling kept
    ini.WriteString("Main", "Unit",
                    "\xC2\xB0"
                    "F");                            // stays Windows-1252
    ini.WriteString("Main", "Added", "1");           // after the last entry of the section
    ini.WriteString("Plant", "Fans", "2");           // last section, file end
    ini.WriteString("Zone", "Text", "\xCE\xA9 ohm"); // new section; Omega not in the code page
    std::string expected = kWindowsFile;
    auto replace = [&](const std::string& from, const std::string& to) {
        expected.replace(expected.find(from), from.size(), to);
    };
    replace("Dup=first\r\n", "Dup=third\r\n");
    replace("Unit=\xB0"
            "C",
            "Unit=\xB0"
            "F");
    replace("Flag\r\n", "Flag\r\nAdded=1\r\n");
    expected += "Fans=2\r\n\r\n[Zone]\r\nText=? ohm\r\n";
    EXPECT_EQ(Content(), expected);
    EXPECT_EQ(ini.ReadString("main", "dup", ""), "third");
}

TEST_F(TIniFileTest, EraseSectionAndDeleteKey)
{
    TIniFile ini(path);
    ini.DeleteKey("Main", "Dup"); // the first of the two
    EXPECT_EQ(ini.ReadString("Main", "Dup", ""), "second");
    ini.EraseSection("main"); // the first [Main] with all its lines
    EXPECT_EQ(ini.ReadString("Main", "Other", ""), "in the second section");
    ini.EraseSection("NoSuchSection");
    ini.DeleteKey("Plant", "NoSuchKey");
    EXPECT_EQ(Content(),
              "; settings\r\norphan=before any section\r\n[main]\r\nOther=in the second section\r\n"
              "\r\n[Plant]\r\nHours=16\r\n");
}

TEST(TIniFile, NewFileIsUtf8WithCrLf)
{
    TempFolder dir;
    const std::string path = dir.file("Settings.ini");
    TIniFile ini(path);
    ini.WriteString("CalcSettings", "Unit",
                    "\xC2\xB0"
                    "C");
    ini.WriteString("CalcSettings", "Safety", "10");
    ini.WriteString("Other", "x", "y");
    EXPECT_EQ(ReadFile(path), "[CalcSettings]\r\nUnit=\xC2\xB0"
                              "C\r\nSafety=10\r\n\r\n[Other]\r\nx=y\r\n");
    // No temporary file is left beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.file("")), {}), 1);
}

TEST(TIniFile, KeepsLineEndsAndMissingFinalLineEnd)
{
    TempFolder dir;
    const std::string path = dir.file("unix.ini");
    WriteFile(path, "[A]\nx=1");
    TIniFile ini(path);
    ini.WriteString("A", "y", "2");
    ini.WriteString("B", "z", "3");
    EXPECT_EQ(ReadFile(path), "[A]\nx=1\ny=2\n\n[B]\nz=3");
}

TEST(TIniFile, LongValueIsCut)
{
    TempFolder dir;
    TIniFile ini(dir.file("long.ini"));
    std::string value(2046, 'a');
    value += "\xC2\xB0\xC2\xB0"; // the cut falls after the first two-byte character
    ini.WriteString("S", "k", value);
    const std::string read = ini.ReadString("S", "k", "");
    EXPECT_EQ(read, value.substr(0, 2048));
    std::vector<std::string> values;
    ini.ReadSectionValues("S", values);
    EXPECT_EQ(values.at(0), "k=" + read);
}

TEST(TIniFile, FailedWriteRaises)
{
    TempFolder dir;
    const std::string missingFolder = dir.file("no/such/folder/x.ini");
    TIniFile ini(missingFolder);
    try {
        ini.WriteString("S", "k", "v");
        FAIL() << "no exception";
    } catch (const EIniFileException& e) {
        EXPECT_EQ(std::string(e.what()), "Unable to write to " + missingFolder);
    }
    EXPECT_THROW(ini.WriteString(" ", "k", "v"), EIniFileException);
}

// A full disk, simulated by a file size limit: the write fails, the old content stays whole and
// no temporary file is left.
TEST(TIniFile, FullDiskKeepsPreviousContent)
{
    TempFolder dir;
    const std::string path = dir.file("full.ini");
    const std::string before = "[S]\r\nk=1\r\n";
    WriteFile(path, before);
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    auto* oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = 64;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    TwIniFile ini(path);
    EXPECT_THROW(ini.WriteString("S", "k", std::string(200, 'x')), EIniFileException);
    EXPECT_THROW(ini.WriteSectionValues("T", {"a=1", "b=" + std::string(200, 'x')}), EIniFileException);
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(ReadFile(path), before);
    EXPECT_EQ(ini.ReadString("S", "k", ""), "1"); // the failed change is not kept in memory
    EXPECT_FALSE(ini.SectionExists("T"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.file("")), {}), 1);
}

TEST(TIniFile, KeepsPermissionsAndSymbolicLinks)
{
    TempFolder dir;
    const std::string target = dir.file("real.ini");
    const std::string link = dir.file("link.ini");
    WriteFile(target, "[S]\r\nk=1\r\n");
    ::chmod(target.c_str(), 0640);
    std::filesystem::create_symlink(target, link);
    TIniFile(link).WriteString("S", "k", "2");
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(ReadFile(target), "[S]\r\nk=2\r\n");
    struct stat st
    {
    };
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

// A new file gets the mode the umask allows. The umask belongs to the whole process: setting
// it to 0 for a moment, even only to read it, lets a file another thread creates meanwhile come
// out writable by everyone. The write must therefore never call umask() at all.
TEST(FileBytes, NewFileFollowsTheUmaskWithoutChangingIt)
{
    TempFolder dir;
    const mode_t saved = ::umask(027);
    const int callsBefore = g_umaskCalls;
    ASSERT_TRUE(kv::WriteFileAtomically(dir.file("new.ini"), "[S]\r\n"));
    const int calls = g_umaskCalls - callsBefore;
    ::umask(saved);
    EXPECT_EQ(calls, 0);
    struct stat st
    {
    };
    ASSERT_EQ(::stat(dir.file("new.ini").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST(TIniFile, SeesChangesMadeByOthers)
{
    TempFolder dir;
    const std::string path = dir.file("shared.ini");
    WriteFile(path, "[S]\r\nk=1\r\n");
    TIniFile ini(path);
    EXPECT_EQ(ini.ReadString("S", "k", ""), "1");
    WriteFile(path, "[S]\r\nk=22\r\n");
    EXPECT_EQ(ini.ReadString("S", "k", ""), "22");
    std::filesystem::remove(path);
    EXPECT_EQ(ini.ReadString("S", "k", "gone"), "gone");
    TIniFile(path).WriteString("S", "k", "3");
    EXPECT_EQ(ini.ReadString("S", "k", ""), "3");
    ini.WriteString("S", "j", "4");
    EXPECT_EQ(ReadFile(path), "[S]\r\nk=3\r\nj=4\r\n");
}

TEST(TwIniFile, WriteSectionValues)
{
    TempFolder dir;
    TwIniFile ini(dir.file("live.dat"));
    ini.WriteString("Beef", "Cp", "3.1");
    ini.WriteSectionValues("beef", {" Cp = 3.2 ", "no equals sign", " = no name", "Freeze=-1.7"});
    std::vector<std::string> values;
    ini.ReadSectionValues("Beef", values);
    EXPECT_EQ(values, (std::vector<std::string>{"Cp=3.2", "Freeze=-1.7"}));
}

TEST(TBatchIniFile, WritesOnceAndKeepsWhatItDoesNotTouch)
{
    TempFolder dir;
    const std::string path = dir.file("export.txt");
    const std::string before = "; kept by hand\r\n\r\nbefore=any section\r\n[Other]\r\nkey = spaced  \r\n\r\n"
                               "; note\r\n[Load]\r\nWall=1.000\r\nMine=7\r\n";
    WriteFile(path, before);
    TBatchIniFile ini(path);
    ini.WriteString("Load", "Wall", "2.500");
    ini.WriteString("Load", "Vent", "0.100");
    ini.WriteString("Units", "Duty", "kW");
    EXPECT_EQ(ini.ReadString("Load", "Wall", ""), "2.500") << "reads see the pending writes";
    EXPECT_EQ(ReadFile(path), before) << "nothing lands before UpdateFile";
    ini.UpdateFile();
    EXPECT_EQ(ReadFile(path), "; kept by hand\r\n\r\nbefore=any section\r\n[Other]\r\nkey = spaced  \r\n\r\n"
                              "; note\r\n[Load]\r\nWall=2.500\r\nMine=7\r\nVent=0.100\r\n"
                              "\r\n[Units]\r\nDuty=kW\r\n");
    ini.DeleteKey("Load", "Mine");
    ini.UpdateFile();
    EXPECT_EQ(ini.ReadString("Load", "Mine", "gone"), "gone");
    EXPECT_EQ(ini.ReadString("Other", "key", ""), "spaced");

    // Edits waiting for UpdateFile are not dropped when the file changes meanwhile.
    ini.WriteString("Load", "Wall", "3.000");
    WriteFile(path, "[Load]\r\nWall=9\r\n");
    ini.UpdateFile();
    EXPECT_EQ(TIniFile(path).ReadString("Load", "Wall", ""), "3.000");
}

} // namespace
