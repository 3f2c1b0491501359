// The pair solver: round trips through every pair mode, unsound pairs, the wet-bulb branch
// rule and worked examples.
#include "core/psy/Psychro.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

using TField = double TPsyState::*;
using S = TPsyState;

struct TModeRow
{
    std::int32_t mode;
    TField a, b;
    const char* name;
};

// The pair table of the moist-air state window, written out independently of the library.
const TModeRow kModes[] = {
    {0, &S::DryBulb, &S::WetBulb, "db+wb"},          {1, &S::DryBulb, &S::Enthalpy, "db+h"},
    {2, &S::DryBulb, &S::Humidity, "db+W"},          {3, &S::DryBulb, &S::RelHumidity, "db+rh"},
    {4, &S::DryBulb, &S::DewPoint, "db+dew"},        {5, &S::DryBulb, &S::VapPressure, "db+pv"},
    {7, &S::DryBulb, &S::Density, "db+rho"},         {8, &S::WetBulb, &S::Enthalpy, "wb+h"},
    {9, &S::WetBulb, &S::Humidity, "wb+W"},          {10, &S::WetBulb, &S::RelHumidity, "wb+rh"},
    {11, &S::WetBulb, &S::DewPoint, "wb+dew"},       {12, &S::WetBulb, &S::VapPressure, "wb+pv"},
    {13, &S::WetBulb, &S::SatPressure, "wb+ps"},     {14, &S::WetBulb, &S::Density, "wb+rho"},
    {15, &S::Enthalpy, &S::Humidity, "h+W"},         {16, &S::Enthalpy, &S::RelHumidity, "h+rh"},
    {17, &S::Enthalpy, &S::DewPoint, "h+dew"},       {18, &S::Enthalpy, &S::VapPressure, "h+pv"},
    {19, &S::Enthalpy, &S::SatPressure, "h+ps"},     {25, &S::Humidity, &S::RelHumidity, "W+rh"},
    {26, &S::Humidity, &S::SatPressure, "W+ps"},     {28, &S::RelHumidity, &S::DewPoint, "rh+dew"},
    {29, &S::RelHumidity, &S::VapPressure, "rh+pv"}, {30, &S::RelHumidity, &S::SatPressure, "rh+ps"},
    {31, &S::DewPoint, &S::SatPressure, "dew+ps"},   {32, &S::VapPressure, &S::SatPressure, "pv+ps"},
};

bool allFinite(const TPsyState& s)
{
    const double* v = &s.Pressure;
    for (int i = 0; i < 15; ++i)
        if (!std::isfinite(v[i])) return false;
    return true;
}

TPsyState solve(const TPsyState& base, const TModeRow& m)
{
    TPsyState in{};
    in.Pressure = base.Pressure;
    in.*m.a = base.*m.a;
    in.*m.b = base.*m.b;
    TPsyState out{};
    psy::AirState(out, in, m.mode);
    return out;
}

// Wet bulb + enthalpy cannot fix a state where the wet-bulb line is nearly flat in enthalpy:
// the library reports it instead of returning a dry bulb that is tens of kelvin off.
bool expectIllConditioned(const TPsyState& base, const TModeRow& m)
{
    return m.mode == 8 && std::fabs(base.WetBulb) < 1.0;
}

