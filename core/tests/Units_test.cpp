#include "core/Units.h"
#include "testsupport/CommaLocale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>
#include <string>
#include <vector>

using kv::test::CommaLocale;

namespace {

// Exact or standard definitions (NIST SP 811, 2008), independent of the unit tables.
constexpr double kFt = 0.3048;              // m, exact
constexpr double kInch = 0.0254;            // m, exact
constexpr double kLb = 0.45359237;          // kg, exact
constexpr double kBtu = 1.05505585262;      // kJ, international table
constexpr double kKcal = 4.1868;            // kJ, international table
constexpr double kPsi = 6.894757293168;     // kPa
constexpr double kInWg = 0.24908891;        // kPa, conventional inch of water
constexpr double kInHg = 3.386389;          // kPa, conventional inch of mercury
constexpr double kUsGal = 3.785411784;      // litre, exact
constexpr double kUkGal = 4.54609;          // litre, exact
constexpr double kHp = 0.74569987158227022; // kW, mechanical horsepower
constexpr double kOz = 28.349523125;        // g, exact
constexpr double kLbf = 4.4482216152605;    // N, exact
constexpr double kTon = 12 * kBtu / 3.6;    // kW, refrigeration ton: 12000 Btu_IT/hr
constexpr double kFt3 = kFt * kFt * kFt;

struct CountCase
{
    TUnitsType kind;
    int count;
};

// Unit counts as documented per kind (the bound of ClampUnit).
const CountCase kCounts[] = {
    {utNone, 0},
    {utAirFlowPrim, 5},
    {utAirFlowSec, 5},
    {utAirFlowSmall, 3},
    {utAirFlowRate, 5},
    {utAirPressDrop, 8},
    {utAltitude, 2},
    {utAngularSpeed, 3},
    {utArea, 5},
    {utCondensateRate, 4},
    {utConductance, 4},
    {utConductivity, 4},
    {utDensity, 3},
    {utDiameter, 5},
    {utDutyPrim, 6},
    {utDutySec, 6},
    {utDutyRate, 5},
    {utEnergy, 5},
    {utEnergyPerVol, 3},
    {utEnthalpy, 2},
    {utFinDensity, 4},
    {utHeatOfRespir, 3},
    {utHeatTransCoeff, 2},
    {utHumidity, 3},
    {utLengthBig, 2},
    {utLengthMeasure, 5},
    {utLengthPrim, 5},
    {utLengthSec, 5},
    {utLengthSmall, 3},
    {utMass, 3},
    {utMassSmall, 2},
    {utMassFlow, 6},
    {utMassFlowGas, 6},
    {utMassFlux, 6},
    {utMetRate, 2},
    {utPeopleDensity, 2},
    {utPower, 4},
    {utPressure, 8},
    {utPressureBar, 6},
    {utPressureSteam, 8},
    {utPressureRateGas, 4},
    {utPressureRateLiquid, 4},
    {utProportion, 3},
    {utRate, 3},
    {utSpecificHeat, 2},
    {utSpecificVol, 2},
    {utTemperature, 3},
    {utTemperatureChange, 3},
    {utThermalCapacity, 2},
    {utThermalResist, 2},
    {utTime, 3},
    {utVelocity, 2},
    {utViscosity, 7},
    {utVolume, 5},
    {utVolumeFluid, 4},
    {utWaterFlow, 6},
    {utWaterPressDrop, 8},
};

TEST(Units, KindsInStoredOrderWithTheirUnitCounts)
{
    static_assert(utAirFlowPrim == 1 && utTemperature == 46 && utProportion == 42 && utWaterPressDrop == 56);
    ASSERT_EQ(std::size(kCounts), static_cast<std::size_t>(kv::kUnitsTypeCount));
    for (int i = 0; i < kv::kUnitsTypeCount; ++i) {
        SCOPED_TRACE(kv::UnitKind(static_cast<TUnitsType>(i)).DisplayName);
        EXPECT_EQ(kCounts[i].kind, i);
        EXPECT_EQ(kv::UnitCount(kCounts[i].kind), kCounts[i].count);
    }
}

TEST(Units, TablesAreWellFormed)
{
    std::set<std::string> names;
    for (int i = 1; i < kv::kUnitsTypeCount; ++i) {
        auto kind = static_cast<TUnitsType>(i);
        const TUnitKind& k = kv::UnitKind(kind);
        SCOPED_TRACE(k.DisplayName);
        EXPECT_TRUE(names.insert(k.DisplayName).second);
        EXPECT_EQ(k.Units[0].Factor, 1.0);
        EXPECT_EQ(kv::ClampUnit(kind, k.Metric), k.Metric);
        EXPECT_EQ(kv::ClampUnit(kind, k.Imperial), k.Imperial);
        for (int u = 0; u < k.Count; ++u) {
            EXPECT_GT(k.Units[u].Factor, 0);
            EXPECT_EQ(std::string(k.Units[u].Format).rfind("%0.", 0), 0u);
            if (kind != utTemperature) {
                EXPECT_EQ(k.Units[u].Offset, 0);
            }
        }
    }
    EXPECT_EQ(std::string(kv::UnitKind(utNone).DisplayName), "None");
    EXPECT_EQ(kv::UnitLabel(utDiameter, 3), "1/8\"");
    EXPECT_EQ(kv::UnitLabel(utLengthSmall, 2), "Thou\"");
    EXPECT_EQ(kv::UnitLabel(utSpecificHeat, 0), "kJ/kg·K");
    EXPECT_EQ(kv::UnitLabel(utProportion, 0), "");
    // mg/L carries as many digits as kg/m³: 630 kg/m³ is 630000 mg/L, not "6e+05".
    EXPECT_EQ(kv::FormatValue(utDensity, 1, 0, true, " ", false, 630), "630000");
    EXPECT_EQ(kv::FormatValue(utDensity, 1, 0, true, " ", false, 0.63), "630");
}

struct ConvCase
{
    TUnitsType kind;
    int unit;
    double stored; // in unit 0
    double shown;  // independent figure
    double relTol;
};

// One conversion per kind (two where a factor was mended). Tolerance 1e-9 where the table
// holds the full figure; 1e-6 where it rests on 1 Btu = 1.055056 kJ or 1 hp = 745.7 W;
// wider where the table has always held a rounded figure (noted on the row).
const ConvCase kConversions[] = {
    {utAirFlowPrim, 4, 1, 60 / kFt3, 1e-12},                         // m³/s -> cfm
    {utAirFlowSec, 3, 1, 1000, 1e-15},                               // m³/s -> l/s
    {utAirFlowSmall, 2, 1, 0.06 / kFt3, 1e-12},                      // l/s -> cfm
    {utAirFlowRate, 4, 1, 60 / kFt, 1e-12},                          // m³/s/m² -> cfm/ft²
    {utAirPressDrop, 5, 1, 1 / kInWg, 1e-6},                         // kPa -> inch of water
    {utAltitude, 1, kFt, 1, 1e-12},                                  // 1 ft = 0.3048 m
    {utAngularSpeed, 1, 60, 2 * std::numbers::pi, 1e-12},            // 60 rpm = 2π rad/s
    {utArea, 3, 1, 1 / (kInch * kInch), 1e-12},                      // m² -> inch²
    {utCondensateRate, 3, 1, 3.6 / kLb, 1e-9},                       // g/s -> lb/hr
    {utConductance, 3, 1, 3600 / kBtu / 1.8, 1e-6},                  // kW/K -> Btu/h·°F
    {utConductivity, 1, 0.001, 1, 1e-12},                            // kW/m·K -> W/m·K
    {utConductivity, 3, 0.001, 3600 / kBtu* kFt / 1.8 / 1000, 1e-9}, // Btu/hr·ft·°F
    {utDensity, 2, 1, kFt3 / kLb, 1e-9},                             // kg/m³ -> lb/ft³
    {utDiameter, 3, kInch, 8, 1e-12},                                // 1 inch = 8 eighths
    {utDutyPrim, 2, 1, 1 / 0.29307107e-3, 1e-6},                     // 1 Btu/h = 0.29307107 W
    {utDutySec, 4, 1, 3600 / kKcal, 1e-12},                          // kW -> kcal_IT/hr (mended)
    {utDutyRate, 2, 1, 3.6 / kBtu* kFt* kFt, 1e-6},                  // W/m² -> Btu/hr·ft²
    {utDutyRate, 4, 1, 3.6 / kKcal* kFt* kFt, 1e-12},                // W/m² -> kcal_IT/hr·ft² (mended)
    {utEnergy, 4, kBtu, 1, 1e-6},                                    // kJ -> Btu
    {utEnergyPerVol, 2, 1, kFt3 / kBtu, 1e-6},                       // kJ/m³ -> Btu/ft³
    {utEnthalpy, 1, 1, kLb / kBtu, 1e-6},                            // kJ/kg -> Btu/lb
    {utFinDensity, 2, 1, 1 / kInch, 1e-12},                          // fins per inch -> per metre
    {utHeatOfRespir, 1, 86.4, 1000, 1e-12},                          // kJ/kg/day -> mW/kg
    {utHeatTransCoeff, 1, 1, 3.6 / kBtu* kFt* kFt / 1.8, 1e-4},      // W/m²K -> Btu/h·ft²·°F, 1/5.678
    {utHumidity, 2, 0.001, 7, 1e-12},                                // 7000 grains per lb
    {utLengthBig, 1, kFt, 1, 1e-12},
    {utLengthMeasure, 3, kInch, 1, 1e-12},
    {utLengthPrim, 4, kFt, 1, 1e-12},
    {utLengthSec, 2, 1, 1000, 1e-15},
    {utLengthSmall, 2, kInch, 1, 1e-12}, // mm -> thou
    {utMass, 2, kLb, 1, 1e-12},
    {utMassSmall, 1, kOz, 1, 1e-12},
    {utMassFlow, 5, 1, 3600 / kLb, 1e-12},
    {utMassFlowGas, 4, 1, 60 / kLb, 1e-12},
    {utMassFlux, 3, 1, kFt* kFt / kLb, 1e-12},
    {utMetRate, 1, 1, 3.6 / kBtu, 1e-6},
    {utPeopleDensity, 1, kFt* kFt, 1, 1e-12},
    {utPower, 2, kHp, 1, 1e-6},
    {utPressure, 2, 6.894757, 1, 1e-6},                            // 1 psi = 6.894757 kPa
    {utPressureBar, 3, 101.325, 1, 1e-6},                          // standard atmosphere
    {utPressureSteam, 3, 100, 1, 1e-15},                           // bar
    {utPressureRateGas, 3, 1, 0.001 / kPsi* kFt, 1e-6},            // Pa/m -> psi/ft
    {utPressureRateLiquid, 2, 1, 0.001 / kInWg * 100 * kFt, 1e-6}, // Pa/m -> in. water per 100 ft
    {utProportion, 1, 0.5, 50, 1e-15},
    {utRate, 2, 1, 3600, 1e-15},
    {utSpecificHeat, 1, 1, kLb / kBtu / 1.8, 1e-4}, // kJ/kg·K -> Btu/lb·°F, 1/4.187
    {utSpecificVol, 1, 1, kLb / kFt3, 1e-9},
    {utTemperature, 1, 20, 68, 1e-15}, // °F = °C × 1.8 + 32
    {utTemperatureChange, 1, 10, 18, 1e-15},
    {utThermalCapacity, 1, 1, 3.6 / kBtu* kFt* kFt / 1.8, 1e-6},   // Wh/m²K -> Btu/ft²·°F
    {utThermalResist, 1, 1, 1.8 / (3.6 / kBtu * kFt * kFt), 1e-6}, // m²K/W -> ft²·h·°F/Btu
    {utTime, 2, 3600, 1, 1e-12},
    {utVelocity, 1, 1, 60 / kFt, 1e-12}, // m/s -> ft/min
    {utViscosity, 3, 0.001, 1, 1e-12},   // Pa·s -> cP
    {utVolume, 3, 1, 1 / kFt3, 1e-12},   // m³ -> ft³
    {utVolumeFluid, 3, 1, 1000 / kUsGal, 1e-9},
    {utWaterFlow, 5, 1, 60 / kUsGal, 1e-9},     // l/s -> US gpm
    {utWaterPressDrop, 6, 1, 1 / kInHg, 1e-12}, // kPa -> inHg
};

TEST(Units, OneConversionPerKindAgainstIndependentFigures)
{
    std::set<int> kinds;
    for (const auto& c : kConversions) {
        SCOPED_TRACE(std::string(kv::UnitKind(c.kind).DisplayName) + " -> " + kv::UnitLabel(c.kind, c.unit));
        TUnitConversion conv = kv::UnitConversion(c.kind, c.unit, 0);
        double shown = kv::ConvertValue(conv.Offset, conv.Factor, c.stored);
        EXPECT_NEAR(shown, c.shown, c.relTol * std::fabs(c.shown));
        kinds.insert(c.kind);
    }
    EXPECT_EQ(kinds.size(), static_cast<std::size_t>(kv::kUnitsTypeCount - 1));
}

struct FactorRow
{
    TUnitsType kind;
    std::vector<double> factors; // units per one unit 0, from the definitions above
};

// Every factor of every kind, written out from its definition (NIST SP 811), so that a figure
// the table rounds shows up here.
const FactorRow kFactors[] = {
    {utAirFlowPrim, {1, 60, 3600, 1000, 60 / kFt3}},
    {utAirFlowSec, {1, 60, 3600, 1000, 60 / kFt3}},
    {utAirFlowSmall, {1, 0.06, 0.06 / kFt3}},
    {utAirFlowRate, {1, 60, 3600, 1000, 60 / kFt}},
    {utAirPressDrop, {1, 1000, 1 / kPsi, 0.01, 1 / 101.325, 1 / kInWg, 1 / kInHg, 1 / 9.80665}},
    {utAltitude, {1, 1 / kFt}},
    {utAngularSpeed, {1, 2 * std::numbers::pi / 60, 1.0 / 60}},
    {utArea, {1, 1e4, 1e6, 1 / (kInch * kInch), 1 / (kFt * kFt)}},
    {utCondensateRate, {1, 0.001, 0.06, 3.6 / kLb}},
    {utConductance, {1, 1000, 3.6 / kBtu / 1.8, 3600 / kBtu / 1.8}},
    {utConductivity, {1, 1000, 1e6, 3600 / kBtu* kFt / 1.8}},
    {utDensity, {1, 1000, kFt3 / kLb}},
    {utDiameter, {1, 1000, 1 / kInch, 8 / kInch, 1 / kFt}},
    {utDutyPrim, {1, 1000, 3600 / kBtu, 3.6 / kBtu, 3600 / kKcal, 1 / kTon}},
    {utDutySec, {1, 1000, 3600 / kBtu, 3.6 / kBtu, 3600 / kKcal, 1 / kTon}},
    {utDutyRate, {1, 0.001, 3.6 / kBtu* kFt* kFt, 3.6e-3 / kBtu* kFt* kFt, 3.6 / kKcal* kFt* kFt}},
    {utEnergy, {1, 1000, 1 / 3600.0, 1 / 3.6, 1 / kBtu}},
    {utEnergyPerVol, {1, 1, kFt3 / kBtu}},
    {utEnthalpy, {1, kLb / kBtu}},
    {utFinDensity, {1, 1e-3 / kInch, 1 / kInch, 12}},
    {utHeatOfRespir, {1, 1e6 / 86400, kLb / kBtu}},
    {utHeatTransCoeff, {1, 3.6 / kBtu* kFt* kFt / 1.8}},
    {utHumidity, {1, 1000, 7000}},
    {utLengthBig, {1, 1 / kFt}},
    {utLengthMeasure, {1, 100, 1000, 1 / kInch, 1 / kFt}},
    {utLengthPrim, {1, 100, 1000, 1 / kInch, 1 / kFt}},
    {utLengthSec, {1, 100, 1000, 1 / kInch, 1 / kFt}},
    {utLengthSmall, {1, 1000, 1 / kInch}},
    {utMass, {1, 0.001, 1 / kLb}},
    {utMassSmall, {1, 1 / kOz}},
    {utMassFlow, {1, 1000, 3600, 1 / kLb, 60 / kLb, 3600 / kLb}},
    {utMassFlowGas, {1, 1000, 3600, 1 / kLb, 60 / kLb, 3600 / kLb}},
    {utMassFlux, {1, 1000, 3600, kFt* kFt / kLb, 60 * kFt* kFt / kLb, 3600 * kFt* kFt / kLb}},
    {utMetRate, {1, 3.6 / kBtu}},
    {utPeopleDensity, {1, 1 / (kFt * kFt)}},
    {utPower, {1, 1000, 1 / kHp, 1 / kTon}},
    {utPressure, {1, 1000, 1 / kPsi, 0.01, 1 / 101.325, 1 / kInWg, 1 / kInHg, 1 / 9.80665}},
    {utPressureBar, {1, 1 / kPsi, 0.01, 1 / 101.325, 1 / kInHg, 1 / 9.80665}},
    {utPressureSteam, {1, 1000, 1 / kPsi, 0.01, 1 / 101.325, 1 / kInWg, 1 / kInHg, 1 / 9.80665}},
    {utPressureRateGas, {1, 0.001, 0.1 * kFt / kInWg, 0.001 * kFt / kPsi}},
    {utPressureRateLiquid, {1, 0.001, 0.1 * kFt / kInWg, 0.001 * kFt / kPsi}},
    {utProportion, {1, 100, 1}},
    {utRate, {1, 60, 3600}},
    {utSpecificHeat, {1, kLb / kBtu / 1.8}},
    {utSpecificVol, {1, kLb / kFt3}},
    {utTemperature, {1, 1.8, 1}},
    {utTemperatureChange, {1, 1.8, 1}},
    {utThermalCapacity, {1, 3.6 / kBtu* kFt* kFt / 1.8}},
    {utThermalResist, {1, 1.8 / (3.6 / kBtu * kFt * kFt)}},
    {utTime, {1, 1.0 / 60, 1 / 3600.0}},
    {utVelocity, {1, 60 / kFt}},
    {utViscosity, {1, 1, 1e6, 1000, kFt / kLb, kFt* kFt / kLbf, kFt* kFt / (kLbf * 3600)}},
    {utVolume, {1, 1000, 1e6, 1 / kFt3, 1 / (kInch * kInch * kInch)}},
    {utVolumeFluid, {1, 1000, 1000 / kUkGal, 1000 / kUsGal}},
    {utWaterFlow, {1, 60, 3600, 3.6, 0.001, 60 / kUsGal}},
    {utWaterPressDrop, {1, 1000, 1 / kPsi, 0.01, 1 / 101.325, 1 / kInWg, 1 / kInHg, 1 / 9.80665}},
};

TEST(Units, EveryFactorMatchesItsDefinition)
{
    ASSERT_EQ(std::size(kFactors), static_cast<std::size_t>(kv::kUnitsTypeCount - 1));
    for (const FactorRow& row : kFactors) {
        const TUnitKind& k = kv::UnitKind(row.kind);
        SCOPED_TRACE(k.DisplayName);
        EXPECT_EQ(k.Count, static_cast<int>(row.factors.size()));
        if (k.Count != static_cast<int>(row.factors.size())) continue;
        for (int u = 0; u < k.Count; ++u)
            EXPECT_NEAR(k.Units[u].Factor, row.factors[u], 1e-6 * row.factors[u]) << k.Units[u].Label;
    }
}

TEST(Units, RefrigerationTonComesLast)
{
    // Unit indices are stored, so the ton is appended and every earlier index keeps its unit.
    for (TUnitsType kind : {utDutyPrim, utDutySec, utPower}) {
        EXPECT_EQ(kv::UnitLabel(kind, kv::UnitCount(kind) - 1), "TR");
        EXPECT_EQ(kv::UnitLabel(kind, 1), "W");
    }
    EXPECT_EQ(kv::UnitLabel(utDutyPrim, 4), "kcal/hr");
    EXPECT_EQ(kv::UnitLabel(utPower, 2), "HP");
    EXPECT_EQ(kv::FormatValue(utDutyPrim, 5, 0, true, " ", true, 35.16853), "10.000 TR");
}

TEST(Units, EveryUnitRoundTrips)
{
    for (int i = 1; i < kv::kUnitsTypeCount; ++i) {
        auto kind = static_cast<TUnitsType>(i);
        for (int u = 0; u < kv::UnitCount(kind); ++u) {
            SCOPED_TRACE(kv::UnitLabel(kind, u));
            for (double x : {-40.0, 0.0, 12.345, 1e5}) {
                TUnitConversion to = kv::UnitConversion(kind, u, 0);
                double y = kv::ConvertValue(to.Offset, to.Factor, x);
                EXPECT_NEAR(kv::UnconvertValue(to.Offset, to.Factor, y), x, 1e-12 * (1 + std::fabs(x)));
            }
        }
    }
}

TEST(Units, DocumentedCases)
{
    TUnitConversion k = kv::UnitConversion(utTemperature, 2, 0);
    EXPECT_DOUBLE_EQ(kv::ConvertValue(k.Offset, k.Factor, 0), 273.15);
    TUnitConversion f = kv::UnitConversion(utTemperature, 1, 0);
    EXPECT_DOUBLE_EQ(kv::UnconvertValue(f.Offset, f.Factor, 212), 100);
    TUnitConversion dt = kv::UnitConversion(utTemperatureChange, 1, 0);
    EXPECT_EQ(dt.Offset, 0);
    EXPECT_DOUBLE_EQ(kv::ConvertValue(dt.Offset, dt.Factor, 10), 18);
    EXPECT_EQ(kv::UnitConversion(utAirFlowPrim, 4, 0).Factor, 2118.8800032893155);
    EXPECT_DOUBLE_EQ(kv::UnitConversion(utPressure, 6, 0).Factor, 1 / 3.386389);
    EXPECT_EQ(kv::UnitConversion(utPressure, 4, 0).Factor, 0.00986923);
    // Between two non-base units; the source offset never applies.
    EXPECT_DOUBLE_EQ(kv::UnitConversion(utLengthPrim, 4, 2).Factor, 3.2808398950131235 / 1000);
    EXPECT_EQ(kv::UnitConversion(utTemperature, 1, 2).Offset, 32);
    TUnitConversion none = kv::UnitConversion(utNone, 3, 1);
    EXPECT_EQ(none.Label, "");
    EXPECT_EQ(none.Format, "%0.1f");
    EXPECT_EQ(none.Factor, 1);
    EXPECT_EQ(kv::UnitLabel(utNone, 0), "");
    EXPECT_EQ(kv::UnitFormat(utNone, 0), "%0.1f");
}

TEST(Units, ClampAndDefaultSets)
{
    EXPECT_EQ(kv::ClampUnit(utTemperature, 5), 2);
    EXPECT_EQ(kv::ClampUnit(utTemperature, -1), 0);
    EXPECT_EQ(kv::ClampUnit(utNone, 7), 7);
    EXPECT_EQ(kv::ClampUnit(static_cast<TUnitsType>(99), 7), 7);
    EXPECT_EQ(kv::UnitLabel(utTemperature, 9), "K"); // clamped, never out of the table
    EXPECT_EQ(kv::ImperialUnit(utFinDensity), 0);
    EXPECT_EQ(kv::MetricUnit(utFinDensity), 2);
    EXPECT_EQ(kv::MetricUnit(utNone, 4), 4);
    EXPECT_EQ(kv::ImperialUnit(utNone, 3), 3);
    EXPECT_EQ(kv::MetricUnit(utAirFlowSec), 3);
    EXPECT_EQ(kv::ImperialUnit(utMassFlowGas), 5);
    EXPECT_EQ(kv::ImperialUnit(utViscosity), 4);
    EXPECT_EQ(kv::MetricUnit(utPressureSteam), 3);
}

struct AutoCase
{
    TUnitsType kind;
    int extra;
    double x;
    const char* format;
};

const AutoCase kAuto[] = {
    {utArea, 0, 1234.5, "%0.0f"},
    {utArea, 0, 56.7, "%0.1f"},
    {utArea, 0, 2.5, "%0.2f"},
    {utArea, 0, 0.05, "%0.4f"},
    {utArea, 0, 0.0005, "%0.3g"},
    {utArea, 0, 0, "%0.0f"},
    {utPressureBar, 0, 101.325, "%0.3f"},
    {utPressureBar, 1, 101.325, "%0.1f"},
    {utArea, 0, -56.7, "%0.1f"},
    {utArea, 0, 0.5, "%0.3f"},
    {utArea, 0, 0.011, "%0.4f"},
    {utArea, 0, 0.002, "%0.5f"},
    {utArea, 0, 0.001, "%0.3g"},
    {utArea, 0, 1e-10, "%0.0f"},
    {utArea, 0, 2e9, "%0.0g"},
    {utArea, 2, 56.7, "%0.3f"},
    {utArea, -5, 56.7, "%0.0f"},
    {utArea, 0, 100, "%0.0f"},
    {utArea, 0, 99.99, "%0.1f"},
};

TEST(Units, AutoFormatTable)
{
    for (const auto& c : kAuto) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(kv::AutoFormat(c.kind, c.extra, c.x), c.format);
    }
}

