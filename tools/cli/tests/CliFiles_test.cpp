// Runs the built kelvista-cli on the example projects and on bad input.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

struct CliResult
{
    int code = -1;
    std::string out;
    std::string err;
};

std::string readAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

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
    CliFilesTest()
    {
        folder =
            fs::temp_directory_path() / ("kv_cli_files_" + std::to_string(::getpid()) + "_" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(folder);
    }
    ~CliFilesTest() override
    {
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    std::string path(const std::string& name) const { return (folder / name).string(); }
    static std::string example(const std::string& name)
    {
        return std::string(KV_SOURCE_DIR) + "/examples/" + name;
    }

    CliResult run(const std::string& args)
    {
        const std::string out = path("stdout.txt");
        const std::string err = path("stderr.txt");
        const std::string command = "KELVISTA_DATA_DIR=" + quoted(KV_BUILD_DATA_DIR) + " " +
                                    quoted(KV_CLI_PATH) + " " + args + " >" + quoted(out) + " 2>" +
                                    quoted(err);
        const int status = std::system(command.c_str());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readAll(out), readAll(err)};
    }

    fs::path folder;
};

TEST_F(CliFilesTest, ConvertBothWays)
{
    CliResult r = run("convert " + quoted(example("chiller-fruit.kvd")) + " " + quoted(path("a.kvx")));
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(readAll(path("a.kvx")).find("<datafile program=\"Kelvista\""), std::string::npos);
    r = run("convert " + quoted(path("a.kvx")) + " " + quoted(path("b.KVD")));
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(readAll(path("b.KVD")).substr(0, 28), readAll(example("chiller-fruit.kvd")).substr(0, 28));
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
    EXPECT_EQ(run("convert one").code, 2);
    EXPECT_EQ(run("template").code, 2);
    EXPECT_EQ(run("convert " + quoted(example("chiller-fruit.kvd")) + " " + quoted(path("x.doc"))).code, 2);
}

TEST_F(CliFilesTest, ExportIni)
{
    CliResult r = run("export-ini " + quoted(example("freezer-meat.kvx")) + " " + quoted(path("f.txt")));
    ASSERT_EQ(r.code, 0) << r.err;
    const std::string text = readAll(path("f.txt"));
    EXPECT_NE(text.find("DecimalSeparator=."), std::string::npos);
    EXPECT_NE(text.find("Solved=False"), std::string::npos);
    r = run("export-ini " + quoted(example("freezer-meat.kvd")) + " " + quoted(path("g.txt")) + " --solve");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(readAll(path("g.txt")).find("Solved=True"), std::string::npos);
}

TEST_F(CliFilesTest, Templates)
{
    CliResult r = run("template list");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("Chiller\n"), std::string::npos);
    EXPECT_NE(r.out.find("Freezer\n"), std::string::npos);
    r = run("template new Freezer " + quoted(path("new.kvd")));
    ASSERT_EQ(r.code, 0) << r.err;
    r = run("convert " + quoted(path("new.kvd")) + " " + quoted(path("new-copy.kvd")));
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(readAll(path("new.kvd")), readAll(path("new-copy.kvd")));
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