TEST(PairModes, RoundTripEveryMode)
{
    std::vector<TPsyState> bases;
    for (double p : {60.0, 80.0, 101.325, 120.0})
        for (double db : {-40.0, -20.0, -5.0, -0.5, 0.0, 0.5, 3.0, 8.0, 20.0, 32.0, 45.0, 60.0})
            for (double rh : {0.05, 0.3, 0.7, 0.99, 1.0}) {
                TPsyState s{};
                psy::SetState(s, p, db, rh, 3);
                if (psy::PsyStatus() == 0) bases.push_back(s);
                psy::ResetReferenceState();
            }
    ASSERT_GT(bases.size(), 200u);
    int checked = 0;
    for (const TModeRow& m : kModes)
        for (const TPsyState& base : bases) {
            SCOPED_TRACE(std::string(m.name) + " p=" + std::to_string(base.Pressure) +
                         " db=" + std::to_string(base.DryBulb) + " rh=" + std::to_string(base.RelHumidity));
            const TPsyState r = solve(base, m);
            EXPECT_TRUE(allFinite(r));
            if (expectIllConditioned(base, m)) {
                if (psy::PsyStatus() != 0) continue;
            }
            if (psy::PsyStatus() != 0) {
                ADD_FAILURE() << "status " << psy::PsyStatus();
                continue;
            }
            EXPECT_NEAR(r.DryBulb, base.DryBulb, 1e-6);
            EXPECT_NEAR(r.Humidity, base.Humidity, 1e-9);
            EXPECT_NEAR(r.WetBulb, base.WetBulb, 1e-6);
            EXPECT_NEAR(r.DewPoint, base.DewPoint, 1e-6);
            EXPECT_NEAR(r.RelHumidity, base.RelHumidity, 1e-8);
            EXPECT_NEAR(r.Enthalpy, base.Enthalpy, 1e-5);
            if (base.RelHumidity == 1.0) { // saturated air reads exactly 100 %
                EXPECT_EQ(r.RelHumidity, 1.0);
                EXPECT_EQ(r.DewPoint, r.DryBulb);
            }
            ++checked;
        }
    EXPECT_GT(checked, 5000);
}

struct TBadCase
{
    const char* why;
    std::int32_t mode;
    double p, db, wb, h, w, rh, pv;
    std::int32_t status;
};

const double N = NAN;

// Pairs without a physical state: a status, a state without NaN or infinity, and the given
// pair kept so that the validity check can say what is wrong with it.
const TBadCase kBad[] = {
    {"wet bulb above dry bulb", 0, 101.325, 20, 20.5, 0, 0, 0, 0, psyNoSolution},
    {"relative humidity above 1", 3, 101.325, 20, 0, 0, 0, 1.02, 0, psyNoSolution},
    {"negative relative humidity", 3, 101.325, 20, 0, 0, 0, -0.1, 0, psyNoSolution},
    {"vapour pressure at the total pressure", 5, 101.325, 20, 0, 0, 0, 0, 101.325, psyNoSolution},
    {"more vapour than saturation", 5, 101.325, 20, 0, 0, 0, 0, 3.0, psyNoSolution},
    {"150 °C at 50 % above the barometric pressure", 3, 101.325, 150, 0, 0, 0, 0.5, 0, psyAboveBoiling},
    {"saturated 95 °C at 80 kPa", 3, 80.0, 95, 0, 0, 0, 1.0, 0, psyAboveBoiling},
    {"wet bulb of 120 °C at sea level", 0, 101.325, 150, 120, 0, 0, 0, 0, psyAboveBoiling},
    {"negative humidity ratio", 2, 101.325, 20, 0, 0, -0.001, 0, 0, psyNoSolution},
    {"humidity ratio beyond saturation", 2, 101.325, 20, 0, 0, 0.05, 0, 0, psyNoSolution},
    {"wet bulb + enthalpy at 0 °C", 8, 101.325, 0, 0, 9.5, 0, 0, 0, psyIllConditioned},
    {"wet bulb + enthalpy at 0.3 °C", 8, 101.325, 0, 0.3, 9.0, 0, 0, 0, psyIllConditioned},
    {"enthalpy + humidity beyond saturation", 15, 101.325, 0, 0, 30, 0.02, 0, 0, psyNoSolution},
    {"humidity + relative humidity 0", 25, 101.325, 0, 0, 0, 0.01, 0, 0, psyNoSolution},
    {"unknown mode 6", 6, 101.325, 20, 10, 0, 0, 0, 0, psyBadMode},
    {"unknown mode 27", 27, 101.325, 20, 10, 0, 0, 0, 0, psyBadMode},
    {"pressure 0", 3, 0, 20, 0, 0, 0, 0.5, 0, psyBadInput},
    {"NaN pressure", 3, N, 20, 0, 0, 0, 0.5, 0, psyBadInput},
    {"NaN dry bulb", 3, 101.325, N, 0, 0, 0, 0.5, 0, psyBadInput},
    {"infinite wet bulb", 0, 101.325, 20, INFINITY, 0, 0, 0, 0, psyBadInput},
};

