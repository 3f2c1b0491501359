#include "ProjectFixture.h"

#include <filesystem>

ProjectTest::ProjectTest()
{
    namespace fs = std::filesystem;
    fs::copy_file(fs::path(KV_SOURCE_DATA_DIR) / "composition.dat", dir.path() / "composition.dat");
    fs::copy_file(fs::path(KV_SOURCE_DATA_DIR) / "boxes.dat", dir.path() / "boxes.dat");
    fs::copy_file(fs::path(KV_SOURCE_DIR) / "files" / "tests" / "data" / "Produce.dat",
                  dir.path() / "Produce.dat");
    context = std::make_unique<CoreContext>(dir.path().string());
    context->setReporter(&reporter);
}

namespace {

void expectSameAir(const TPsyState& a, const TPsyState& b, const char* what)
{
    SCOPED_TRACE(what);
    EXPECT_EQ(a.Pressure, b.Pressure);
    EXPECT_NEAR(a.DryBulb, b.DryBulb, 0.0051);
    EXPECT_NEAR(a.WetBulb, b.WetBulb, 0.0051);
}

void expectSameStructure(const TStructure& a, const TStructure& b)
{
    EXPECT_EQ(typeid(a), typeid(b));
    EXPECT_EQ(a.Kind, b.Kind);
    EXPECT_EQ(a.KindIndex, b.KindIndex);
    EXPECT_EQ(a.Caption, b.Caption);
    EXPECT_EQ(a.Composite, b.Composite);
    EXPECT_EQ(a.AreaFormula, b.AreaFormula);
    EXPECT_EQ(a.OutsideAir, b.OutsideAir);
    EXPECT_EQ(a.SunLit, b.SunLit);
    EXPECT_EQ(a.Orientation, b.Orientation);
    EXPECT_EQ(a.Surface, b.Surface);
    EXPECT_EQ(a.U, b.U);
    EXPECT_EQ(a.Thickness, b.Thickness);
    EXPECT_DOUBLE_EQ(a.Area, b.Area);
    const auto* la = dynamic_cast<const TLeak*>(&a);
    const auto* lb = dynamic_cast<const TLeak*>(&b);
    ASSERT_EQ(la == nullptr, lb == nullptr);
    if (!la) return;
    EXPECT_EQ(la->SDHeight, lb->SDHeight);
    EXPECT_EQ(la->SDWidth, lb->SDWidth);
    EXPECT_EQ(la->LeakType, lb->LeakType);
    EXPECT_NEAR(la->AirChanges, lb->AirChanges, 0.00005);
    EXPECT_EQ(la->StripCurtain, lb->StripCurtain);
    EXPECT_EQ(la->Usage, lb->Usage);
    EXPECT_EQ(la->NPassages, lb->NPassages);
    EXPECT_EQ(la->SecsPerPassage, lb->SecsPerPassage);
    EXPECT_EQ(la->MinsStandsOpen, lb->MinsStandsOpen);
}

void expectSameBox(const TBox& a, const TBox& b, double dimTolerance)
{
    EXPECT_EQ(a.Name, b.Name);
    expectSameAir(a.RoomAir, b.RoomAir, "room air");
    ASSERT_EQ(a.Structures.size(), b.Structures.size());
    for (std::size_t i = 0; i < a.Structures.size(); ++i) {
        SCOPED_TRACE("structure " + std::to_string(i));
        expectSameStructure(*a.Structures[i], *b.Structures[i]);
    }
    ASSERT_EQ(a.Zones.size(), b.Zones.size());
    for (auto ia = a.Zones.begin(), ib = b.Zones.begin(); ia != a.Zones.end(); ++ia, ++ib) {
        EXPECT_EQ(ia->first, ib->first);
        expectSameAir(ia->second, ib->second, ia->first.c_str());
    }
    ASSERT_EQ(a.Dims.size(), b.Dims.size());
    for (auto ia = a.Dims.begin(), ib = b.Dims.begin(); ia != a.Dims.end(); ++ia, ++ib) {
        EXPECT_EQ(ia->first, ib->first);
        EXPECT_NEAR(ia->second, ib->second, dimTolerance);
    }
}

void expectSameProducts(const TKelvista& a, const TKelvista& b, bool all)
{
    ASSERT_EQ(a.Products.size(), b.Products.size());
    for (std::size_t i = 0; i < a.Products.size(); ++i) {
        const TProductLoad& p = a.Products[i];
        const TProductLoad& q = b.Products[i];
        SCOPED_TRACE("product " + p.Name);
        EXPECT_EQ(p.Group, q.Group);
        EXPECT_EQ(p.Name, q.Name);
        EXPECT_EQ(p.StoredMass, q.StoredMass);
        EXPECT_NEAR(p.EnterTemp, q.EnterTemp, all ? 0 : 0.0005);
        EXPECT_NEAR(p.DailyRate, q.DailyRate, all ? 0 : 0.0005);
        EXPECT_NEAR(p.BulkDensity, q.BulkDensity, all ? 0 : 0.0005);
        if (all) {
            EXPECT_EQ(p.FreezePoint, q.FreezePoint);
            EXPECT_EQ(p.Water, q.Water);
            EXPECT_EQ(p.Respiration, q.Respiration);
            EXPECT_EQ(p.Category, q.Category);
        }
    }
}

} // namespace

