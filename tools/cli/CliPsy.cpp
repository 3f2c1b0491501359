// kelvista-cli psy: the moist-air calculator at a terminal.
//   psy state --pressure KPA --mode M A B [--json]   the state of a pair of properties
//   psy pressure --altitude M                        standard-atmosphere pressure
//   psy altitude --pressure KPA                      and its altitude
#include "tools/cli/CliCommands.h"
#include "tools/cli/JsonWriter.h"

#include "base/CommandLineReport.h"
#include "base/NumText.h"
#include "core/MoistAir.h"
#include "core/psy/Psychro.h"

#include <cstdio>
#include <optional>
#include <string>

namespace {

const char* const kUsage = "usage: kelvista-cli psy state --pressure KPA --mode M A B [--json]\n"
                           "       kelvista-cli psy pressure --altitude M\n"
                           "       kelvista-cli psy altitude --pressure KPA\n"
                           "pair modes M and their values A B:\n"
                           "   0 db wb    1 db h     2 db W     3 db rh    4 db dew   5 db pv    7 db rho\n"
                           "   8 wb h     9 wb W    10 wb rh   11 wb dew  12 wb pv   13 wb ps   14 wb rho\n"
                           "  15 h W     16 h rh    17 h dew   18 h pv    19 h ps\n"
                           "  25 W rh    26 W ps    28 rh dew  29 rh pv   30 rh ps   31 dew ps  32 pv ps\n"
                           "units: db wb dew degC, h kJ/kg dry air, W kg/kg dry air, rh fraction 0..1,\n"
                           "       pv ps kPa, rho kg/m3 moist air\n";

int usage(const std::string& problem = {})
{
    if (!problem.empty()) kv::Report(kv::ReportKind::Error, "psy: " + problem);
    std::fputs(kUsage, stderr);
    return 2;
}

using TField = double TPsyState::*;

struct TProperty
{
    TField field;
    const char* key;     ///< JSON key: the record's field name
    const char* caption; ///< as in the moist-air state window
    const char* unit;
    int decimals;
};

const TProperty kProperties[] = {
    {&TPsyState::Pressure, "Pressure", "Pressure", "kPa", 3},
    {&TPsyState::DryBulb, "DryBulb", "Dry Bulb", "°C", 3},
    {&TPsyState::WetBulb, "WetBulb", "Wet Bulb", "°C", 3},
    {&TPsyState::Enthalpy, "Enthalpy", "Enthalpy", "kJ/kg", 3},
    {&TPsyState::Humidity, "Humidity", "Abs Humidity", "kg/kg", 6},
    {&TPsyState::RelHumidity, "RelHumidity", "Rel Humidity", "fraction", 4},
    {&TPsyState::DewPoint, "DewPoint", "Dew Point", "°C", 3},
    {&TPsyState::VapPressure, "VapPressure", "Vap Pressure", "kPa", 4},
    {&TPsyState::SatPressure, "SatPressure", "Sat Pressure", "kPa", 4},
    {&TPsyState::Density, "Density", "Density", "kg/m³", 4},
    {&TPsyState::SpecificHeat, "SpecificHeat", "Specific Heat", "kJ/kg·K", 4},
};

/// The two record fields of each pair mode, in the order A B of the command line.
bool pairOf(int mode, TField& a, TField& b)
{
    using S = TPsyState;
    struct TRow
    {
        int mode;
        TField a, b;
    };
    static const TRow kPairs[] = {
        {0, &S::DryBulb, &S::WetBulb},          {1, &S::DryBulb, &S::Enthalpy},
        {2, &S::DryBulb, &S::Humidity},         {3, &S::DryBulb, &S::RelHumidity},
        {4, &S::DryBulb, &S::DewPoint},         {5, &S::DryBulb, &S::VapPressure},
        {7, &S::DryBulb, &S::Density},          {8, &S::WetBulb, &S::Enthalpy},
        {9, &S::WetBulb, &S::Humidity},         {10, &S::WetBulb, &S::RelHumidity},
        {11, &S::WetBulb, &S::DewPoint},        {12, &S::WetBulb, &S::VapPressure},
        {13, &S::WetBulb, &S::SatPressure},     {14, &S::WetBulb, &S::Density},
        {15, &S::Enthalpy, &S::Humidity},       {16, &S::Enthalpy, &S::RelHumidity},
        {17, &S::Enthalpy, &S::DewPoint},       {18, &S::Enthalpy, &S::VapPressure},
        {19, &S::Enthalpy, &S::SatPressure},    {25, &S::Humidity, &S::RelHumidity},
        {26, &S::Humidity, &S::SatPressure},    {28, &S::RelHumidity, &S::DewPoint},
        {29, &S::RelHumidity, &S::VapPressure}, {30, &S::RelHumidity, &S::SatPressure},
        {31, &S::DewPoint, &S::SatPressure},    {32, &S::VapPressure, &S::SatPressure},
    };
    for (const TRow& r : kPairs)
        if (r.mode == mode) {
            a = r.a;
            b = r.b;
            return true;
        }
    return false;
}

std::optional<double> number(const std::string& text)
{
    double v = 0;
    if (!kv::ParseDouble(text, v)) return std::nullopt;
    return v;
}

/// Options of a psy command: --pressure, --altitude, --mode take a value, --json none; the
/// rest are positional values.
struct TOptions
{
    std::optional<std::string> pressure, altitude, mode;
    bool json = false;
    CliArgs values;
    std::string problem;
};

TOptions readOptions(const CliArgs& args)
{
    TOptions o;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        std::optional<std::string>* slot = a == "--pressure"   ? &o.pressure
                                           : a == "--altitude" ? &o.altitude
                                           : a == "--mode"     ? &o.mode
                                                               : nullptr;
        if (slot) {
            if (i + 1 >= args.size() || slot->has_value()) {
                o.problem = "option " + a + " needs one value";
                return o;
            }
            *slot = args[++i];
        } else if (a == "--json") {
            o.json = true;
        } else if (a.size() > 2 && a.compare(0, 2, "--") == 0) {
            o.problem = "unknown option " + a;
            return o;
        } else {
            o.values.push_back(a);
        }
    }
    return o;
}

