// The project's new values and the single steps of the load calculation.
#include "core/TKelvista.h"

#include "base/KvError.h"
#include "core/CoreContext.h"
#include "core/tests/CoreTestSupport.h"

#include <gtest/gtest.h>

namespace {

class TKelvistaTest : public CoreTest
{
protected:
    TKelvistaTest() : project(*context, "Kelvista 1.0") {}

    /// A product given by its properties (no database needed for single steps).
    TProductLoad& addProduct(double enter, double freeze, double water, double daily)
    {
        TProductLoad p;
        p.EnterTemp = enter;
        p.FreezePoint = freeze;
        p.Water = water;
        p.DailyRate = daily;
        project.Products.push_back(p);
        return project.Products.back();
    }
    void setRoomTemp(double t) { project.Box->RoomAir.DryBulb = t; }

    TKelvista project;
};

} // namespace

TEST_F(TKelvistaTest, NewProject)
{
    const TKelvista& p = project;
    EXPECT_EQ(p.Version, "Kelvista 1.0");
    EXPECT_EQ(p.Place, "undefined");
    EXPECT_EQ(p.PullDownTime, 24);
    EXPECT_EQ(p.PullDownSecs, 86400);
    EXPECT_TRUE(p.Products.empty());
    EXPECT_EQ(p.Box->Name, "Cold Room 1");
    EXPECT_NEAR(p.Box->RoomAir.Pressure, 101.325, 1e-12);
    EXPECT_NEAR(p.Box->RoomAir.DryBulb, 5, 1e-9);
    EXPECT_NEAR(p.Box->RoomAir.RelHumidity, 0.9, 1e-6);
    EXPECT_EQ(p.RunTime, 18);
    EXPECT_EQ(p.TotalLoad, 0.1);
    EXPECT_EQ(p.PlantDuty, 0.1);
    EXPECT_EQ(p.SafetyFactor, 10);
    EXPECT_EQ(p.DefrostPercent, 5);
    EXPECT_EQ(p.DefrostBasis, kv::kDefrostPercent);

    const char* kinds[] = {"Wall", "Wall", "Wall", "Wall", "Floor", "Roof", "Door"};
    const char* formulas[] = {"length*height",
                              "length*height",
                              "width*height",
                              "width*height",
                              "length*width",
                              "length*width",
                              "0"};
    ASSERT_EQ(p.Box->Structures.size(), 7u);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(p.Box->Structures[i]->Kind, kinds[i]);
        EXPECT_EQ(p.Box->Structures[i]->AreaFormula, formulas[i]);
    }
    ASSERT_EQ(p.Box->Zones.size(), 1u);
    EXPECT_NEAR(p.Box->ZoneAir("Ambient").WetBulb, 21, 1e-6);
    EXPECT_EQ(p.Box->Dims.size(), 3u);
    EXPECT_EQ(p.Box->Volume(), 108);

    EXPECT_EQ(p.LightPower, 60);
    EXPECT_EQ(p.LightHours, 4);
    EXPECT_DOUBLE_EQ(p.LightRate, 60.0 / 36);
    EXPECT_EQ(p.LightBasis, kv::kBasisRate);
    EXPECT_EQ(p.EquipPower, 10);
    EXPECT_EQ(p.EquipHours, 6);
    EXPECT_DOUBLE_EQ(p.EquipRate, 10.0 / 36);
    EXPECT_EQ(p.EquipBasis, kv::kBasisSpec);
    EXPECT_FALSE(p.UseBreakdown);
    EXPECT_EQ(p.PeopleCount, 1);
    EXPECT_EQ(p.PeopleHours, 4);
    EXPECT_EQ(p.VentFlow, 0);
    EXPECT_NEAR(p.VentAir.DryBulb, 32, 1e-9);
    EXPECT_NEAR(p.VentAir.WetBulb, 21, 1e-6);
    EXPECT_EQ(p.AirChanges, 50) << "5 °C is above LoTemp -10";
    // 50 changes an hour of 108 m³ against 0.2 kPa, efficiency 0.65, start factor 1.2.
    EXPECT_NEAR(p.AirFlow, 108 * 50 / 3600.0, 1e-12);
    EXPECT_NEAR(p.FanLoad, 108 * 50 / 3600.0 * 0.2 * 1.2 / 0.65, 1e-12);
    EXPECT_EQ(p.FanBasis, kv::kFanAirChange);
    EXPECT_FALSE(p.Solved);
    EXPECT_TRUE(reporter.messages.empty());
}

