// The whole solve: the new project's loads, and solves that cannot complete.
#include "core/TKelvista.h"

#include "core/CoreContext.h"
#include "core/tests/CoreTestSupport.h"
#include "testsupport/WholeFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using kv::test::ReadFile;
using kv::test::WriteFile;

namespace {

/// 500 kg/day of beef entering at 10 °C (the database gives its properties).
void AddBeef(TKelvista& project, int storedMass = 1000)
{
    TProductLoad p;
    p.Group = "Beef";
    p.Name = "Beef carcass";
    p.EnterTemp = 10;
    p.DailyRate = 500;
    p.StoredMass = storedMass;
    p.BulkDensity = 590;
    project.Products.push_back(p);
}

class SolveTest : public CoreTest
{
protected:
    SolveTest() : project(*context, "test") {}

    void addBeef(int storedMass = 1000) { AddBeef(project, storedMass); }

    /// Every floating value of the project, its structures and its products.
    std::vector<double> allValues() const
    {
        const TKelvista& p = project;
        std::vector<double> v = {
            p.LightPower,         p.LightRate,   p.EquipPower,       p.EquipRate,   p.VentFlow,
            p.DefrostPercent,     p.DefrostTime, p.AirChanges,       p.AirFlow,     p.RunTime,
            p.ProductVolumeRatio, p.FabricLoad,  p.InfiltrationLoad, p.CoolingLoad, p.FreezingLoad,
            p.RespirationLoad,    p.PeopleLoad,  p.VentLoad,         p.LightLoad,   p.EquipLoad,
            p.SubTotal,           p.DefrostLoad, p.FanLoad,          p.TotalLoad,   p.PlantDuty};
        for (const auto& s : p.Box->Structures) {
            v.insert(v.end(), {s->U, s->Area, s->Thickness});
            if (const auto* leak = dynamic_cast<const TLeak*>(s.get()))
                v.insert(v.end(), {leak->AirChanges, leak->Height, leak->Width});
        }
        for (const auto& pr : p.Products)
            v.insert(v.end(), {pr.FreezePoint, pr.Water, pr.Respiration, pr.BulkDensity});
        return v;
    }

    TKelvista project;
};

/// Doorway-method flow of the new project's door, computed here from the air states.
double expectedDoorFlow(const TPsyState& room, const TPsyState& zone)
{
    const double rr = room.Density;
    const double ri = zone.Density;
    const double fm = std::pow(2 / (1 + std::pow(rr / ri, 1.0 / 3)), 1.5);
    const double full = 0.221 * 2 * 1 * rr * std::sqrt(std::fabs(1 - ri / rr)) * std::sqrt(9.80665 * 2) * fm;
    return full * (90 * 10 + 600) / 86400.0 * 0.8;
}

} // namespace

TEST_F(SolveTest, NewProjectLoads)
{
    ASSERT_TRUE(project.Solve());
    EXPECT_TRUE(project.Solved);
    EXPECT_TRUE(reporter.messages.empty());
    EXPECT_TRUE(reporter.lists.empty());

    // Test composites: panels 0.7 W/m²K (walls 72 m², roof 36 m², door 2 m²), slab 0.4 (36 m²); 27 K.
    EXPECT_NEAR(project.FabricLoad, (0.7 * (72 + 36 + 2) + 0.4 * 36) * 27 * 0.001, 1e-12);
    const TPsyState& room = project.Box->RoomAir;
    const TPsyState zone = project.Box->ZoneAir("Ambient");
    EXPECT_NEAR(project.InfiltrationLoad, expectedDoorFlow(room, zone) * (zone.Enthalpy - room.Enthalpy),
                1e-12);
    EXPECT_GT(project.InfiltrationLoad, 0.1);
    EXPECT_EQ(project.CoolingLoad, 0);
    EXPECT_EQ(project.FreezingLoad, 0);
    EXPECT_EQ(project.RespirationLoad, 0);
    // One person for 4 h at 5 °C, 272 - 6 t W each while in the room.
    const double people = 1 * 4 * (272 - 6 * 5.0) / 1000 / 24;
    EXPECT_NEAR(project.PeopleLoad, people, 1e-15);
    EXPECT_NEAR(people, 0.040333, 5e-7);
    EXPECT_EQ(project.VentLoad, 0);
    // 60 W of lights for 4 h and 10 W of equipment for 6 h a day.
    EXPECT_NEAR(project.LightLoad, 60 * 4 / 24.0 / 1000, 1e-15);
    EXPECT_NEAR(project.EquipLoad, 10 * 6 / 24.0 / 1000, 1e-15);
    const double sub = project.FabricLoad + project.InfiltrationLoad + people + 0.01 + 0.0025;
    EXPECT_NEAR(project.SubTotal, sub, 1e-12);
    // Defrost 5 % of the heat load; with the 6 min default each defrost takes, the cycles in
    // 18 running hours are 60 × 18 × 5 % / 6.
    EXPECT_NEAR(project.DefrostLoad, 0.05 * sub, 1e-12);
    EXPECT_EQ(project.DefrostTime, 6);
    EXPECT_EQ(project.DefrostCycles, 60 * 18 * 5 / 100 / 6);
    // Unit fans: 50 air changes of the 6 × 6 × 3 m room against 0.2 kPa at an efficiency of 0.65
    // and a start factor of 1.2.
    const double airFlow = 6 * 6 * 3 * 50 / 3600.0;
    EXPECT_NEAR(project.AirFlow, airFlow, 1e-12);
    EXPECT_NEAR(project.FanLoad, airFlow * 0.2 * 1.2 / 0.65, 1e-12);
    EXPECT_NEAR(project.TotalLoad, sub * 1.05 + project.FanLoad, 1e-12);
    // The day's heat removed in 18 running hours, 10 % safety added.
    EXPECT_NEAR(project.PlantDuty, project.TotalLoad * 24 / 18 * 1.1, 1e-12);
    EXPECT_EQ(project.ProductVolumeRatio, 0);
    EXPECT_NEAR(project.Box->Structures[6]->Area, 2, 0);
}

