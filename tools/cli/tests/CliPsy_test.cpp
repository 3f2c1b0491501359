// kelvista-cli psy, run as a program: output, exit codes and usage.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct TRun
{
    int code = -1;
    std::string out, err;
};

std::string slurp(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

/// Runs kelvista-cli with the arguments (each single-quoted) and an optional environment prefix.
TRun run(const std::vector<std::string>& args, const std::string& env = "LC_ALL=C.UTF-8")
{
    const std::string base = ::testing::TempDir() + "kv_cli_psy_" + std::to_string(::getpid());
    std::string cmd = env + " '" KV_CLI_PATH "'";
    for (const std::string& a : args)
        cmd += " '" + a + "'";
    cmd += " >'" + base + ".out' 2>'" + base + ".err'";
    const int status = std::system(cmd.c_str());
    TRun r;
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = slurp(base + ".out");
    r.err = slurp(base + ".err");
    std::remove((base + ".out").c_str());
    std::remove((base + ".err").c_str());
    return r;
}

TEST(CliPsy, StateAsText)
{
    const TRun r = run({"psy", "state", "--pressure", "101.325", "--mode", "0", "32", "21"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const char* lines[] = {
        "Pressure              101.325 kPa\n",     "Dry Bulb               32.000 °C\n",
        "Wet Bulb               21.000 °C\n",      "Rel Humidity           0.3723 fraction\n",
        "Specific Heat          1.0267 kJ/kg·K\n",
    };
    for (const char* line : lines)
        EXPECT_NE(r.out.find(line), std::string::npos) << line << "in\n" << r.out;
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 11);
}

TEST(CliPsy, StateAsJson)
{
    // Options may come in any order; a negative value is a value, not an option.
    const TRun r = run({"psy", "state", "--json", "--mode", "3", "-5", "0.8", "--pressure", "95"});
    ASSERT_EQ(r.code, 0) << r.err;
    const char* keys[] = {"Pressure", "DryBulb",     "WetBulb",     "Enthalpy", "Humidity",    "RelHumidity",
                          "DewPoint", "VapPressure", "SatPressure", "Density",  "SpecificHeat"};
    std::size_t at = 0;
    for (const char* key : keys) {
        const std::size_t found = r.out.find("\"" + std::string(key) + "\": ", at);
        ASSERT_NE(found, std::string::npos) << key << " in order in\n" << r.out;
        at = found;
    }
    EXPECT_NE(r.out.find("\"Pressure\": 95,"), std::string::npos);
    EXPECT_NE(r.out.find("\"DryBulb\": -5,"), std::string::npos);
    EXPECT_NE(r.out.find("\"RelHumidity\": 0.8,"), std::string::npos);
    EXPECT_EQ(r.out.front(), '{');
    EXPECT_EQ(r.out.substr(r.out.size() - 2), "}\n");
}

TEST(CliPsy, UnsoundPairGivesTheValidityMessage)
{
    struct TCase
    {
        std::vector<std::string> args;
        const char* message;
    };
    const TCase cases[] = {
        {{"--mode", "3", "20", "1.02"}, "High Relative Humidity...\n"},
        {{"--mode", "0", "20", "20.5"}, "Wet Bulb > Dry Bulb °C...\n"},
        {{"--mode", "3", "150", "0.5"}, "Dry bulb too high...\n"},
        {{"--mode", "8", "0", "9.5"}, "Bad data...\n"},
    };
    for (const TCase& c : cases) {
        std::vector<std::string> args = {"psy", "state", "--pressure", "101.325"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const TRun r = run(args);
        SCOPED_TRACE(c.message);
        EXPECT_EQ(r.code, 1);
        EXPECT_EQ(r.err, c.message);
        EXPECT_EQ(r.out, "");
    }
}

TEST(CliPsy, BadArgumentsGiveUsage)
{
    const std::vector<std::vector<std::string>> cases = {
        {"psy"},
        {"psy", "weather"},
        {"psy", "state", "--pressure", "101.325", "--mode", "6", "20", "10"},
        {"psy", "state", "--pressure", "101.325", "--mode", "0", "20"},
        {"psy", "state", "--pressure", "101.325", "--mode", "0", "20", "warm"},
        {"psy", "state", "--pressure", "0", "--mode", "0", "20", "10"},
        {"psy", "state", "--pressure", "101,3", "--mode", "0", "20", "10"},
        {"psy", "state", "--mode", "0", "20", "10"},
        {"psy", "state", "--pressure", "101.325", "--mode", "0", "20", "10", "--colour"},
        {"psy", "pressure"},
        {"psy", "pressure", "--altitude", "high"},
        {"psy", "altitude", "--pressure", "-3"},
        {"psy", "altitude", "--pressure"},
    };
    for (const auto& args : cases) {
        std::string line;
        for (const auto& a : args)
            line += a + " ";
        SCOPED_TRACE(line);
        const TRun r = run(args);
        EXPECT_EQ(r.code, 2);
        EXPECT_NE(r.err.find("usage: kelvista-cli psy state"), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "");
    }
    const TRun help = run({"psy", "--help"});
    EXPECT_EQ(help.code, 0);
    EXPECT_NE(help.out.find("pair modes"), std::string::npos);
}

TEST(CliPsy, PressureAndAltitude)
{
    TRun r = run({"psy", "pressure", "--altitude", "1000"});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, "89.8745 kPa\n");
    r = run({"psy", "altitude", "--pressure", "89.8745"});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, "1000.0 m\n");
    r = run({"psy", "altitude", "--pressure", "101.325"});
    EXPECT_EQ(r.out, "0.0 m\n");
    r = run({"psy", "pressure", "--altitude", "-500"});
    EXPECT_EQ(r.out, "107.4775 kPa\n");
}

TEST(CliPsy, CommaLocaleKeepsThePoint)
{
    const TRun r = run({"psy", "pressure", "--altitude", "500"}, "LC_ALL=de_DE.UTF-8");
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, "95.4608 kPa\n");
}

} // namespace
