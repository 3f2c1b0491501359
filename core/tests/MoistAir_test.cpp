// Air text, the validity check and the numeric helpers of the moist-air tools.
#include "core/MoistAir.h"

#include "base/KvError.h"
#include "testsupport/CommaLocale.h"

#include <gtest/gtest.h>

#include <string>

using kv::test::CommaLocale;

namespace {

constexpr double kSea = 101.325;

struct TParseCase
{
    const char* text;
    double dryBulb;
    double wetBulb; ///< NAN: checked separately
    const char* why;
};

TEST(MoistAir, ParseAirStateTable)
{
    const TParseCase cases[] = {
        {"32/21", 32, 21, "plain pair"},
        {" 32.5 / 21.25 ", 32.5, 21.25, "blanks around the numbers"},
        {"20/25", 20, 20, "wet bulb limited to the dry bulb"},
        {"-10/-12", -10, -12, "ice bulb"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const TPsyState s = kv::ParseAirState(c.text, 0.5, kSea);
        EXPECT_EQ(psy::PsyStatus(), 0);
        EXPECT_DOUBLE_EQ(s.DryBulb, c.dryBulb);
        EXPECT_NEAR(s.WetBulb, c.wetBulb, 1e-12);
        EXPECT_EQ(kv::AirStateError(s), "");
    }
}

TEST(MoistAir, ParseAirStateFillsTheWetBulb)
{
    // A dry bulb alone takes the wet bulb at the default relative humidity.
    TPsyState s = kv::ParseAirState("25", 0.5, kSea);
    EXPECT_DOUBLE_EQ(s.DryBulb, 25);
    EXPECT_NEAR(s.RelHumidity, 0.5, 1e-9);
    EXPECT_NEAR(s.WetBulb, psy::WetBulb(kSea, 25, 0.5, 3), 1e-12);

    // A wet bulb below that of 1 % relative humidity is raised to it.
    s = kv::ParseAirState("30/0", 0.5, kSea);
    EXPECT_NEAR(s.WetBulb, psy::WetBulb(kSea, 30, 0.01, 3), 1e-12);
    EXPECT_NEAR(s.RelHumidity, 0.01, 1e-9);
    EXPECT_GT(s.WetBulb, 10.0);

    // 120/20: dry bulb limited to 99, and 20 °C is below the 1 % wet bulb of 99 °C air.
    s = kv::ParseAirState("120/20", 0.5, kSea);
    EXPECT_DOUBLE_EQ(s.DryBulb, 99);
    EXPECT_NEAR(s.WetBulb, psy::WetBulb(kSea, 99, 0.01, 3), 1e-12);
    EXPECT_EQ(kv::AirStateError(s), "");

    // -80/-90: dry bulb -60, wet bulb raised to the 1 % value at -60 °C, a few hundredths
    // of a kelvin below -60, which the validity check calls too low.
    s = kv::ParseAirState("-80/-90", 0.5, kSea);
    EXPECT_DOUBLE_EQ(s.DryBulb, -60);
    EXPECT_NEAR(s.RelHumidity, 0.01, 1e-9);
    EXPECT_LT(s.WetBulb, -60);
    EXPECT_GT(s.WetBulb, -60.1);
    EXPECT_EQ(kv::AirStateError(s), "Wet bulb too low...");
}

TEST(MoistAir, NotANumberNamesTheText)
{
    for (const char* bad : {"abc", "32/x", "", "/21", "3,5/2"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(kv::ParseAirState(bad, 0.5, kSea), EConvertError);
        EXPECT_THROW(kv::ParseAirText(bad, kSea, false), EConvertError);
    }
    try {
        kv::ParseAirState("warm", 0.5, kSea);
        FAIL() << "no error";
    } catch (const EConvertError& e) {
        EXPECT_NE(std::string(e.what()).find("warm"), std::string::npos) << e.what();
    }
    EXPECT_THROW(kv::SplitAirText("ten"), EConvertError);
    EXPECT_THROW(kv::AirTextFromValue("hot", 0.5, kSea), EConvertError);
}

TEST(MoistAir, ParseAirTextFallsBackToHalfSaturation)
{
    TAirTemps t = kv::ParseAirText("32/21", kSea, false);
    EXPECT_DOUBLE_EQ(t.DryBulb, 32);
    EXPECT_DOUBLE_EQ(t.WetBulb, 21);
    t = kv::ParseAirText("32/21", kSea, true);
    EXPECT_DOUBLE_EQ(t.WetBulb, 32);
    t = kv::ParseAirText("25", kSea, false);
    EXPECT_NEAR(t.WetBulb, psy::WetBulb(kSea, 25, 0.5, 3), 1e-12);
    EXPECT_DOUBLE_EQ(kv::ParseAirText("25", kSea, true).WetBulb, 25);

    // At 60 kPa air of 95 °C cannot be saturated at a 94 °C wet bulb (saturation there is
    // about 81 kPa): the text falls back to the wet bulb at 50 %.
    t = kv::ParseAirText("95/94", 60.0, false);
    EXPECT_DOUBLE_EQ(t.DryBulb, 95);
    EXPECT_NEAR(t.WetBulb, psy::WetBulb(60.0, 95, 0.5, 3), 1e-12);
    EXPECT_LT(t.WetBulb, 80.0);

    // 150 °C is accepted as typed but is never a sound state: the validity message comes back.
    try {
        kv::ParseAirText("150/140", kSea, false);
        FAIL() << "no error";
    } catch (const EKvError& e) {
        EXPECT_STREQ(e.what(), "Dry bulb too high...");
    }
    psy::ResetReferenceState();
}

TEST(MoistAir, AirStateErrorInOrder)
{
    TPsyState good{};
    psy::SetState(good, kSea, 32, 21, 0);
    ASSERT_EQ(kv::AirStateError(good), "");
    struct TCase
    {
        double TPsyState::*field;
        double value;
        const char* message;
    };
    const TCase cases[] = {
        {&TPsyState::DryBulb, 99.5, "Dry bulb too high..."},
        {&TPsyState::WetBulb, 99.5, "Wet bulb too high..."},
        {&TPsyState::DryBulb, -61, "Dry bulb too low..."},
        {&TPsyState::WetBulb, -61, "Wet bulb too low..."},
        {&TPsyState::WetBulb, 32.2, "Wet Bulb > Dry Bulb °C..."},
        {&TPsyState::WetBulb, 32.05, ""},
        {&TPsyState::RelHumidity, -0.02, "Low Relative Humidity..."},
        {&TPsyState::RelHumidity, 1.02, "High Relative Humidity..."},
        {&TPsyState::RelHumidity, 1.005, ""},
        {&TPsyState::Humidity, -1e-4, "Absolute Humidity < 0 g/kg..."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        TPsyState s = good;
        s.*c.field = c.value;
        EXPECT_EQ(kv::AirStateError(s), c.message);
    }
    // The first failing test names the fault: a high dry bulb wins over a high humidity.
    TPsyState s = good;
    s.DryBulb = 120;
    s.RelHumidity = 2;
    EXPECT_EQ(kv::AirStateError(s), "Dry bulb too high...");

    // The library's status: a failed call makes any state "Bad data..." until reset.
    TPsyState bad{};
    psy::SetState(bad, kSea, 30, 1.5, 3);
    ASSERT_NE(psy::PsyStatus(), 0);
    EXPECT_EQ(kv::AirStateError(good), "Bad data...");
    psy::ResetReferenceState();
    EXPECT_EQ(kv::AirStateError(good), "");
}

TEST(MoistAir, AirTextPatterns)
{
    TPsyState s{};
    psy::SetState(s, kSea, 32, 21, 0);
    EXPECT_EQ(kv::AirText(s, "%0.2f"), "32.00/21.00");
    EXPECT_EQ(kv::AirText(s, "%0.1f"), "32.0/21.0");
    EXPECT_EQ(kv::AirText(s, "%.3f"), "32.000/21.000");
    EXPECT_EQ(kv::AirText(s, "%g"), "32/21");
    s.DryBulb = 25.04;
    s.WetBulb = 16.96;
    EXPECT_EQ(kv::AirText(s, "%0.1f"), "25.0/17.0");
    EXPECT_THROW(kv::AirText(s, "%d"), EKvError);
    EXPECT_THROW(kv::AirText(s, "%0.1f%0.1f"), EKvError);
    // Width and flags are honoured, not dropped.
    EXPECT_EQ(kv::AirText(s, "%6.1f"), "  25.0/  17.0");
    EXPECT_EQ(kv::AirText(s, "%-6.1f"), "25.0  /17.0  ");
    EXPECT_EQ(kv::AirText(s, "%+0.1f"), "+25.0/+17.0");

    const TAirTemps split = kv::SplitAirText("10");
    EXPECT_DOUBLE_EQ(split.DryBulb, 10);
    EXPECT_DOUBLE_EQ(split.WetBulb, 5);
    const TAirTemps pair = kv::SplitAirText("32/21");
    EXPECT_DOUBLE_EQ(pair.DryBulb, 32);
    EXPECT_DOUBLE_EQ(pair.WetBulb, 21);

    EXPECT_EQ(kv::AirTextFromValue("32/21", 0.5, kSea), "32.0/21.0");
    psy::SetState(s, kSea, 25, 0.5, 3);
    EXPECT_EQ(kv::AirTextFromValue("25", 0.5, kSea), kv::AirText(s, "%0.1f"));
}

struct TExactCase
{
    double t;
    int minDecimals;
    const char* text;
};

TEST(MoistAir, ExactTemperatureTextReadsBackTheSameNumber)
{
    const TExactCase cases[] = {
        {21, 2, "21.00"},       {4.12, 2, "4.12"},       {-0.5, 2, "-0.50"},
        {21, 1, "21.0"},        {2.5, 0, "2.5"},         {0.1 + 0.2, 2, "0.30000000000000004"},
        {1e-7, 2, "0.0000001"}, {-12.125, 2, "-12.125"}, {13.8360234, 2, "13.8360234"},
    };
    for (const TExactCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(kv::ExactTemperatureText(c.t, c.minDecimals), c.text);
    }
}

TEST(MoistAir, ExactAirTextGivesBackTheSameState)
{
    // A wet bulb computed from a relative humidity has every decimal a double holds; two of them
    // would read back as another humidity (90 % came back as 89.9 %).
    for (double p : {kSea, 90.0})
        for (double db : {-25.0, -0.3, 2.0, 5.0, 31.7})
            for (double rh : {0.3, 0.9, 0.98}) {
                SCOPED_TRACE(std::to_string(db) + "/" + std::to_string(rh));
                TPsyState s{};
                psy::SetState(s, p, db, rh, 3);
                ASSERT_EQ(psy::PsyStatus(), 0);
                const std::string text = kv::ExactAirText(s, 2);
                EXPECT_EQ(text.find_first_not_of("-0123456789./"), std::string::npos) << text;
                const TPsyState back = kv::ParseAirState(text, 0.5, p);
                EXPECT_EQ(back.DryBulb, s.DryBulb);
                EXPECT_EQ(back.WetBulb, s.WetBulb);
                EXPECT_NEAR(back.RelHumidity, rh, 1e-12);
                EXPECT_NEAR(back.Humidity, s.Humidity, 1e-13);
            }
    TPsyState round{};
    psy::SetState(round, kSea, 32, 21, 0);
    EXPECT_EQ(kv::ExactAirText(round, 2), "32.00/21.00"); // as files have always held it
    EXPECT_EQ(kv::ExactAirText(round, 1), "32.0/21.0");
}

TEST(MoistAir, CommaLocaleKeepsThePoint)
{
    CommaLocale comma;
    if (!comma.active()) GTEST_SKIP() << "de_DE.UTF-8 locale not installed";
    const TPsyState s = kv::ParseAirState("32.5/21.5", 0.5, kSea);
    EXPECT_DOUBLE_EQ(s.DryBulb, 32.5);
    EXPECT_EQ(kv::AirText(s, "%0.2f"), "32.50/21.50");
    EXPECT_EQ(kv::ExactAirText(s, 2), "32.50/21.50");
    EXPECT_EQ(kv::AirTextFromValue("32.5/21.5", 0.5, kSea), "32.5/21.5");
    EXPECT_THROW(kv::ParseAirState("32,5", 0.5, kSea), EConvertError);
}

TEST(MoistAir, Saturation)
{
    EXPECT_NEAR(kv::SaturationPressure(100), 101.418, 0.0005);
    EXPECT_DOUBLE_EQ(kv::SaturationPressure(400), 22064);
    EXPECT_NEAR(kv::SaturationPressure(20), 2.339, 0.001);
    EXPECT_NEAR(kv::SaturationPressure(-20), 0.10326, 0.00002);

    // The helper and the library never disagree: saturated air holds exactly this ratio.
    for (double t : {-40.0, -5.0, 0.0, 20.0, 60.0}) {
        SCOPED_TRACE(t);
        TPsyState s{};
        psy::SetState(s, kSea, t, 1.0, 3);
        EXPECT_NEAR(kv::SaturationHumidityRatio(t, kSea), s.Humidity, 1e-15);
    }
    // Against the fixed-factor form (enhancement 1.0044): within 0.2 % from -20 to 40 °C.
    for (double t : {-20.0, 0.0, 20.0, 40.0}) {
        const double pws = 1.0044 * kv::SaturationPressure(t);
        const double fixed = 0.6219779385109358 * pws / (kSea - pws);
        EXPECT_NEAR(kv::SaturationHumidityRatio(t, kSea) / fixed, 1.0, 0.002) << t;
    }
    EXPECT_EQ(kv::SaturationHumidityRatio(105, kSea), -1.0);
}

TEST(MoistAir, NumericHelpers)
{
    EXPECT_DOUBLE_EQ(kv::SafeRatio(5, 0, -2), -5);
    EXPECT_DOUBLE_EQ(kv::SafeRatio(5, 0, 0), 5);
    EXPECT_DOUBLE_EQ(kv::SafeRatio(5, 4, 2), 0.5);
    EXPECT_TRUE(kv::Between(1, 2, 3));
    EXPECT_TRUE(kv::Between(3, 2, 1));
    EXPECT_TRUE(kv::Between(1, 1, 3));
    EXPECT_TRUE(kv::Between(1, 3, 3));
    EXPECT_FALSE(kv::Between(1, 4, 3));
    EXPECT_FALSE(kv::Between(3, 0.5, 1));
    EXPECT_DOUBLE_EQ(kv::Lerp(0.25, 10, 20), 12.5);
    EXPECT_DOUBLE_EQ(kv::InverseLerp(12.5, 10, 20), 0.25);
    EXPECT_DOUBLE_EQ(kv::Apply(32, 1.8, 100), 212);
    EXPECT_DOUBLE_EQ(kv::Unapply(32, 1.8, 212), 100);
    EXPECT_DOUBLE_EQ(kv::Milli(1500), 1.5);
}

} // namespace
