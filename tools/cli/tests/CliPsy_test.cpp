// kelvista-cli psy, run as a program: output, exit codes and usage.
#include "testsupport/WholeFile.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cmath>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct TRun
{
    int code = -1;
    std::string out, err;
};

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
    r.out = kv::test::ReadFile(base + ".out");
    r.err = kv::test::ReadFile(base + ".err");
    std::remove((base + ".out").c_str());
    std::remove((base + ".err").c_str());
    return r;
}

/// The text of one number in the JSON output, as printed.
std::string jsonText(const std::string& out, const std::string& key)
{
    const std::string head = "\"" + key + "\": ";
    const std::size_t at = out.find(head);
    if (at == std::string::npos) return "";
    const std::size_t from = at + head.size();
    return out.substr(from, out.find_first_of(",\n", from) - from);
}

double jsonNumber(const std::string& out, const std::string& key)
{
    const std::string text = jsonText(out, key);
    double v = NAN;
    std::from_chars(text.data(), text.data() + text.size(), v);
    return v;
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
    EXPECT_NEAR(jsonNumber(r.out, "RelHumidity"), 0.8, 1e-12); // every digit of the computed value
    EXPECT_EQ(r.out.front(), '{');
    EXPECT_EQ(r.out.substr(r.out.size() - 2), "}\n");
}

/// The state printed by `psy state --json` for a pair mode and two values.
TRun stateJson(const std::string& pressure, const std::string& mode, const std::string& a,
               const std::string& b)
{
    return run({"psy", "state", "--json", "--pressure", pressure, "--mode", mode, a, b});
}

TEST(CliPsy, PrintedStatesAreAcceptedByEveryOtherMode)
{
    // The numbers of one mode's JSON, given to another mode, give the same state: saturated air,
    // where rounding to ten digits put the humidity above saturation, and air so dry that its
    // frost point lies far below -100 °C.
    struct TPair
    {
        const char* mode;
        const char* a;
        const char* b;
    };
    const TPair pairs[] = {
        {"0", "DryBulb", "WetBulb"},       {"1", "DryBulb", "Enthalpy"},
        {"2", "DryBulb", "Humidity"},      {"4", "DryBulb", "DewPoint"},
        {"5", "DryBulb", "VapPressure"},   {"7", "DryBulb", "Density"},
        {"9", "WetBulb", "Humidity"},      {"11", "WetBulb", "DewPoint"},
        {"14", "WetBulb", "Density"},      {"15", "Enthalpy", "Humidity"},
        {"17", "Enthalpy", "DewPoint"},    {"25", "Humidity", "RelHumidity"},
        {"28", "RelHumidity", "DewPoint"}, {"29", "RelHumidity", "VapPressure"},
        {"31", "DewPoint", "SatPressure"},
    };
    struct TBase
    {
        const char* pressure;
        const char* dryBulb;
        const char* rh;
    };
    for (const TBase& base : {TBase{"101.325", "-40", "1"}, TBase{"101.325", "20", "1"},
                              TBase{"80", "35", "1"}, TBase{"101.325", "-55", "1e-5"}}) {
        const TRun first = stateJson(base.pressure, "3", base.dryBulb, base.rh);
        ASSERT_EQ(first.code, 0) << first.err;
        const double w = jsonNumber(first.out, "Humidity");
        for (const TPair& p : pairs) {
            if (std::string(base.rh) != "1" && std::string(p.mode) == "7") continue; // W is tiny
            SCOPED_TRACE(std::string(base.dryBulb) + " °C, RH " + base.rh + ", mode " + p.mode);
            const TRun r =
                stateJson(base.pressure, p.mode, jsonText(first.out, p.a), jsonText(first.out, p.b));
            ASSERT_EQ(r.code, 0) << r.err;
            EXPECT_NEAR(jsonNumber(r.out, "DryBulb"), jsonNumber(first.out, "DryBulb"), 1e-6);
            EXPECT_NEAR(jsonNumber(r.out, "Humidity"), w, 1e-9 * w + 1e-17);
        }
    }
    // The very dry state really has its frost point below -100 °C.
    EXPECT_LT(jsonNumber(stateJson("101.325", "3", "-55", "1e-5").out, "DewPoint"), -100);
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
        EXPECT_EQ(r.err, "kelvista-cli: " + std::string(c.message));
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

TEST(CliPsy, StandardAtmosphereIsRefusedOutsideItsRange)
{
    // The formula holds from -5000 to 11000 m; beyond, it gave 0 kPa at 1000 km and 1.65e9 kPa
    // at -1000 km with exit code 0.
    const char* message = " outside the standard atmosphere (-5000 to 11000 m, 22.632 to 177.687 kPa)...\n";
    const std::vector<std::vector<std::string>> refused = {
        {"pressure", "--altitude", "1e6"},   {"pressure", "--altitude", "-1e6"},
        {"pressure", "--altitude", "11001"}, {"altitude", "--pressure", "5"},
        {"altitude", "--pressure", "1000"},
    };
    for (const auto& args : refused) {
        SCOPED_TRACE(args[0] + " " + args[2]);
        std::vector<std::string> all = {"psy"};
        all.insert(all.end(), args.begin(), args.end());
        const TRun r = run(all);
        EXPECT_EQ(r.code, 1);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, std::string("kelvista-cli: ") + (args[0] == "pressure" ? "Altitude" : "Pressure") +
                             message);
    }
    TRun r = run({"psy", "pressure", "--altitude", "11000"});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, "22.6319 kPa\n");
    r = run({"psy", "pressure", "--altitude", "-5000"});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, "177.6874 kPa\n");
}

TEST(CliPsy, CommaLocaleKeepsThePoint)
{
    const TRun r = run({"psy", "pressure", "--altitude", "500"}, "LC_ALL=de_DE.UTF-8");
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, "95.4608 kPa\n");
}

} // namespace