void printState(const TPsyState& s, bool json)
{
    if (json) {
        // Each number in the shortest text that reads back exactly, so that a state printed by
        // one pair mode is the same state when given to another (a saturated state rounded to
        // ten digits came back above saturation).
        JsonWriter w;
        w.beginObject();
        for (const TProperty& p : kProperties) {
            w.key(p.key);
            w.value(s.*p.field);
        }
        w.endObject();
        std::printf("%s\n", w.text().c_str());
        return;
    }
    for (const TProperty& p : kProperties)
        std::printf("%-14s %14s %s\n", p.caption, kv::FormatFixed(s.*p.field, p.decimals).c_str(), p.unit);
}

int runState(const TOptions& o)
{
    if (!o.pressure || !o.mode || o.values.size() != 2 || o.altitude)
        return usage("state needs --pressure KPA --mode M and two values A B");
    long long mode = 0;
    TField a = nullptr, b = nullptr;
    if (!kv::ParseInt(*o.mode, mode) || !pairOf(static_cast<int>(mode), a, b))
        return usage("unknown pair mode " + *o.mode);
    const auto p = number(*o.pressure);
    if (!p || !(*p > 0))
        return usage("the pressure must be a positive number of kPa, not '" + *o.pressure + "'");
    const auto va = number(o.values[0]), vb = number(o.values[1]);
    if (!va || !vb) return usage("'" + o.values[va ? 1 : 0] + "' is not a number");
    TPsyState in{};
    in.Pressure = *p;
    in.*a = *va;
    in.*b = *vb;
    TPsyState s{};
    psy::AirState(s, in, static_cast<std::int32_t>(mode));
    const std::string problem = kv::AirStateError(s);
    psy::ResetReferenceState();
    if (!problem.empty()) return kv::Report(kv::ReportKind::Plain, problem, 1);
    printState(s, o.json);
    return 0;
}

/// Where the standard atmosphere holds, for the messages of both commands.
std::string atmosphereRange()
{
    const double low = psy::AtmPressure(psy::kAtmMaxAltitude), high = psy::AtmPressure(psy::kAtmMinAltitude);
    psy::ResetReferenceState();
    return kv::FormatFixed(psy::kAtmMinAltitude, 0) + " to " + kv::FormatFixed(psy::kAtmMaxAltitude, 0) +
           " m, " + kv::FormatFixed(low, 3) + " to " + kv::FormatFixed(high, 3) + " kPa";
}

/// The result of the standard atmosphere, or its message and exit code 1 when the value given
/// lies outside it (the formula would print 0 kPa at 1000 km).
int printAtmosphere(double value, int decimals, const char* unit, const char* given)
{
    const std::int32_t status = psy::PsyStatus();
    psy::ResetReferenceState();
    if (status != 0)
        return kv::Report(
            kv::ReportKind::Plain,
            std::string(given) + " outside the standard atmosphere (" + atmosphereRange() + ")...", 1);
    std::printf("%s %s\n", kv::FormatFixed(value, decimals).c_str(), unit);
    return 0;
}

int runPressure(const TOptions& o)
{
    const auto z = o.altitude ? number(*o.altitude) : std::nullopt;
    if (!z || o.pressure || o.mode || o.json || !o.values.empty())
        return usage("pressure needs --altitude M");
    const double p = psy::AtmPressure(*z);
    return printAtmosphere(p, 4, "kPa", "Altitude");
}

int runAltitude(const TOptions& o)
{
    const auto p = o.pressure ? number(*o.pressure) : std::nullopt;
    if (!p || !(*p > 0) || o.altitude || o.mode || o.json || !o.values.empty())
        return usage("altitude needs --pressure KPA (a positive number)");
    const double z = psy::Altitude(*p);
    return printAtmosphere(z, 1, "m", "Pressure");
}

} // namespace

int RunPsyCommand(const CliArgs& args)
{
    if (args.empty()) return usage();
    if (args[0] == "--help" || args[0] == "help") {
        std::fputs(kUsage, stdout);
        return 0;
    }
    const TOptions o = readOptions(args);
    if (!o.problem.empty()) return usage(o.problem);
    if (args[0] == "state") return runState(o);
    if (args[0] == "pressure") return runPressure(o);
    if (args[0] == "altitude") return runAltitude(o);
    return usage("unknown command " + args[0]);
}