TEST_F(SolveTest, ProductsComeFromTheDatabase)
{
    addBeef();
    project.Products[0].Water = 10;
    ASSERT_TRUE(project.Solve());
    EXPECT_EQ(project.Products[0].Water, 74);
    EXPECT_EQ(project.Products[0].FreezePoint, -1.7);
    // 500 kg a day from 10 °C to the room's 5 °C in 24 h, Siebel's specific heat above freezing
    // for 74 % water.
    const double cp = 0.0335 * 74 + 0.837;
    EXPECT_NEAR(project.CoolingLoad, cp * (10 - 5) * 500 / 86400, 1e-12);

    TProductLoad missing;
    missing.Group = "Beef";
    missing.Name = "Wagyu";
    missing.BulkDensity = 600;
    project.Products.push_back(missing);
    EXPECT_TRUE(project.Solve()) << "a product missing from the database does not stop the solve";
    ASSERT_EQ(reporter.lists.size(), 1u);
    EXPECT_EQ(reporter.lists[0].items, std::vector<std::string>{"Wagyu"});
}

TEST_F(SolveTest, TooMuchProductWarnsAfterTheSolve)
{
    addBeef(47790); // 81 m³ at 590 kg/m³: 0.75 of the room
    ASSERT_TRUE(project.Solve());
    EXPECT_TRUE(project.Solved);
    ASSERT_EQ(reporter.messages.size(), 1u);
    EXPECT_EQ(reporter.messages[0].kind, MessageKind::Warning);
    EXPECT_EQ(reporter.messages[0].text, "Warning: Product volume is 0.75 times the room volume");
}

TEST_F(SolveTest, SolvesThatDoNotComplete)
{
    struct Row
    {
        const char* name;
        std::function<void(TKelvista&, CoreContext&)> spoil;
        const char* message; // the start of the error message, "" when a list reports it
        bool fabricComputed; // loads of the steps before the fault are kept
        bool plantDutyComputed;
    };
    const Row rows[] = {
        {"pull-down time 0",
         [](TKelvista& p, CoreContext&) {
             AddBeef(p);
             p.PullDownTime = 0;
         },
         "Arithmetic error in the product cooling load", true, false},
        {"running time 0", [](TKelvista& p, CoreContext&) { p.RunTime = 0; },
         "Arithmetic error in the plant duty", true, false},
        {"bulk density 0",
         [](TKelvista& p, CoreContext&) {
             AddBeef(p);
             p.Products[0].BulkDensity = 0;
         },
         "Arithmetic error in the product volume", true, true},
        {"room of zero volume", [](TKelvista& p, CoreContext&) { p.Box->SetDimValue("height", 0); },
         "Arithmetic error in the air changes", true, false},
        {"fan efficiency 0", [](TKelvista&, CoreContext& c) { c.settings.FanEfficiency = 0; },
         "Arithmetic error in the fan load", true, false},
        {"formula without a value",
         [](TKelvista& p, CoreContext&) { p.Box->Structures[0]->AreaFormula = "sqrt(0-length)"; }, "", false,
         false},
        {"missing composite", [](TKelvista& p, CoreContext&) { p.Box->Structures[2]->Composite = "Gone"; },
         "", false, false},
        {"no product database",
         [](TKelvista&, CoreContext& c) { std::filesystem::remove(c.dataFile("Produce.dat")); }, "", false,
         false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        context->settings = CalcSettings();
        project.Reset();
        ASSERT_TRUE(project.Solve());
        project.FabricLoad = -1;
        project.PlantDuty = -1;
        reporter.clear();
        r.spoil(project, *context);

        EXPECT_FALSE(project.Solve());
        EXPECT_FALSE(project.Solved);
        ASSERT_EQ(reporter.messages.size() + reporter.lists.size(), 1u);
        if (*r.message) {
            ASSERT_EQ(reporter.messages.size(), 1u);
            EXPECT_EQ(reporter.messages[0].kind, MessageKind::Error);
            EXPECT_EQ(reporter.messages[0].text.rfind(r.message, 0), 0u) << reporter.messages[0].text;
        }
        EXPECT_EQ(project.FabricLoad != -1, r.fabricComputed);
        EXPECT_EQ(project.PlantDuty != -1, r.plantDutyComputed);
        for (double v : allValues()) {
            ASSERT_TRUE(std::isfinite(v));
        }
        WriteFile(dataFile("Produce.dat"), ReadFile((FixtureFolder() / "Produce.dat").string()));
    }
}