TEST(PairModes, UnsoundPairsReportAndStayFinite)
{
    for (const TBadCase& c : kBad) {
        SCOPED_TRACE(c.why);
        TPsyState in{};
        in.Pressure = c.p;
        in.DryBulb = c.db;
        in.WetBulb = c.wb;
        in.Enthalpy = c.h;
        in.Humidity = c.w;
        in.RelHumidity = c.rh;
        in.VapPressure = c.pv;
        in.Flow = 3;
        TPsyState out{};
        psy::AirState(out, in, c.mode);
        EXPECT_EQ(psy::PsyStatus(), c.status);
        EXPECT_TRUE(allFinite(out));
        EXPECT_EQ(out.Flow, 3);
        psy::ResetReferenceState();
        EXPECT_EQ(psy::PsyStatus(), 0);
    }
    // The given pair stays visible in the failed state.
    TPsyState out{};
    psy::SetState(out, 101.325, 20, 20.5, 0);
    EXPECT_EQ(out.WetBulb, 20.5);
    EXPECT_EQ(out.DryBulb, 20);
    psy::SetState(out, 101.325, 20, 1.02, 3);
    EXPECT_EQ(out.RelHumidity, 1.02);
    // A good call after a failure succeeds and reports 0.
    psy::SetState(out, 101.325, 20, 0.5, 3);
    EXPECT_EQ(psy::PsyStatus(), 0);
}

TEST(PairModes, EveryReportedDewPointIsAccepted)
{
    // Very dry air reports a frost point far below -100 °C, dry air absolute zero; both are
    // taken back. A dew point below absolute zero is refused without blaming the dry bulb.
    for (double rh : {1e-5, 0.0}) {
        TPsyState s{};
        psy::SetState(s, 101.325, -55, rh, 3);
        ASSERT_EQ(psy::PsyStatus(), 0);
        EXPECT_LT(s.DewPoint, -100);
        for (const TModeRow& m : kModes)
            if (m.b == &S::DewPoint && rh > 0) {
                SCOPED_TRACE(m.name);
                const TPsyState r = solve(s, m);
                ASSERT_EQ(psy::PsyStatus(), 0);
                EXPECT_NEAR(r.Humidity, s.Humidity, 1e-9 * s.Humidity);
            }
        TPsyState in{};
        in.Pressure = 101.325;
        in.DryBulb = -55;
        in.DewPoint = s.DewPoint;
        TPsyState r{};
        psy::AirState(r, in, pmDbDew);
        EXPECT_EQ(psy::PsyStatus(), 0);
        EXPECT_NEAR(r.RelHumidity, rh, 1e-12);
    }
    TPsyState in{};
    in.Pressure = 101.325;
    in.RelHumidity = 0.5;
    in.DewPoint = -300;
    TPsyState r{};
    psy::AirState(r, in, pmRhDew);
    EXPECT_EQ(psy::PsyStatus(), psyBadInput);
    EXPECT_EQ(r.DryBulb, 0);
    EXPECT_EQ(r.DewPoint, -300);
    psy::ResetReferenceState();
}

TEST(PairModes, HotDryAirHasAWetBulb)
{
    // 150 °C air with 10 g/kg at sea level is real even though saturation at 150 °C is far
    // above the pressure: its wet bulb lies below the boiling point.
    TPsyState s{};
    psy::SetState(s, 101.325, 150, 0.01, 2);
    ASSERT_EQ(psy::PsyStatus(), 0);
    EXPECT_GT(s.WetBulb, 30);
    EXPECT_LT(s.WetBulb, 99.9);
    EXPECT_EQ(s.Extra3, 0); // no saturated humidity ratio at 150 °C
    EXPECT_TRUE(allFinite(s));
}

