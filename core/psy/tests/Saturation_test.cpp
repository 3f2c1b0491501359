// Saturation pressure, enhancement factor and standard atmosphere against published values.
#include "core/psy/PsyInternal.h"
#include "core/psy/Psychro.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct TValue
{
    double x;
    double expected;
    double tolerance; ///< absolute
};

TEST(Saturation, If97VerificationValues)
{
    // IAPWS-IF97 Table 35 (saturation pressure, eq. 30): T in K, p in MPa. A copy of the
    // coefficients in circulation has n5 off in the tenth digit; these catch it.
    const TValue pressure[] = {
        {300, 0.353658941e-2, 1e-11},
        {500, 0.263889776e1, 1e-8},
        {600, 0.123443146e2, 1e-7},
    };
    for (const auto& v : pressure)
        EXPECT_NEAR(psy::SaturationPressure(v.x - 273.15) / 1000.0, v.expected, v.tolerance) << v.x;
    // Table 36 (saturation temperature, eq. 31): p in MPa, T in K.
    const TValue temperature[] = {
        {0.1, 0.372755919e3, 1e-6},
        {1, 0.453035632e3, 1e-6},
        {10, 0.584149488e3, 1e-6},
    };
    for (const auto& v : temperature)
        EXPECT_NEAR(psy::SaturationTemperature(v.x * 1000.0) + 273.15, v.expected, v.tolerance) << v.x;
}

TEST(Saturation, CurveEnds)
{
    EXPECT_NEAR(psy::SaturationPressure(100), 101.418, 0.0005);
    EXPECT_DOUBLE_EQ(psy::SaturationPressure(373.946 + 1e-9), 22064);
    EXPECT_DOUBLE_EQ(psy::SaturationPressure(400), 22064);
    // Over ice at the triple point Hyland–Wexler gives 0.61115 kPa; IF97 at 0 °C 0.611213.
    EXPECT_NEAR(psy::SaturationPressure(-1e-9), 0.6111536, 2e-7);
    EXPECT_NEAR(psy::SaturationPressure(0), 0.6112127, 2e-7);
    // The water branch of the inverse starts exactly where the curve does.
    EXPECT_NEAR(psy::SaturationTemperature(psy::SaturationPressure(0)), 0.0, 1e-9);
    EXPECT_NEAR(psy::SaturationPressure(0), 0.61121267744434482, 1e-15);
    // Hyland–Wexler at 273.15 K, the upper end of the ice curve the solvers take as a constant.
    EXPECT_NEAR(psy::SaturationPressure(-1e-300), 0.61115357089076583, 1e-15);
}

// The dew point solves f(td, p) ps(td) = pv: over ice, over water, near the critical point,
// and at the pressures the enhancement fit covers and beyond.
TEST(Saturation, DewPointInvertsEnhancedSaturation)
{
    for (double p : {20.0, 60.0, 101.325, 200.0, 1000.0})
        for (double t = -172.9; t <= 370; t += 0.377) {
            const double pv = psy::EnhancedSaturation(t, p);
            if (!(pv < p)) break;
            SCOPED_TRACE("p=" + std::to_string(p) + " t=" + std::to_string(t));
            const double td = psy::DewPointOfVapour(pv, p);
            EXPECT_NEAR(td, t, 1e-10);
            EXPECT_NEAR(psy::EnhancedSaturation(td, p) / pv, 1.0, 1e-13);
        }
    // Between the ice and the water end of the curve at 0 °C the dew point is 0 °C; vapour at
    // or beyond the critical pressure stays at the critical temperature.
    EXPECT_EQ(
        psy::DewPointOfVapour(
            0.5 * (psy::EnhancedSaturation(-1e-9, 101.325) + psy::EnhancedSaturation(0, 101.325)), 101.325),
        0.0);
    EXPECT_EQ(psy::DewPointOfVapour(30000, 25000), 373.946);
    EXPECT_EQ(psy::DewPointOfVapour(0, 101.325), -273.15);
}

TEST(Saturation, TemperatureInvertsPressure)
{
    for (double t = -100; t <= 370; t += 0.731) {
        SCOPED_TRACE(t);
        EXPECT_NEAR(psy::SaturationTemperature(psy::SaturationPressure(t)), t, 1e-9);
    }
    // Inside the step at 0 °C (between ice and water) the temperature is 0 °C.
    EXPECT_EQ(psy::SaturationTemperature(0.61118), 0.0);
    EXPECT_LT(psy::SaturationTemperature(0.6111), 0.0);
}

