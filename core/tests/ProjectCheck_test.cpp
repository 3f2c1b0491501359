// Values read from outside are brought into their fields' ranges, and every
// change is reported with the field, the value read and the value used.
#include "core/ProjectCheck.h"

#include "base/KvError.h"
#include "core/MoistAir.h"
#include "core/TKelvista.h"
#include "core/tests/CoreTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

class ProjectCheckTest : public CoreTest
{
protected:
    /// The one warning given, or a failure.
    static std::string onlyWarning(const TReadWarnings& w)
    {
        EXPECT_EQ(w.Items().size(), 1u) << w.Text();
        return w.Items().empty() ? std::string() : w.Items().front();
    }
};

} // namespace

TEST_F(ProjectCheckTest, NumbersOutsideTheirFieldAreLimitedAndReported)
{
    struct Row
    {
        double read;
        double used;
        const char* warning; // empty: in range, nothing said
    };
    const Row rows[] = {
        {101.325, 101.325, ""},
        {70, 70, ""},
        {1e6, 120, "Barometric pressure: 1000000 kPa read, 120 kPa used"},
        {-5, 70, "Barometric pressure: -5 kPa read, 70 kPa used"},
        {std::numeric_limits<double>::quiet_NaN(), 70, "Barometric pressure: NAN kPa read, 70 kPa used"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.read);
        TReadWarnings w;
        EXPECT_EQ(kv::CheckValue(r.read, kv::range::Barometer, w), r.used);
        EXPECT_EQ(w.Text(), r.warning[0] ? std::string(r.warning) + "\n" : std::string());
    }
}