TEST_F(TKelvistaTest, RoomAirTakesTheSettingsHumidity)
{
    context->settings.RoomRH = 0.85;
    project.Reset();
    EXPECT_NEAR(project.Box->RoomAir.RelHumidity, 0.85, 1e-6);
    context->settings.LoTemp = 10;
    project.DefaultFanAirChanges();
    EXPECT_EQ(project.AirChanges, 15);
}

TEST_F(TKelvistaTest, InternalGainsOfANewProject)
{
    project.CalcPeople();
    project.CalcVent();
    project.CalcLights();
    project.CalcEquip();
    // 60 W of lights for 4 h, 10 W of equipment for 6 h, one person for 4 h at 5 °C giving
    // 272 - 6 t W: each averaged over the day, in kW.
    EXPECT_NEAR(project.LightLoad, 60 * 4 / 24.0 / 1000, 1e-12);
    EXPECT_NEAR(project.EquipLoad, 10 * 6 / 24.0 / 1000, 1e-12);
    EXPECT_NEAR(project.PeopleLoad, 1 * 4 * (272 - 6 * 5.0) / 24 / 1000, 1e-12);
    EXPECT_EQ(project.VentLoad, 0);
    project.VentFlow = 10;
    project.CalcVent();
    const TPsyState& v = project.VentAir;
    EXPECT_NEAR(project.VentLoad,
                1 * 36.0 * 4 * v.Density * (v.Enthalpy - project.Box->RoomAir.Enthalpy) / 86400, 1e-12);
    EXPECT_GT(project.VentLoad, 0);
}