// The round trip of a state through every pair mode; wet bulb + enthalpy may refuse where the
// wet-bulb line is too flat to fix a dry bulb.
void expectEveryModeGivesBack(const TPsyState& base)
{
    for (const TModeRow& m : kModes) {
        SCOPED_TRACE(m.name);
        const TPsyState r = solve(base, m);
        if (expectIllConditioned(base, m) && psy::PsyStatus() == psyIllConditioned) continue;
        ASSERT_EQ(psy::PsyStatus(), 0);
        EXPECT_NEAR(r.DryBulb, base.DryBulb, 1e-6);
        EXPECT_NEAR(r.Humidity, base.Humidity, 1e-9);
        EXPECT_NEAR(r.WetBulb, base.WetBulb, 1e-6);
        EXPECT_NEAR(r.DewPoint, base.DewPoint, 1e-6);
        EXPECT_NEAR(r.RelHumidity, base.RelHumidity, 1e-8);
    }
    psy::ResetReferenceState();
}

struct TNearZeroCase
{
    double p, db, wb; // a given dry bulb and wet bulb, °C
    bool waterBulb;   // the air has a water bulb at or above 0 °C
};

// Near 0 °C the wet bulb has an ice root below 0 °C (ASHRAE 2017 ch. 1 eq. 35) and, for air in
// a band of a few tenths of a kelvin, a water root above (eq. 33). Given wet bulbs on both
// sides of 0 °C, inside and outside that band.
const TNearZeroCase kNearZero[] = {
    {101.325, 8, -0.2, true},     {101.325, 8, 0.2, true},
    {101.325, 8, 0, true},        {101.325, 8, -0.5, true},
    {101.325, 8, -0.7, false},    {101.325, 5, -0.1, true},
    {101.325, 5, 0.1, true},      {101.325, 5, -0.4, false},
    {101.325, 2, -0.05, true},    {101.325, 2, 0.05, true},
    {101.325, 0.5, -0.01, true},  {101.325, 0.5, 0.01, true},
    {101.325, 0.5, -0.05, false}, {101.325, 0.001, -0.0005, false},
    {101.325, 0, 0, true},        {101.325, 0, -0.5, false},
    {101.325, -0.5, -0.6, false}, {90, 10, -0.3, true},
    {90, 10, 0.2, true},          {90, 10, -0.8, false},
    {80, 3, -0.1, true},
};

TEST(PairModes, WetBulbBranchNearZeroIsOneRule)
{
    // 8 °C with an ice bulb of -0.2 °C: the same air has a water bulb of +0.354 °C, and that is
    // the wet bulb of the state whichever pair it is given by.
    TPsyState ice{};
    psy::SetState(ice, 101.325, 8, -0.2, 0);
    ASSERT_EQ(psy::PsyStatus(), 0);
    EXPECT_NEAR(ice.Humidity, 0.0008086, 1e-7);
    EXPECT_NEAR(ice.WetBulb, 0.354, 0.001);
    TPsyState back{};
    psy::SetState(back, 101.325, 8, ice.Humidity, 2);
    EXPECT_EQ(back.WetBulb, ice.WetBulb);

    for (const TNearZeroCase& c : kNearZero) {
        SCOPED_TRACE("p=" + std::to_string(c.p) + " db=" + std::to_string(c.db) +
                     " wb=" + std::to_string(c.wb));
        TPsyState s{};
        psy::SetState(s, c.p, c.db, c.wb, 0);
        ASSERT_EQ(psy::PsyStatus(), 0);
        if (c.waterBulb) {
            EXPECT_GE(s.WetBulb, 0.0);
        } else {
            EXPECT_EQ(s.WetBulb, c.wb);
        }
        if (c.wb >= 0) {
            EXPECT_EQ(s.WetBulb, c.wb); // a water bulb given is the state's wet bulb
        }
        expectEveryModeGivesBack(s);
    }
}

TEST(PairModes, WetBulbRisesWithHumidityNearZero)
{
    // At 5 °C the wet bulb is continuous in humidity apart from the ice/water band, and it rises
    // with W through that band too: the water bulb is taken as soon as it exists.
    const double p = 101.325, db = 5.0;
    TPsyState s{};
    double last = -100;
    for (double w = 0.0005; w < 0.0054; w += 0.0001) {
        psy::SetState(s, p, db, w, 2);
        ASSERT_EQ(psy::PsyStatus(), 0);
        EXPECT_GT(s.WetBulb, last) << w;
        EXPECT_GE(s.WetBulb, s.DewPoint) << w;
        EXPECT_LE(s.WetBulb, db) << w;
        last = s.WetBulb;
    }
}

