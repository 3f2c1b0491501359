// Runs the built kelvista-cli on the example projects and on bad input.
#include "testsupport/TempFolder.h"
#include "testsupport/WholeFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using kv::test::ReadFile;

/// Address space of a run that must run out of memory: three times what the
/// program needs for a small project, room for reading a 60 MB file but not
/// for decoding the 60 MB text in it as well (the whole solve takes 125 MB).
constexpr long kMemoryCapKb = 96 * 1024;

struct CliResult
{
    int code = -1;
    std::string out;
    std::string err;
};

std::string quoted(const std::string& s)
{
    std::string q = "'";
    for (char c : s)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

class CliFilesTest : public ::testing::Test
{
protected:
    std::string path(const std::string& name) const { return folder.file(name); }
    static std::string example(const std::string& name)
    {
        return std::string(KV_SOURCE_DIR) + "/examples/" + name;
    }

    /// Runs the program; `env` adds variables ("NAME=value "); `memoryKb`, when
    /// not 0, caps its address space.
    CliResult run(const std::string& args, const std::string& env = std::string(), long memoryKb = 0)
    {
        const std::string out = path("stdout.txt");
        const std::string err = path("stderr.txt");
        const std::string cap = memoryKb ? "ulimit -v " + std::to_string(memoryKb) + "; " : std::string();
        const std::string command = cap + "KELVISTA_DATA_DIR=" + quoted(KV_BUILD_DATA_DIR) + " " + env +
                                    quoted(KV_CLI_PATH) + " " + args + " >" + quoted(out) + " 2>" +
                                    quoted(err);
        const int status = std::system(command.c_str());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(out), ReadFile(err)};
    }

    kv::test::TempFolder folder;
};

TEST_F(CliFilesTest, ConvertBothWays)
{
    CliResult r = run("convert " + quoted(example("chiller-fruit.kvd")) + " " + quoted(path("a.kvx")));
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(ReadFile(path("a.kvx")).find("<datafile program=\"Kelvista\""), std::string::npos);
    r = run("convert " + quoted(path("a.kvx")) + " " + quoted(path("b.KVD")));
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(ReadFile(path("b.KVD")).substr(0, 28), ReadFile(example("chiller-fruit.kvd")).substr(0, 28));
}

TEST_F(CliFilesTest, UnreadableFilesAndUsage)
{
    const std::string missing = path("missing.kvd");
    CliResult r = run("convert " + quoted(missing) + " " + quoted(path("x.kvx")));
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find(missing + " not found"), std::string::npos) << r.err;
    std::ofstream(path("bad.kvd")) << "not a project";
    r = run("export-ini " + quoted(path("bad.kvd")) + " " + quoted(path("x.txt")));
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("Error reading file " + path("bad.kvd")), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(path("x.txt")));
    const std::string other = std::string(KV_SOURCE_DIR) + "/files/tests/bad/other-kind.kvx";
    r = run("solve " + quoted(other));
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.err, "kelvista-cli: error: " + other + ": Not a Kelvista data file...\n");
    EXPECT_EQ(run("convert one").code, 2);
    EXPECT_EQ(run("template").code, 2);
    EXPECT_EQ(run("convert " + quoted(example("chiller-fruit.kvd")) + " " + quoted(path("x.doc"))).code, 2);
}

TEST_F(CliFilesTest, ExportIni)
{
    CliResult r = run("export-ini " + quoted(example("freezer-meat.kvx")) + " " + quoted(path("f.txt")));
    ASSERT_EQ(r.code, 0) << r.err;
    const std::string text = ReadFile(path("f.txt"));
    EXPECT_NE(text.find("DecimalSeparator=."), std::string::npos);
    EXPECT_NE(text.find("Solved=False"), std::string::npos);
    r = run("export-ini " + quoted(example("freezer-meat.kvd")) + " " + quoted(path("g.txt")) + " --solve");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(ReadFile(path("g.txt")).find("Solved=True"), std::string::npos);
}