struct FormatCase
{
    const char* format;
    double x;
    const char* text;
};

// printf results of the patterns the tables use, half-way cases included.
const FormatCase kFormats[] = {
    {"%0.1f", 68, "68.0"},
    {"%0.2f", 2.675, "2.67"},
    {"%0.2f", 0.125, "0.12"},
    {"%0.0f", 2.5, "2"},
    {"%0.0f", 3.5, "4"},
    {"%0.3f", -0.0004, "0.000"},
    {"%0.6g", 0.0345, "0.0345"},
    {"%0.5g", 101325, "1.0132e+05"},
    {"%0.1g", 1000, "1e+03"},
    {"%0.4g", 1.8, "1.8"},
    {"%0.3g", 0.0005, "0.0005"},
    {" + %0.4g", 32, " + 32"},
    {"From %S to %S  X %0.1f", 1.8, "From %S to %S  X 1.8"},
    {"%8.2f", 3.14159, "    3.14"},
    {"%-6.1f|", 2, "2.0   |"},
    {"%06.1f", -2, "-002.0"},
    {"%.3e", 1234.5, "1.234e+03"},
    {"100%%", 1, "100%"},
    {"%0.2f", 1e300 * 1e10, "INF"},
};

TEST(Units, FormatNumberTable)
{
    for (const auto& c : kFormats) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(kv::FormatNumber(c.format, c.x), c.text);
    }
}

