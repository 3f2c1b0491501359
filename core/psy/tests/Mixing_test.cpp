// Adiabatic mixing of air streams by dry-air mass flow, fog included.
#include "core/psy/Psychro.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

constexpr double kSea = 101.325;

TPsyState stream(double db, double rh, double flow, double p = kSea)
{
    TPsyState s{};
    s.Flow = flow;
    psy::SetState(s, p, db, rh, 3);
    EXPECT_EQ(psy::PsyStatus(), 0);
    return s;
}

bool allFinite(const TPsyState& s)
{
    const double* v = &s.Pressure;
    for (int i = 0; i < 15; ++i)
        if (!std::isfinite(v[i])) return false;
    return true;
}

TEST(Mixing, OneStreamIsItself)
{
    const TPsyState a = stream(24, 0.4, 2.5);
    TPsyState m{};
    psy::MixFlows(m, &a, 0);
    ASSERT_EQ(psy::PsyStatus(), 0);
    EXPECT_NEAR(m.DryBulb, a.DryBulb, 1e-9);
    EXPECT_NEAR(m.Humidity, a.Humidity, 1e-15);
    EXPECT_NEAR(m.WetBulb, a.WetBulb, 1e-8);
    EXPECT_DOUBLE_EQ(m.Flow, 2.5);
    EXPECT_EQ(m.Extra1, 0);
}

TEST(Mixing, WeightsByDryAirFlow)
{
    // 30 °C / 50 % with 10 °C / 80 %, flows 1 : 3. Enthalpy and humidity ratio per kg dry
    // air are conserved; the dry bulb is not the flow-weighted mean of the dry bulbs.
    const std::vector<TPsyState> s = {stream(30, 0.5, 1.0), stream(10, 0.8, 3.0)};
    TPsyState m{};
    psy::MixFlows(m, s.data(), 1);
    ASSERT_EQ(psy::PsyStatus(), 0);
    EXPECT_NEAR(m.Enthalpy, (s[0].Enthalpy + 3 * s[1].Enthalpy) / 4, 1e-9);
    EXPECT_NEAR(m.Humidity, (s[0].Humidity + 3 * s[1].Humidity) / 4, 1e-15);
    EXPECT_DOUBLE_EQ(m.Flow, 4.0);
    EXPECT_NEAR(m.DryBulb, 15.0, 0.1);
    // Equal flows: PsychroLib gives 20.066 °C for the same streams with its ideal-gas
    // saturation; the humidity ratios differ by the enhancement factor.
    const std::vector<TPsyState> e = {stream(30, 0.5, 1.0), stream(10, 0.8, 1.0)};
    psy::MixFlows(m, e.data(), 1);
    EXPECT_NEAR(m.DryBulb, 20.066, 0.01);
}

TEST(Mixing, FogSettlesAtSaturation)
{
    // -20 °C saturated with 30 °C / 90 %, equal dry-air flows: the averaged state would hold
    // 2.2 times saturation at 5.5 °C. The water condenses and its latent heat warms the
    // mixture to about 13.1 °C, saturated, with about 3.1 g/kg carried as fog.
    const std::vector<TPsyState> s = {stream(-20, 1.0, 1.0), stream(30, 0.9, 1.0)};
    TPsyState m{};
    psy::MixFlows(m, s.data(), 1);
    ASSERT_EQ(psy::PsyStatus(), 0);
    EXPECT_NEAR(m.DryBulb, 13.06, 0.05);
    EXPECT_NEAR(m.Extra1, 0.0031, 0.0001);
    EXPECT_EQ(m.RelHumidity, 1.0);
    EXPECT_DOUBLE_EQ(m.WetBulb, m.DryBulb);
    // Water and energy balance: vapour + fog, moist-air enthalpy + liquid at t.
    const double w = (s[0].Humidity + s[1].Humidity) / 2;
    const double h = (s[0].Enthalpy + s[1].Enthalpy) / 2;
    EXPECT_NEAR(m.Humidity + m.Extra1, w, 1e-14);
    EXPECT_NEAR(m.Enthalpy + m.Extra1 * 4.186 * m.DryBulb, h, 1e-8);

    // Below 0 °C the surplus freezes: -5 °C saturated with 8 °C saturated settles near 2 °C.
    const std::vector<TPsyState> c = {stream(-5, 1.0, 1.0), stream(8, 1.0, 1.0)};
    psy::MixFlows(m, c.data(), 1);
    ASSERT_EQ(psy::PsyStatus(), 0);
    EXPECT_NEAR(m.DryBulb, 2.01, 0.05);
    EXPECT_NEAR(m.Extra1, 0.0002, 0.00005);
}

TEST(Mixing, BadFlowsReportAndStayFinite)
{
    std::vector<TPsyState> s = {stream(30, 0.5, 1.0), stream(10, 0.8, -1.0)};
    TPsyState m{};
    psy::MixFlows(m, s.data(), 1);
    EXPECT_NE(psy::PsyStatus(), 0);
    EXPECT_TRUE(allFinite(m));
    psy::ResetReferenceState();
    EXPECT_EQ(psy::PsyStatus(), 0);

    s[1].Flow = 0;
    s[0].Flow = 0;
    psy::MixFlows(m, s.data(), 1);
    EXPECT_NE(psy::PsyStatus(), 0);
    EXPECT_TRUE(allFinite(m));

    s[0].Flow = 1;
    s[0].Enthalpy = NAN;
    psy::MixFlows(m, s.data(), 1);
    EXPECT_NE(psy::PsyStatus(), 0);
    EXPECT_TRUE(allFinite(m));

    psy::MixFlows(m, nullptr, 3);
    EXPECT_NE(psy::PsyStatus(), 0);
    psy::ResetReferenceState();
}

} // namespace