TEST(Saturation, EnhancementFactorIsPlausible)
{
    // Real-gas enhancement of vapour in air: 1.0015..1.009 between 60 and 120 kPa, rising
    // with pressure (towards 1 where the vapour nears the total pressure: not checked).
    for (double p : {60.0, 80.0, 101.325, 120.0})
        for (double t = -60; t <= 90; t += 5) {
            if (psy::SaturationPressure(t) > 0.5 * p) continue;
            const double f = psy::EnhancementFactor(t, p);
            EXPECT_GT(f, 1.0015) << t << " " << p;
            EXPECT_LT(f, 1.009) << t << " " << p;
            EXPECT_GT(psy::EnhancementFactor(t, p + 10), f);
        }
}

struct TAnchor
{
    double p, t, ps, ws, f, hs, vs;
};

std::vector<TAnchor> readAnchors()
{
    std::ifstream in(KV_SOURCE_DIR "/core/psy/tests/data/psychro-anchors-iapws.csv");
    std::vector<TAnchor> rows;
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line)) {
        TAnchor a{};
        char c = 0;
        std::istringstream is(line);
        is.imbue(std::locale::classic());
        is >> a.p >> c >> a.t >> c >> a.ps >> c >> a.ws >> c >> a.f >> c >> a.hs >> c >> a.vs;
        if (is) rows.push_back(a);
    }
    return rows;
}

// Saturated air against real-gas values from IAPWS (the ASHRAE table values agree with them
// within about 2e-4 in Ws). Tolerances, relative:
//   saturation pressure 0.05 % (IF97 -70..+8 ppm of IAPWS-95; Hyland–Wexler up to +325 ppm
//   of the IAPWS sublimation curve);
//   humidity ratio 0.15 % to 60 °C, 0.3 % to 80 °C (the enhancement fit: < 0.01 % to 80 °C);
//   enthalpy 0.15 % to 60 °C, 0.3 % to 80 °C at 101.325 kPa: the handbook's ideal-gas
//   vapour enthalpy 2501 + 1.86 t runs 2 kJ/kg high at 40 °C and 7 kJ/kg at 80 °C, which
//   with an exact Ws puts hs 0.14 % high at 60 °C and 0.26 % at 80 °C. At 80 and 90 kPa the
//   ideal-gas dry-air enthalpy adds up to 0.1 kJ/kg (absolute allowance).
TEST(Saturation, RealGasAnchors)
{
    const auto rows = readAnchors();
    ASSERT_EQ(rows.size(), 66u);
    double worstW = 0, worstH = 0;
    for (const TAnchor& a : rows) {
        SCOPED_TRACE("p=" + std::to_string(a.p) + " t=" + std::to_string(a.t));
        EXPECT_NEAR(psy::SaturationPressure(a.t) / a.ps, 1.0, 5e-4);
        if (a.t < -40 || a.t > 80) continue;
        TPsyState s{};
        psy::SetState(s, a.p, a.t, 1.0, 3);
        ASSERT_EQ(psy::PsyStatus(), 0);
        EXPECT_EQ(s.RelHumidity, 1.0);
        EXPECT_EQ(s.DewPoint, a.t);
        EXPECT_EQ(s.WetBulb, a.t);
        const double tolW = a.t <= 60 ? 1.5e-3 : 3e-3;
        EXPECT_NEAR(s.Humidity / a.ws, 1.0, tolW);
        const double tolH = (a.t <= 60 ? 1.5e-3 : 3e-3) * std::fabs(a.hs) + (a.p < 100 ? 0.1 : 0.0);
        EXPECT_NEAR(s.Enthalpy, a.hs, tolH);
        worstW = std::max(worstW, std::fabs(s.Humidity / a.ws - 1));
        if (a.p > 100 && a.t <= 60) worstH = std::max(worstH, std::fabs(s.Enthalpy / a.hs - 1));
    }
    // Keeps the reached accuracy visible: the fit stays far inside the targets.
    EXPECT_LT(worstW, 1.5e-4) << worstW;
    EXPECT_LT(worstH, 1.5e-3) << worstH;
}

