// kelvista-cli report, run as a program without a display.
#include "tools/cli/tests/CliRun.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace {

using kv::test::CliRun;

CliRun runCli(const std::string& args, const std::string& dataFolder = KV_SOURCE_DATA_DIR)
{
    // No display: the command chooses the offscreen platform itself.
    return kv::test::RunCliCommand(
        "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM KELVISTA_DATA_DIR='" + dataFolder +
        "' KELVISTA_PROGRAM_DIR='" + dataFolder + "' '" KV_CLI_PATH "' " + args);
}

const std::string kChiller = std::string(KV_SOURCE_DIR) + "/examples/chiller-fruit.kvd";

std::filesystem::path scratch(const std::string& name)
{
    return std::filesystem::temp_directory_path() /
           ("kv_cli_report_" + std::to_string(::getpid()) + "_" + name);
}

TEST(CliReport, TextListsTheDrawnTextsInPageOrder)
{
    const CliRun run = runCli("report '" + kChiller + "' --detailed --text");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(run.err.empty()) << run.err;
    EXPECT_NE(run.out.find("\n- 1 -\n\f\n"), std::string::npos) << "pages are separated by a form feed";
    for (const char* line : {"\nKelvista Report\n", "\nFruit chiller\n", "\nEX-001\n", "\nRoom Design\n",
                             "\nWall Types\n", "\nRoom Structure\n", "\nInternal\n", "\nPlant Duty\n"})
        EXPECT_NE(run.out.find(line), std::string::npos) << line;
    EXPECT_LT(run.out.find("Room Design"), run.out.find("Heat Loads"));
    EXPECT_TRUE(std::regex_search(run.out, std::regex("\nKelvista [0-9]+\\.[0-9.]+\n- 2 -\n$")))
        << "the closing line";
    const CliRun summary = runCli("report '" + kChiller + "' --text");
    ASSERT_EQ(summary.exitCode, 0) << summary.err;
    EXPECT_EQ(summary.out.find("Wall Types"), std::string::npos);
    EXPECT_NE(summary.out.find("\nTotal Load\n"), std::string::npos);
}

TEST(CliReport, WritesPdfAndGif)
{
    for (const char* ext : {"pdf", "gif"}) {
        SCOPED_TRACE(ext);
        const auto out = scratch(std::string("out.") + ext);
        const CliRun run = runCli("report '" + kChiller + "' --" + ext + " '" + out.string() + "'");
        EXPECT_EQ(run.exitCode, 0) << run.err;
        std::ifstream f(out, std::ios::binary);
        std::string head(4, '\0');
        f.read(head.data(), 4);
        EXPECT_EQ(head, std::string(ext) == "pdf" ? "%PDF" : "GIF8");
        std::filesystem::remove(out);
    }
}

TEST(CliReport, FailuresAndUsage)
{
    struct Case
    {
        std::string args;
        std::string data;
        int code;
        const char* err;
    };
    const Case cases[] = {
        {"report", KV_SOURCE_DATA_DIR, 2, "usage"},
        {"report '" + kChiller + "'", KV_SOURCE_DATA_DIR, 2, "usage"},
        {"report '" + kChiller + "' --pdf", KV_SOURCE_DATA_DIR, 2, "usage"},
        {"report '" + kChiller + "' --text --gif x.gif", KV_SOURCE_DATA_DIR, 2, "usage"},
        {"report /no/such/file.kvd --text", KV_SOURCE_DATA_DIR, 2, "error"},
        {"report '" + kChiller + "' --pdf /no/such/folder/r.pdf", KV_SOURCE_DATA_DIR, 2,
         "Unable to write to"},
        {"report '" + kChiller + "' --text", "/nonexistent-kelvista-data", 1, "Solve first before report..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const CliRun run = runCli(c.args, c.data);
        EXPECT_EQ(run.exitCode, c.code) << run.err;
        EXPECT_NE(run.err.find(c.err), std::string::npos) << run.err;
    }
    EXPECT_FALSE(std::filesystem::exists("/no/such/folder/r.pdf"));
}

TEST(CliReport, HelpNamesTheCommand)
{
    const CliRun run = runCli("--help");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.out.find("report FILE [--summary | --detailed]"), std::string::npos);
}

} // namespace