TEST(PairModes, HandbookExample)
{
    // ASHRAE Handbook—Fundamentals 2017 ch. 1, example 1: 40 °C dry bulb, 20 °C wet bulb at
    // 101.325 kPa: W about 0.0065, h about 56.7 kJ/kg, v 0.896 m³/kg, RH 14 %, dew point
    // about 7 °C. Our W (0.00647) uses the real-gas saturation of the handbook's own tables;
    // the printed h follows an ideal-gas Ws and lies 0.2 kJ/kg lower.
    TPsyState s{};
    psy::SetState(s, 101.325, 40, 20, 0);
    ASSERT_EQ(psy::PsyStatus(), 0);
    EXPECT_NEAR(s.Humidity, 0.0065, 0.0001);
    EXPECT_NEAR(s.Enthalpy, 56.7, 0.3);
    EXPECT_NEAR(s.Extra2, 0.896, 0.001);
    EXPECT_NEAR(s.RelHumidity, 0.14, 0.005);
    EXPECT_NEAR(s.DewPoint, 7.0, 0.6);
    EXPECT_NEAR(psy::WetBulb(101.325, 40, s.RelHumidity, 3), 20.0, 1e-8);
}

TEST(PairModes, OutMayBeIn)
{
    TPsyState s{};
    s.Flow = 2;
    psy::SetState(s, 101.325, 30, 0.4, 3);
    EXPECT_EQ(s.Flow, 2); // SetState keeps the caller's flow
    const TPsyState before = s;
    s.DryBulb = 99; // not part of the pair
    psy::AirState(s, s, pmHRh);
    ASSERT_EQ(psy::PsyStatus(), 0);
    EXPECT_NEAR(s.DryBulb, before.DryBulb, 1e-9);
    EXPECT_NEAR(s.Humidity, before.Humidity, 1e-12);
    EXPECT_EQ(s.Flow, 2);
}

TEST(PairModes, StatusIsPerThread)
{
    TPsyState s{};
    psy::SetState(s, 101.325, 20, 2.0, 3);
    ASSERT_NE(psy::PsyStatus(), 0);
    std::int32_t other = -1;
    std::thread([&] { other = psy::PsyStatus(); }).join();
    EXPECT_EQ(other, 0);
    psy::ResetReferenceState();
}

TEST(PairModes, ArbitraryInputNeverGivesNaN)
{
    // Any values in any mode, pressures from 0 to 1000 kPa, NaN now and then: a state without
    // NaN or infinity, and a state reported sound is physically consistent.
    std::mt19937_64 rng(7);
    std::uniform_real_distribution<double> u(0, 1);
    const double lo[11] = {0, -120, -120, -100, -0.1, -0.1, -120, -1, -1, 0, 0};
    const double span[11] = {1000, 300, 300, 4000, 2, 1.2, 300, 200, 200, 3, 1};
    int sound = 0;
    for (int k = 0; k < 60000; ++k) {
        TPsyState in{};
        double* v = &in.Pressure;
        for (int i = 0; i < 11; ++i)
            v[i] = lo[i] + span[i] * u(rng);
        if (k % 3) in.Pressure = 50 + 80 * u(rng);
        if (k % 997 == 0) v[k % 11] = NAN;
        const TModeRow& m = kModes[k % std::size(kModes)];
        TPsyState out{};
        psy::AirState(out, in, m.mode);
        ASSERT_TRUE(allFinite(out)) << m.name << " k=" << k;
        if (psy::PsyStatus() != 0) continue;
        ++sound;
        ASSERT_GE(out.Humidity, 0) << m.name << " k=" << k;
        ASSERT_LE(out.RelHumidity, 1.0) << m.name << " k=" << k;
        ASSERT_LE(out.WetBulb, out.DryBulb) << m.name << " k=" << k;
        ASSERT_LE(out.DewPoint, out.WetBulb + 1e-9) << m.name << " k=" << k;
    }
    EXPECT_GT(sound, 10000);
    psy::ResetReferenceState();
}

} // namespace