// Published real-gas points, each with PsychroLib's ideal-gas value beside it: our library must
// be closer to the real gas than PsychroLib.
TEST(Saturation, RealGasPointsCloserThanIdealGas)
{
    struct TPoint
    {
        const char* what;
        double reference, psychroLib, tolerance;
        double ours;
    };
    TPsyState s{};
    psy::SetState(s, 101.325, 25, 0.5, 3);
    const double h25 = s.Enthalpy;
    TPsyState in{};
    in.Pressure = 101.325;
    in.Enthalpy = 50.42345;
    in.RelHumidity = 1;
    psy::AirState(s, in, pmHRh);
    const double tSat = s.DryBulb;
    psy::SetState(s, 101.325, 80, 1, 3);
    const TPoint points[] = {
        // CoolProp humid-air documentation: 25 °C, 50 %, 101.325 kPa.
        {"h at 25 C / 50 %", 50.42345, 50.32196, 0.03, h25},
        // The same documentation: the saturated temperature of that enthalpy.
        {"saturated t of h = 50.42345", 17.8121, 17.8508, 0.02, tSat},
        // ASHRAE RP-1485 (Herrmann, Kretzschmar, Gatley 2009): saturated 80 °C.
        {"Ws at 80 C", 0.5529261, 0.5469405, 0.0003, s.Humidity},
    };
    for (const TPoint& p : points) {
        SCOPED_TRACE(p.what);
        EXPECT_NEAR(p.ours, p.reference, p.tolerance);
        EXPECT_LT(std::fabs(p.ours - p.reference), std::fabs(p.psychroLib - p.reference));
    }
}

TEST(Atmosphere, HandbookTable)
{
    // ASHRAE Handbook—Fundamentals 2017 ch. 1 Table 1.
    const TValue table[] = {
        {-500, 107.478, 0.001}, {0, 101.325, 1e-12},   {500, 95.461, 0.001},
        {1000, 89.875, 0.001},  {4000, 61.640, 0.001}, {10000, 26.436, 0.001},
    };
    for (const auto& v : table) {
        EXPECT_NEAR(psy::AtmPressure(v.x), v.expected, v.tolerance) << v.x;
        EXPECT_NEAR(psy::Altitude(psy::AtmPressure(v.x)), v.x, 1e-7) << v.x;
    }
    for (double p : {60.0, 70.0, 101.325, 120.0})
        EXPECT_NEAR(psy::AtmPressure(psy::Altitude(p)), p, 1e-11) << p;
    EXPECT_EQ(psy::PsyStatus(), 0);
    EXPECT_TRUE(std::isfinite(psy::Altitude(-1)));
    EXPECT_NE(psy::PsyStatus(), 0);
    EXPECT_TRUE(std::isfinite(psy::AtmPressure(1e6)));
    psy::ResetReferenceState();
}

TEST(Atmosphere, RefusedOutsideItsRange)
{
    // The handbook gives eq. 3 for -5000 to 11000 m; beyond, it runs on to 0 kPa at 44 km.
    struct TCase
    {
        double altitude;
        bool inside;
    };
    for (const TCase c : {TCase{-5000, true}, TCase{11000, true}, TCase{-5001, false}, TCase{11001, false},
                          TCase{1e6, false}, TCase{-1e6, false}}) {
        SCOPED_TRACE(c.altitude);
        const double p = psy::AtmPressure(c.altitude);
        EXPECT_EQ(psy::PsyStatus() == 0, c.inside);
        EXPECT_GE(p, psy::AtmPressure(psy::kAtmMaxAltitude));
        EXPECT_LE(p, psy::AtmPressure(psy::kAtmMinAltitude));
        psy::ResetReferenceState();
    }
    EXPECT_NEAR(psy::AtmPressure(psy::kAtmMaxAltitude), 22.632, 0.001); // US Standard Atmosphere 1976
    for (double p : {0.5, 22.6, 178.0, 1e4}) {
        SCOPED_TRACE(p);
        const double z = psy::Altitude(p);
        EXPECT_NE(psy::PsyStatus(), 0);
        EXPECT_GE(z, psy::kAtmMinAltitude);
        EXPECT_LE(z, psy::kAtmMaxAltitude);
        psy::ResetReferenceState();
    }
    psy::Altitude(50);
    EXPECT_EQ(psy::PsyStatus(), 0);
}

} // namespace