TEST_F(CliFilesTest, Templates)
{
    CliResult r = run("template list");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("Chiller\n"), std::string::npos);
    EXPECT_NE(r.out.find("Freezer\n"), std::string::npos);
    r = run("template new Freezer " + quoted(path("new.kvd")));
    ASSERT_EQ(r.code, 0) << r.err;
    r = run("convert " + quoted(path("new.kvd")) + " " + quoted(path("new-copy.kvd")) + " --no-solve");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(ReadFile(path("new.kvd")), ReadFile(path("new-copy.kvd")));
    r = run("template new Nowhere " + quoted(path("none.kvd")));
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("Nowhere not found in database"), std::string::npos) << r.err;
}

} // namespace

namespace {

TEST_F(CliFilesTest, SolveAProjectFile)
{
    CliResult r = run("solve " + quoted(example("chiller-fruit.kvd")));
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("Plant duty"), std::string::npos);
    EXPECT_NE(r.out.find("Solved"), std::string::npos);
    r = run("solve " + quoted(example("freezer-meat.kvd")) + " --json");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("\"FileVersion\": 1"), std::string::npos);
    EXPECT_NE(r.out.find("\"ProjectName\": \"Meat freezer\""), std::string::npos);
    EXPECT_NE(r.out.find("\"Date\": \"2026-01-15\""), std::string::npos);
    EXPECT_NE(r.out.find("\"Solved\": true"), std::string::npos);
    r = run("solve " + quoted(example("freezer-meat.kvx")) + " --json --no-solve");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("\"Solved\": false"), std::string::npos);
    r = run("solve " + quoted(path("none.kvx")));
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find(path("none.kvx") + " not found"), std::string::npos) << r.err;
    EXPECT_EQ(run("solve --new " + quoted(example("freezer-meat.kvd"))).code, 2);
}

} // namespace

namespace {

TEST_F(CliFilesTest, SolveSeveralFiles)
{
    const std::string a = quoted(example("chiller-fruit.kvd"));
    const std::string b = quoted(example("freezer-meat.kvx"));
    CliResult r = run("solve " + a + " " + b);
    ASSERT_EQ(r.code, 0) << r.err;
    const std::size_t first = r.out.find("Plant duty");
    ASSERT_NE(first, std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Plant duty", first + 1), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(example("freezer-meat.kvx") + "\n"), std::string::npos) << r.out;
    r = run("solve " + a + " " + b + " --json");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out.substr(0, 2), "[\n");
    EXPECT_EQ(r.out.substr(r.out.size() - 4), "}\n]\n");
    EXPECT_NE(r.out.find("\"ProjectName\": \"Fruit chiller\""), std::string::npos);
    EXPECT_NE(r.out.find("},\n{"), std::string::npos) << "two objects in one array";
    // A file that cannot be read does not stop the others; the exit code says so.
    r = run("solve " + quoted(path("none.kvd")) + " " + a);
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.out.find("Plant duty"), std::string::npos);
}

TEST_F(CliFilesTest, HelpListsEveryCommand)
{
    const CliResult r = run("--help");
    ASSERT_EQ(r.code, 0);
    for (const char* text :
         {"psy state", "psy pressure", "psy altitude", "solve --new", "solve FILE...",
          "convert IN OUT [--no-solve]", "export-ini FILE", "template list", "template new", "--strict"})
        EXPECT_NE(r.out.find(text), std::string::npos) << text << "\n" << r.out;
}

TEST_F(CliFilesTest, ConvertSolvesBeforeWriting)
{
    CliResult r = run("convert " + quoted(example("chiller-fruit.kvd")) + " " + quoted(path("a.kvx")));
    ASSERT_EQ(r.code, 0) << r.err;
    const std::string solved = ReadFile(path("a.kvx"));
    EXPECT_NE(solved.find("status=\"Solved\""), std::string::npos);
    EXPECT_NE(solved.find("<wall>1.215</wall>"), std::string::npos) << "the transmission load";
    r = run("convert " + quoted(example("chiller-fruit.kvd")) + " " + quoted(path("b.kvx")) + " --no-solve");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(ReadFile(path("b.kvx")).find("status=\"Unsolved\""), std::string::npos);
}

