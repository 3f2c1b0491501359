// kelvista-cli solve --new, run as a program.
#include "tools/cli/tests/CliRun.h"

#include <gtest/gtest.h>
#include <regex>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace {

using kv::test::CliRun;

/// Runs kelvista-cli with `args`, its data folder set to `dataFolder`.
CliRun runCli(const std::string& args, const std::string& dataFolder)
{
    return kv::test::RunCliCommand("KELVISTA_DATA_DIR='" + dataFolder + "' KELVISTA_PROGRAM_DIR='" +
                                   dataFolder + "' '" KV_CLI_PATH "' " + args);
}

const std::string kFixtures = std::string(KV_SOURCE_DIR) + "/core/tests/data";

} // namespace

TEST(CliSolve, PrintsTheBreakdown)
{
    const CliRun run = runCli("solve --new", kFixtures);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(run.err.empty()) << run.err;
    for (const char* line :
         {"Transmission                  2.468 kW", "Unit fans                     0.554 kW", "Plant duty",
          "Status                       Solved"})
        EXPECT_NE(run.out.find(line), std::string::npos) << line << "\n" << run.out;
}

TEST(CliSolve, JsonHoldsTheWholeModel)
{
    const CliRun run = runCli("solve --new --json", kFixtures);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    for (const char* text :
         {"\"Place\": \"undefined\"", "\"Solved\": true", "\"Structures\": [", "\"Kind\": \"Door\"",
          "\"NPassages\": 90", "\"Zones\": {", "\"Ambient\": {", "\"length\": 6", "\"VentAir\": {",
          "\"RelHumidity\": ", "\"FabricLoad\": 2.4678", "\"FanLoad\": 0.5538461538461", "\"EquipItems\": []",
          "\"Products\": []", "\"PlantDuty\": "})
        EXPECT_NE(run.out.find(text), std::string::npos) << text;
    // New projects carry the program's version text, four numbers, as the desktop program's do.
    EXPECT_TRUE(std::regex_search(run.out, std::regex("\"Version\": \"[0-9]+\\.[0-9]+\\.[0-9]+\\.[0-9]+\"")))
        << run.out;
    EXPECT_EQ(run.out.find("nan"), std::string::npos);
    EXPECT_EQ(run.out.front(), '{');
}

TEST(CliSolve, AFailedSolveExitsWithOneAndStillPrintsTheModel)
{
    const CliRun run = runCli("solve --new --json", "/nonexistent-kelvista-data");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.out.find("\"Solved\": false"), std::string::npos);
    EXPECT_NE(run.err.find("Produce.dat file not found"), std::string::npos) << run.err;
}

TEST(CliSolve, Usage)
{
    for (const char* args : {"solve", "solve --old", "solve --new extra"}) {
        const CliRun run = runCli(args, kFixtures);
        EXPECT_EQ(run.exitCode, 2) << args;
        EXPECT_NE(run.err.find("usage"), std::string::npos) << args;
    }
}