void ExpectSameProject(const TKelvista& a, const TKelvista& b, Fidelity fidelity)
{
    const bool binary = fidelity == Fidelity::Binary;
    const double tol = binary ? 0 : 0.0005;
    expectSameBox(*a.Box, *b.Box, tol);
    expectSameProducts(a, b, binary);
    expectSameAir(a.VentAir, b.VentAir, "ventilation air");
    EXPECT_EQ(a.PullDownTime, b.PullDownTime);
    EXPECT_EQ(a.PullDownSecs, b.PullDownSecs);
    EXPECT_NEAR(a.LightPower, b.LightPower, binary ? 0 : 0.5);
    EXPECT_EQ(a.LightHours, b.LightHours);
    EXPECT_NEAR(a.LightRate, b.LightRate, tol);
    EXPECT_EQ(a.LightBasis, b.LightBasis);
    EXPECT_NEAR(a.EquipPower, b.EquipPower, binary ? 0 : 0.5);
    EXPECT_EQ(a.EquipHours, b.EquipHours);
    EXPECT_EQ(a.PeopleCount, b.PeopleCount);
    EXPECT_EQ(a.PeopleHours, b.PeopleHours);
    EXPECT_NEAR(a.VentFlow, b.VentFlow, tol);
    EXPECT_NEAR(a.DefrostLoad, b.DefrostLoad, tol);
    EXPECT_NEAR(a.DefrostPercent, b.DefrostPercent, tol);
    EXPECT_EQ(a.DefrostBasis, b.DefrostBasis);
    EXPECT_NEAR(a.FanLoad, b.FanLoad, tol);
    EXPECT_EQ(a.DefaultAirChanges, b.DefaultAirChanges);
    EXPECT_NEAR(a.AirChanges, b.AirChanges, tol);
    EXPECT_NEAR(a.AirFlow, b.AirFlow, tol);
    EXPECT_EQ(a.FanBasis, b.FanBasis);
    EXPECT_NEAR(a.RunTime, b.RunTime, binary ? 0 : 0.005);
    EXPECT_EQ(a.SafetyFactor, b.SafetyFactor);
    EXPECT_EQ(a.UseBreakdown, b.UseBreakdown);
    ASSERT_EQ(a.EquipItems.size(), b.EquipItems.size());
    for (std::size_t i = 0; i < a.EquipItems.size(); ++i) {
        EXPECT_EQ(a.EquipItems[i].Caption, b.EquipItems[i].Caption);
        EXPECT_EQ(a.EquipItems[i].Power, b.EquipItems[i].Power);
        EXPECT_EQ(a.EquipItems[i].Usage, b.EquipItems[i].Usage);
    }
    EXPECT_NEAR(a.DefrostTime, b.DefrostTime, tol);
    EXPECT_EQ(a.DefrostCycles, b.DefrostCycles);
}

void ExpectSameLoads(const TKelvista& a, const TKelvista& b, double tol)
{
    EXPECT_NEAR(a.FabricLoad, b.FabricLoad, tol);
    EXPECT_NEAR(a.InfiltrationLoad, b.InfiltrationLoad, tol);
    EXPECT_NEAR(a.VentLoad, b.VentLoad, tol);
    EXPECT_NEAR(a.CoolingLoad, b.CoolingLoad, tol);
    EXPECT_NEAR(a.FreezingLoad, b.FreezingLoad, tol);
    EXPECT_NEAR(a.RespirationLoad, b.RespirationLoad, tol);
    EXPECT_NEAR(a.PeopleLoad, b.PeopleLoad, tol);
    EXPECT_NEAR(a.LightLoad, b.LightLoad, tol);
    EXPECT_NEAR(a.EquipLoad, b.EquipLoad, tol);
    EXPECT_NEAR(a.DefrostLoad, b.DefrostLoad, tol);
    EXPECT_NEAR(a.FanLoad, b.FanLoad, tol);
    EXPECT_NEAR(a.TotalLoad, b.TotalLoad, tol);
    EXPECT_NEAR(a.PlantDuty, b.PlantDuty, tol);
}