void checkFormatting()
{
    EXPECT_EQ(kv::FormatValue(utTemperature, 1, 0, true, " ", true, 20), "68.0 °F");
    EXPECT_EQ(kv::FormatValue(utTemperature, 2, 0, true, "", false, 0), "273.15");
    EXPECT_EQ(kv::FormatValue(utArea, 4, 0, false, "", false, 10), "108");
    EXPECT_EQ(kv::FormatValue(utArea, 4, 0, false, "", false, 5), "53.8");
    EXPECT_EQ(kv::FormatValue(utPressureBar, 0, 0, false, " ", true, 101.325), "101.325 kPa");
    EXPECT_EQ(kv::FormatValue(utNone, 0, 0, true, " ", true, 2.25), "2.2 ");
    EXPECT_EQ(kv::FormatValue(utDutyPrim, 2, 1, true, "", true, 1000), "3412Btu/hr"); // 1000 W held in W
    EXPECT_EQ(kv::FormatPair(utTemperature, 0, 0, true, " ", true, 32, 21), "32.0/21.0 °C");
    EXPECT_EQ(kv::FormatPair(utTemperature, 1, 0, false, "", false, 32, 21), "89.6/69.8");
    EXPECT_EQ(kv::FormatNumber("%0.3g", 0.0005), "0.0005");
}

TEST(Units, FormatValueAndPair)
{
    checkFormatting();
}

TEST(Units, FormattingIgnoresCommaLocale)
{
    CommaLocale comma;
    if (!comma.active()) GTEST_SKIP() << "de_DE.UTF-8 locale not installed";
    checkFormatting();
}

TEST(Units, DisplayNamesAreResettable)
{
    TUnitNames names;
    EXPECT_EQ(names.Name(utAirFlowPrim), "Air Flow - Primary");
    EXPECT_EQ(names.Name(utMassFlowGas), "MassFlow - Refrig./Steam");
    EXPECT_EQ(names.Name(utWaterPressDrop), "Water Pressure Drop");
    names.SetName(utLengthPrim, "Room Dimensions");
    EXPECT_EQ(names.Name(utLengthPrim), "Room Dimensions");
    TUnitNames other;
    EXPECT_EQ(other.Name(utLengthPrim), "Length - Primary");
    names.Reset();
    EXPECT_EQ(names.Name(utLengthPrim), "Length - Primary");
    EXPECT_EQ(names.Name(static_cast<TUnitsType>(-3)), "None");
}

} // namespace