TEST_F(TKelvistaTest, ProductCoolingFreezingAndRespiration)
{
    struct Row
    {
        const char* name;
        double room, enter, cooling, freezing;
    };
    // 1000 kg/day of a product with 74 % water freezing at -1.7 °C, pull-down 24 h (86400 s).
    // Siebel's specific heats, kJ/(kg·K), above and below freezing; latent heat 74 % of
    // 333.6 kJ/kg. A product crossing its freezing point is cooled in two parts.
    const double ca = 0.0335 * 74 + 0.837, cb = 0.0126 * 74 + 0.837, latent = 0.74 * 333.6;
    const double m = 1000.0 / 86400; // kg/s
    const Row rows[] = {
        {"chiller", 2, 20, ca * (20 - 2) * m, 0},
        {"freezer", -20, 20, (ca * (20 - -1.7) + cb * (-1.7 - -20)) * m, latent * m},
        {"frozen product thaws", 2, -18, ca * (-18 - 2) * m, -latent * m},
        {"frozen into a freezer", -25, -18, cb * (-18 - -25) * m, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        project.Products.clear();
        addProduct(r.enter, -1.7, 74, 1000);
        setRoomTemp(r.room);
        project.CalcCooling();
        project.CalcFreezing();
        EXPECT_NEAR(project.CoolingLoad, r.cooling, 1e-12);
        EXPECT_NEAR(project.FreezingLoad, r.freezing, 1e-12);
    }
    EXPECT_NEAR(TKelvista::CpAbove(74), ca, 1e-12);
    EXPECT_NEAR(TKelvista::CpBelow(74), cb, 1e-12);
    EXPECT_NEAR(ca, 3.316, 1e-12);
    EXPECT_NEAR(cb, 1.7694, 1e-12);

    project.Products.clear();
    TProductLoad& apples = addProduct(20, -1.5, 84, 500);
    apples.Respiration = 1.5;
    apples.StoredMass = 4000;
    setRoomTemp(2);
    project.CalcRespiration();
    EXPECT_NEAR(project.RespirationLoad, 1.5 * 4000 / 86400, 1e-15) << "stored mass above freezing";
    setRoomTemp(-5);
    project.CalcRespiration();
    EXPECT_NEAR(project.RespirationLoad, 1.5 * 500 / 86400, 1e-15) << "daily intake below freezing";
    project.Products[0].EnterTemp = -2;
    project.CalcRespiration();
    EXPECT_EQ(project.RespirationLoad, 0) << "frozen product does not respire";
}

TEST_F(TKelvistaTest, ZeroRuleOnSmallLoads)
{
    addProduct(5.01, -1.7, 74, 100);
    setRoomTemp(5);
    project.CalcCooling();
    EXPECT_EQ(project.CoolingLoad, 0) << "below 1 W";
    project.Box->LoadComposites(false);
    for (auto& s : project.Box->Structures)
        s->U = 0.00001;
    project.CalcFabric();
    EXPECT_EQ(project.FabricLoad, 0);
}

TEST_F(TKelvistaTest, Defrost)
{
    struct Row
    {
        const char* name;
        double subTotal, percent, time, load;
        int cycles;
        double expectTime;
    };
    // Cycles = 60 min × 18 running hours × load / (heat load × minutes per defrost), truncated:
    // 60 × 18 × 0.5 / (10 × 6) = 9 and 60 × 18 × 2 / (10 × 30) = 7.2.
    const Row rows[] = {
        {"5 %, default time", 10, 5, 0, 0.05 * 10, 9, 6},
        {"20 %, 30 min", 10, 20, 30, 0.2 * 10, 7, 30},
        {"capped at 96 cycles", 10, 60, 1, 6, 96, 60 * 18 * 6.0 / (96 * 10)},
        // 18 h × 60 / 6 min: 1.8 cycles per percent, so 96.5 cycles truncate to 96 of 6 min.
        {"96.5 cycles keep the time", 10, 96.5 / 1.8, 6, 96.5 / 18, 96, 6},
        {"negative heat load", -2, 5, 0, 0, 0, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        project.SubTotal = r.subTotal;
        project.DefrostPercent = r.percent;
        project.DefrostTime = r.time;
        project.DefrostCycles = 0;
        project.DefrostBasis = kv::kDefrostPercent;
        project.CalcDefrost();
        EXPECT_NEAR(project.DefrostLoad, r.load, 1e-12);
        EXPECT_EQ(project.DefrostCycles, r.cycles);
        EXPECT_NEAR(project.DefrostTime, r.expectTime, 1e-12);
    }

    project.SubTotal = 10;
    project.DefrostBasis = kv::kDefrostPower;
    project.DefrostLoad = 1;
    project.DefrostTime = 10;
    project.CalcDefrost();
    EXPECT_NEAR(project.DefrostPercent, 10, 1e-12);
    EXPECT_EQ(project.DefrostCycles, 10);
    project.SubTotal = 0;
    project.CalcDefrost();
    EXPECT_EQ(project.DefrostPercent, 0.1);

    project.SubTotal = 10;
    project.DefrostBasis = kv::kDefrostTime;
    project.DefrostTime = 20;
    project.DefrostCycles = 4;
    project.CalcDefrost();
    EXPECT_NEAR(project.DefrostLoad, 10 * 20 * 4 / (18.0 * 60), 1e-12);
    EXPECT_NEAR(project.DefrostPercent, 100 * 80 / (18.0 * 60), 1e-12);
}

TEST_F(TKelvistaTest, EquipmentBreakdown)
{
    struct Row
    {
        const char* name;
        std::vector<TEquipItem> items;
        double power;
        int hours;
    };
    const Row rows[] = {
        {"one item", {{"Forklift charger", 500, 8}}, 500, 8},
        {"weighted mean truncated", {{"a", 100, 5}, {"b", 300, 10}}, 400, 8},
        {"limited to 24", {{"a", 100, 30}}, 100, 24},
        {"no power", {{"a", 0, 5}}, 0, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        project.UseBreakdown = true;
        project.EquipItems = r.items;
        project.EquipBasis = kv::kBasisRate;
        project.CalcEquip();
        EXPECT_EQ(project.EquipPower, r.power);
        EXPECT_EQ(project.EquipHours, r.hours);
        EXPECT_EQ(project.EquipBasis, kv::kBasisSpec);
        EXPECT_NEAR(project.EquipLoad, r.power * 0.001 * r.hours / 24, 1e-15);
    }
}

TEST_F(TKelvistaTest, LightingFromRateRoundsHalvesToEven)
{
    project.Box->SetDim("length", 1);
    project.Box->SetDim("width", 2);
    project.LightBasis = kv::kBasisRate;
    for (const auto& [rate, power] : {std::pair{1.25, 2.0}, {1.75, 4.0}, {0.25, 0.0}, {10.0, 20.0}}) {
        project.LightRate = rate;
        project.SyncLights();
        EXPECT_EQ(project.LightPower, power) << rate;
    }
    project.LightBasis = 7;
    project.LightPower = 1;
    project.SyncLights();
    EXPECT_EQ(project.LightPower, 1) << "other basis values change nothing";
}

TEST_F(TKelvistaTest, FansByBasis)
{
    project.FanBasis = kv::kFanAirFlow;
    project.AirFlow = 3;
    project.CalcFans();
    // P = V̇ Δp / η × start factor, with 0.2 kPa, 0.65 and 1.2; 3 m³/s changes 108 m³ 100 times
    // an hour.
    EXPECT_NEAR(project.FanLoad, 3 * 0.2 * 1.2 / 0.65, 1e-12);
    EXPECT_NEAR(project.AirChanges, 3 * 3600 / 108.0, 1e-9);
    project.FanBasis = kv::kFanPower;
    project.FanLoad = 1.5 * 0.2 * 1.2 / 0.65;
    project.CalcFans();
    EXPECT_NEAR(project.AirFlow, 1.5, 1e-12);
    EXPECT_NEAR(project.AirChanges, 1.5 * 3600 / 108, 1e-9);
    project.DefaultAirChanges = true;
    setRoomTemp(-20);
    project.CalcFans();
    EXPECT_EQ(project.AirChanges, 15);
    EXPECT_NEAR(project.FanLoad, 108 * 15 * 0.2 * 1.2 / (0.65 * 3600), 1e-12);
}

TEST_F(TKelvistaTest, PlantDutyRunningTimeAndTheirFloors)
{
    // 10 kW for 24 h removed in 18 running hours, 10 % safety added; then the hours a 20 kW plant
    // needs for the same.
    project.TotalLoad = 10;
    project.CalcPlantDuty();
    EXPECT_NEAR(project.PlantDuty, 10 * 24 / 18.0 * 1.1, 1e-12);
    project.PlantDuty = 20;
    project.CalcRunTime();
    EXPECT_NEAR(project.RunTime, 10 * 24 * 1.1 / 20, 1e-12);

    project.SubTotal = -3;
    project.FanLoad = 0.5;
    project.DefrostLoad = 0;
    project.CalcTotal();
    EXPECT_EQ(project.TotalLoad, 1.0);
    project.SafetyFactor = -100;
    project.CalcPlantDuty();
    EXPECT_EQ(project.PlantDuty, 0.0001);
    project.CalcRunTime();
    EXPECT_EQ(project.RunTime, 1.0) << "a running time of 0 becomes 1";
}

TEST_F(TKelvistaTest, ProductVolumeAndBulkDensity)
{
    const double byCategory[] = {630, 590, 620, 480, 800};
    for (int c = 0; c < 5; ++c) {
        project.Products.assign(1, TProductLoad());
        project.Products[0].Category = static_cast<std::uint8_t>(c);
        project.DefaultBulkDensity(0);
        EXPECT_EQ(project.Products[0].BulkDensity, byCategory[c]);
    }
    project.Products[0].Category = 5;
    project.Products[0].BulkDensity = 123;
    project.DefaultBulkDensity(0);
    EXPECT_EQ(project.Products[0].BulkDensity, 123);

    project.Products[0].BulkDensity = 500;
    project.Products[0].StoredMass = 40500; // 81 m³ = 0.75 of 108 m³
    EXPECT_TRUE(project.CheckProductVolume());
    EXPECT_DOUBLE_EQ(project.ProductVolumeRatio, 0.75);
    project.Products[0].StoredMass = 38000; // 0.704: above the limit, within the margin
    EXPECT_FALSE(project.CheckProductVolume());
}

TEST_F(TKelvistaTest, PressureChanges)
{
    project.Box->SetZone("Corridor", "10/8");
    project.SetPressure(90);
    EXPECT_NEAR(project.Box->RoomAir.Pressure, 90, 1e-12);
    EXPECT_NEAR(project.Box->RoomAir.RelHumidity, 0.9, 1e-6);
    EXPECT_NEAR(project.VentAir.Pressure, 90, 1e-12);
    EXPECT_NEAR(project.VentAir.WetBulb, 21, 1e-6);
    EXPECT_NEAR(project.Box->Zones.at("Corridor").Pressure, 101.325, 1e-12);
    project.UpdateZonePressures();
    for (const auto& zone : project.Box->Zones)
        EXPECT_NEAR(zone.second.Pressure, 90, 1e-12) << zone.first;
    EXPECT_NEAR(project.Box->Zones.at("Corridor").WetBulb, 8, 1e-6);
}

TEST_F(TKelvistaTest, StepsRaiseAndKeepTheirValuesOnArithmeticFaults)
{
    addProduct(20, -1.7, 74, 1000);
    project.PullDownSecs = 0;
    project.CoolingLoad = 0.25;
    EXPECT_THROW(project.CalcCooling(), EMathError);
    EXPECT_EQ(project.CoolingLoad, 0.25);
    project.RunTime = 0;
    project.TotalLoad = 5;
    EXPECT_THROW(project.CalcPlantDuty(), EMathError);
    EXPECT_EQ(project.PlantDuty, 0.1);
    project.PlantDuty = 0;
    EXPECT_THROW(project.CalcRunTime(), EMathError);
    EXPECT_EQ(project.RunTime, 0);
    context->settings.FanEfficiency = 0;
    EXPECT_THROW(project.FanFromAirChanges(), EMathError);
    project.Box->SetDimValue("width", 0);
    project.LightBasis = kv::kBasisSpec;
    EXPECT_THROW(project.SyncLights(), EMathError);
    EXPECT_DOUBLE_EQ(project.LightRate, 60.0 / 36);
}