TEST_F(ProjectCheckTest, AirTextIsBroughtToTheNearestSoundState)
{
    struct Row
    {
        const char* text;
        double dryBulb, wetBulb; // used
        const char* warning;
    };
    const Row rows[] = {
        {"32/21", 32, 21, ""},
        {"150/140", 90, 90, "Zone \"Ambient\" air: 150/140 °C read, 90/90 °C used"},
        {"8/12", 8, 8, "Zone \"Ambient\" air: 8/12 °C read, 8/8 °C used"},
        {"-80/-90", -60, -60, "Zone \"Ambient\" air: -80/-90 °C read, -60/-60 °C used"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        TReadWarnings w;
        const TPsyState s = kv::ReadAirText(r.text, 101.325, kv::range::ZoneTemp, "Zone \"Ambient\" air", w);
        EXPECT_NEAR(s.DryBulb, r.dryBulb, 1e-9);
        EXPECT_NEAR(s.WetBulb, r.wetBulb, 1e-6);
        EXPECT_EQ(kv::AirStateError(s), "");
        EXPECT_EQ(w.Text(), r.warning[0] ? std::string(r.warning) + "\n" : std::string());
    }
    TReadWarnings w;
    EXPECT_THROW(kv::ReadAirText("warm/21", 101.325, kv::range::ZoneTemp, "Zone", w), EConvertError);
}

TEST_F(ProjectCheckTest, AWetBulbBelowOnePercentIsRaisedAndReported)
{
    TReadWarnings w;
    const TPsyState s = kv::CheckedAirState(101.325, 30, 0, kv::range::ZoneTemp, "Zone \"Ambient\" air", w);
    EXPECT_NEAR(s.WetBulb, psy::WetBulb(101.325, 30, 0.01, pmDbRh), 1e-9);
    EXPECT_NE(onlyWarning(w).find("30/0 °C read, 30/"), std::string::npos) << w.Text();
}

TEST_F(ProjectCheckTest, FormulasThatCannotBeEvaluatedAreReportedWithTheCaption)
{
    struct Row
    {
        const char* formula;
        const char* warning;
    };
    const Row rows[] = {
        {"length*height", ""},
        {"length*",
         "Wall \"North wall\": area formula \"length*\" cannot be evaluated: Formula not recognised; 0 used"},
        {"(length",
         "Wall \"North wall\": area formula \"(length\" cannot be evaluated: Unbalanced brackets; 0 used"},
        {"length*height/0", "Wall \"North wall\": area formula \"length*height/0\" cannot be evaluated: "
                            "Division by zero; 0 used"},
        {"length+height/0", "Wall \"North wall\": area formula \"length+height/0\" cannot be evaluated: "
                            "Division by zero; 6 used"},
        {"sqrt(0-length)", "Wall \"North wall\": area formula \"sqrt(0-length)\" cannot be evaluated: "
                           "Square root of a negative number"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.formula);
        TKelvista k(*context, "test");
        TStructure& wall = *k.Box->Structures.front();
        wall.Caption = "North wall";
        wall.AreaFormula = r.formula;
        TReadWarnings w;
        kv::CheckBoxValues(*k.Box, w);
        EXPECT_EQ(w.Text(), r.warning[0] ? std::string(r.warning) + "\n" : std::string());
    }
}

TEST_F(ProjectCheckTest, StructureAndProductValuesOutsideTheirFieldsNameTheirItem)
{
    struct Row
    {
        const char* name;
        void (*change)(TStructure& wall, TDoor& door, TProductLoad& product);
        const char* warning; // empty: in range, nothing said
    };
    const Row rows[] = {
        {"all at their ends",
         [](TStructure& wall, TDoor& door, TProductLoad& p) {
             wall.Orientation = 2;
             wall.Surface = 0;
             door.Usage = 3;
             door.NPassages = 5000;
             door.SecsPerPassage = 0;
             door.MinsStandsOpen = 0;
             p.StoredMass = 9000000;
             p.EnterTemp = -40;
         },
         ""},
        {"orientation", [](TStructure& wall, TDoor&, TProductLoad&) { wall.Orientation = 7; },
         "Wall \"North wall\" orientation: 7 read, 2 used"},
        {"surface", [](TStructure& wall, TDoor&, TProductLoad&) { wall.Surface = 3; },
         "Wall \"North wall\" surface: 3 read, 2 used"},
        {"leak type", [](TStructure&, TDoor& door, TProductLoad&) { door.LeakType = 4; },
         "Door \"Dock door\" leak type: 4 read, 1 used"},
        {"usage", [](TStructure&, TDoor& door, TProductLoad&) { door.Usage = 200; },
         "Door \"Dock door\" usage: 200 read, 3 used"},
        {"manual air changes",
         [](TStructure&, TDoor& door, TProductLoad&) {
             door.LeakType = 1;
             door.AirChanges = std::numeric_limits<double>::quiet_NaN();
         },
         "Door \"Dock door\" air changes: NAN per h read, 0 per h used"},
        {"passages", [](TStructure&, TDoor& door, TProductLoad&) { door.NPassages = -3; },
         "Door \"Dock door\" passages: -3 per day read, 0 per day used"},
        {"time standing open", [](TStructure&, TDoor& door, TProductLoad&) { door.MinsStandsOpen = -1; },
         "Door \"Dock door\" time standing open: -1 min/day read, 0 min/day used"},
        {"entering temperature",
         [](TStructure&, TDoor&, TProductLoad& p) { p.EnterTemp = std::numeric_limits<double>::quiet_NaN(); },
         "Product \"Apples\" entering temperature: NAN °C read, -40 °C used"},
        {"stored mass", [](TStructure&, TDoor&, TProductLoad& p) { p.StoredMass = -5; },
         "Product \"Apples\" stored mass: -5 kg read, 0 kg used"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TKelvista k(*context, "test");
        TStructure& wall = *k.Box->Structures.front();
        wall.Caption = "North wall";
        auto& door = dynamic_cast<TDoor&>(*k.Box->Structures.back());
        door.Caption = "Dock door";
        k.Products.push_back({"Fruit", "Apples", 20, 100, 1000, 500, -1, 84, 0, 3});
        r.change(wall, door, k.Products.back());
        TReadWarnings w;
        kv::CheckProjectValues(k, w);
        EXPECT_EQ(w.Text(), r.warning[0] ? std::string(r.warning) + "\n" : std::string());
    }
}

TEST_F(ProjectCheckTest, ADoorOpenLongerThanADayIsReported)
{
    TKelvista k(*context, "test");
    auto* door = dynamic_cast<TDoor*>(k.Box->Structures.back().get());
    ASSERT_NE(door, nullptr);
    door->NPassages = 1000;
    door->SecsPerPassage = 100;
    door->MinsStandsOpen = 0;
    TReadWarnings w;
    kv::CheckBoxValues(*k.Box, w);
    EXPECT_EQ(onlyWarning(w), "Door \"Door\" open-time fraction: 1.157407407 read, 1 used");
}

TEST_F(ProjectCheckTest, ANewProjectNeedsNoChange)
{
    TKelvista k(*context, "test");
    TReadWarnings w;
    kv::CheckProjectValues(k, w);
    EXPECT_TRUE(w.Empty()) << w.Text();
}

TEST_F(ProjectCheckTest, ProjectValuesFollowTheFieldOfTheirInputForm)
{
    TKelvista k(*context, "test");
    k.LightBasis = kv::kBasisRate;
    k.LightRate = 500;
    k.LightPower = 5e9; // derived from the rate: not the user's value
    k.RunTime = 30;
    k.PullDownTime = 0;
    k.Products.push_back({"Fruit", "Apples", 20, -3, 1000, 0, -1, 84, 0, 3});
    TReadWarnings w;
    kv::CheckProjectValues(k, w);
    EXPECT_EQ(w.Text(), "Lighting rate: 500 W/m² read, 120 W/m² used\n"
                        "Running time: 30 h/day read, 24 h/day used\n"
                        "Pull-down time: 0 h read, 1 h used\n"
                        "Product \"Apples\" daily intake: -3 kg/day read, 0 kg/day used\n"
                        "Product \"Apples\" bulk density: 0 kg/m³ read, 1 kg/m³ used\n");
    EXPECT_EQ(k.PullDownSecs, 3600);
}

TEST_F(ProjectCheckTest, AValueReadTwiceIsReportedOnce)
{
    TReadWarnings w;
    kv::CheckValue(-5, kv::range::Dimension, w, "Dimension \"length\"");
    kv::CheckValue(-5, kv::range::Dimension, w, "Dimension \"length\"");
    EXPECT_EQ(w.Text(), "Dimension \"length\": -5 m read, 0.01 m used\n");
}