TEST_F(CliFilesTest, WarningsGoToStandardErrorAndStrictRefuses)
{
    std::string text = ReadFile(example("chiller-fruit.kvx"));
    const std::string pressure = "<pa units=\"kPa\">101.325</pa>";
    ASSERT_NE(text.find(pressure), std::string::npos);
    text.replace(text.find(pressure), pressure.size(), "<pa units=\"kPa\">1e6</pa>");
    const std::string bad = path("bad.kvx");
    std::ofstream(bad, std::ios::binary) << text;
    const std::string warning =
        "kelvista-cli: warning: " + bad + ": Barometric pressure: 1000000 kPa read, 120 kPa used";

    CliResult r = run("solve " + quoted(bad));
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.err.find(warning), std::string::npos) << r.err;
    r = run("--strict solve " + quoted(bad));
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find(warning), std::string::npos) << r.err;
    EXPECT_EQ(r.out.find("Plant duty"), std::string::npos) << "a refused file gives no result";
    r = run("convert " + quoted(bad) + " " + quoted(path("out.kvd")) + " --strict");
    EXPECT_EQ(r.code, 2);
    EXPECT_FALSE(fs::exists(path("out.kvd")));
    r = run("--strict solve " + quoted(example("chiller-fruit.kvx")));
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(r.err.empty()) << r.err;
}

TEST_F(CliFilesTest, SettingsOutsideTheirRangeAreReported)
{
    std::ofstream(path("Settings.ini")) << "[CalcSettings]\nRoomRH=1.5\n";
    const std::string env = "KELVISTA_PROGRAM_DIR=" + quoted(folder.path().string()) + " ";
    const std::string file = quoted(example("chiller-fruit.kvd"));
    CliResult r = run("solve " + file, env);
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.err.find("kelvista-cli: warning: Settings.ini RoomRH: 1.5 read, 0.9 (default) used"),
              std::string::npos)
        << r.err;
    r = run("solve --strict " + file, env);
    EXPECT_EQ(r.code, 2) << r.err;
}

TEST_F(CliFilesTest, TheExamplesShipWithTheData)
{
    for (const char* name :
         {"chiller-fruit.kvd", "chiller-fruit.kvx", "freezer-meat.kvd", "freezer-meat.kvx"}) {
        const std::string shipped = std::string(KV_BUILD_DATA_DIR) + "/examples/" + name;
        EXPECT_EQ(ReadFile(shipped), ReadFile(example(name))) << shipped;
    }
    const CliResult r =
        run("solve " + quoted(std::string(KV_BUILD_DATA_DIR) + "/examples/chiller-fruit.kvd"));
    EXPECT_EQ(r.code, 0) << r.err;
}

TEST_F(CliFilesTest, RunningOutOfMemoryIsAMessageNotAnAbort)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer reserves more address space than the cap leaves";
#endif
    // A project whose name alone takes 60 MB (within the size limit), read with
    // the address space capped below what decoding it needs.
    std::string bytes = ReadFile(example("chiller-fruit.kvd"));
    const std::size_t nameAt = 2 + 26; // after the signature: tag, length, 26 characters
    ASSERT_EQ(bytes[nameAt], '\x06');
    const std::size_t nameSize = 2 + static_cast<unsigned char>(bytes[nameAt + 1]);
    const std::uint32_t n = 60u << 20;
    std::string name = "\x0C";
    for (int i = 0; i < 4; ++i)
        name += static_cast<char>((n >> (8 * i)) & 0xFF);
    name.append(n, 'a');
    bytes.replace(nameAt, nameSize, name);
    std::ofstream(path("huge-name.kvd"), std::ios::binary) << bytes;
    const CliResult r = run("solve " + quoted(path("huge-name.kvd")), "", kMemoryCapKb);
    EXPECT_EQ(r.code, 2) << r.err;
    EXPECT_EQ(r.err, "kelvista-cli: error: not enough memory for this input\n");
}

TEST_F(CliFilesTest, SettingsThatCannotBeCheckedAreSaidNotFatal)
{
    // A link loop where Settings.ini should be: a warning, the defaults, a result.
    fs::create_symlink(path("Settings.ini"), path("Settings.ini"));
    const std::string env = "KELVISTA_PROGRAM_DIR=" + quoted(folder.path().string()) + " ";
    CliResult r = run("solve --new", env);
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.err.find("kelvista-cli: warning: " + path("Settings.ini") + " cannot be read ("),
              std::string::npos)
        << r.err;
    EXPECT_NE(r.out.find("Solved"), std::string::npos);
    EXPECT_EQ(run("--strict solve --new", env).code, 2);
}

} // namespace
