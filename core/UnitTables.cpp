// The unit tables: label, display format, factor (units per one unit 0) and
// offset of every unit of every quantity kind, with each kind's display name
// and its metric and imperial default. Factors follow the exact definitions of
// NIST SP 811 (2008): 1 ft = 0.3048 m, 1 lb = 0.45359237 kg,
// 1 lbf = 4.4482216152605 N, 1 Btu_IT = 1055.05585262 J, 1 kcal_IT = 4186.8 J,
// 1 UK gallon = 4.54609 L, 1 inHg (conventional) = 3386.389 Pa. A few keep the
// rounded figure the program has always shown (Psi, Atm, InchWg, HP and the
// Btu-based ones): each lies within 0.5 ppm of its definition. Every figure
// that was rounded by more than that holds its exact value.
#include "core/Units.h"

#include <cstddef>

namespace {

// Kinds that show the same units (primary and secondary air flow, the four pressure kinds
// with eight units, ...) share one list, so a mended factor cannot drift between them.

constexpr TUnitDef kAirFlow[] = {
    {"m³/s", "%0.3f", 1, 0},
    {"m³/min", "%0.2f", 60, 0},
    {"m³/hr", "%0.0f", 3600, 0},
    {"l/s", "%0.0f", 1000, 0},
    {"cfm", "%0.2f", 2118.8800032893155, 0},
};

constexpr TUnitDef kAirFlowSmall[] = {
    {"l/s", "%0.1f", 1, 0},
    {"m³/min", "%0.2f", 0.06, 0},
    {"cfm", "%0.3f", 2.1188800032893154, 0},
};

constexpr TUnitDef kAirFlowRate[] = {
    {"m³/s/m²", "%0.3f", 1, 0},
    {"m³/min/m²", "%0.2f", 60, 0},
    {"m³/hr/m²", "%0.0f", 3600, 0},
    {"l/s/m²", "%0.0f", 1000, 0},
    {"cfm/ft²", "%0.2f", 196.8503937007874, 0},
};

constexpr TUnitDef kPressure[] = {
    {"kPa", "%0.3f", 1, 0},
    {"Pa", "%0.0f", 1000, 0},
    {"Psi", "%0.4f", 0.1450376807894691, 0},
    {"Bar", "%0.5f", 0.01, 0},
    {"Atm", "%0.5f", 0.00986923, 0},
    {"InchWg", "%0.4f", 4.014630759755623, 0},
    {"InchHg", "%0.4f", 0.2952998016471232, 0},
    {"mHead", "%0.4f", 0.10197162129779283, 0},
};

constexpr TUnitDef kAltitude[] = {
    {"m", "%0.1f", 1, 0},
    {"ft", "%0.1f", 3.2808398950131235, 0},
};

constexpr TUnitDef kAngularSpeed[] = {
    {"rpm", "%0.0f", 1, 0},
    {"Rad/s", "%0.3f", 0.10471975511965978, 0},
    {"Rev/s", "%0.0f", 0.016666666666666666, 0},
};

constexpr TUnitDef kArea[] = {
    {"m²", "%0.1f", 1, 0},
    {"cm²", "%0.1f", 10000, 0},
    {"mm²", "%0.0f", 1000000, 0},
    {"inch²", "%0.2f", 1550.0031000062, 0},
    {"ft²", "%0.1f", 10.763910416709722, 0},
};

constexpr TUnitDef kCondensateRate[] = {
    {"g/s", "%0.1f", 1, 0},
    {"kg/s", "%0.4f", 0.001, 0},
    {"kg/min", "%0.3f", 0.06, 0},
    {"lb/hr", "%0.3f", 7.936641438655593, 0},
};

constexpr TUnitDef kConductance[] = {
    {"kW/°C", "%0.3f", 1, 0},
    {"W/°C", "%0.0f", 1000, 0},
    {"MBH/°F", "%0.3f", 1.8956339758268757, 0},
    {"Btu/h°F", "%0.0f", 1895.6339758268755, 0},
};

constexpr TUnitDef kConductivity[] = {
    {"kW/m·K", "%0.6g", 1, 0},
    {"W/m·K", "%0.6g", 1000, 0},
    {"mW/m·K", "%0.6g", 1000000, 0},
    {"Btu/hr·ft°F", "%0.6g", 577.7893165429982, 0},
};

constexpr TUnitDef kDensity[] = {
    {"kg/m³", "%0.5g", 1, 0},
    {"mg/L", "%0.0f", 1000, 0},
    {"lb/ft³", "%0.4g", 0.06242796057614461, 0},
};

constexpr TUnitDef kDiameter[] = {
    {"m", "%0.3f", 1, 0},
    {"mm", "%0.0f", 1000, 0},
    {"inch", "%0.2f", 39.37007874015748, 0},
    {"1/8\"", "%0.0f", 314.96062992125985, 0},
    {"ft", "%0.3f", 3.2808398950131235, 0},
};

// Duty in kcal/hr uses the international-table calorie: 1 kW = 3600 / 4.1868 kcal/hr. The
// refrigeration ton is 12000 Btu_IT/hr = 3.516853 kW; it comes last because unit indices are
// stored in settings and projects.
constexpr TUnitDef kDuty[] = {
    {"kW", "%0.3f", 1, 0},
    {"W", "%0.0f", 1000, 0},
    {"Btu/hr", "%0.0f", 3412.141156488376, 0},
    {"MBh", "%0.3f", 3.412141156488376, 0},
    {"kcal/hr", "%0.1f", 859.8452278589854, 0},
    {"TR", "%0.3f", 0.28434513609399514, 0},
};

// kcal/hr·ft² per W/m²: 0.36 / 4.1868 / 10.763910416709722.
constexpr TUnitDef kDutyRate[] = {
    {"W/m²", "%0.1f", 1, 0},
    {"kW/m²", "%0.3f", 0.001, 0},
    {"Btu/hr·ft²", "%0.1f", 0.31699828634688587, 0},
    {"MBh/ft²", "%0.3f", 0.00031699828634688585, 0},
    {"kcal/hr·ft²", "%0.1f", 0.07988223559759244, 0},
};

constexpr TUnitDef kEnergy[] = {
    {"kJ", "%0.3f", 1, 0},
    {"J", "%0.0f", 1000, 0},
    {"kW-hr", "%0.5g", 0.0002777777777777778, 0},
    {"W-hr", "%0.5g", 0.2777777777777778, 0},
    {"Btu", "%0.5g", 0.9478169879134378, 0},
};

constexpr TUnitDef kEnergyPerVol[] = {
    {"kW/cms", "%0.3f", 1, 0},
    {"kJ/m³", "%0.3f", 1, 0},
    {"Btu/ft³", "%0.3f", 0.026839188244036336, 0},
};

constexpr TUnitDef kEnthalpy[] = {
    {"kJ/kg", "%0.1f", 1, 0},
    {"Btu/lb", "%0.1f", 0.4299226139294927, 0},
};

constexpr TUnitDef kFinDensity[] = {
    {"fpi", "%0.4f", 1, 0},
    {"fin/mm", "%0.5f", 0.03937007874015748, 0},
    {"fins/m", "%0.3f", 39.37007874015748, 0},
    {"fins/ft", "%0.3f", 12, 0},
};

constexpr TUnitDef kHeatOfRespir[] = {
    {"kJ/kg/day", "%0.2f", 1, 0},
    {"mW/kg", "%0.4f", 11.574074074074074, 0},
    {"Btu/lb/day", "%0.2f", 0.4299226139294927, 0},
};

constexpr TUnitDef kHeatTransCoeff[] = {
    {"W/m²°C", "%0.5g", 1, 0},
    {"Btu/hr·ft²°F", "%0.5g", 0.17611018368230585, 0},
};

constexpr TUnitDef kHumidity[] = {
    {"kg/kg", "%0.4f", 1, 0},
    {"g/kg", "%0.2f", 1000, 0},
    {"gr/lb", "%0.1f", 7000, 0},
};

constexpr TUnitDef kLengthBig[] = {
    {"m", "%0.2f", 1, 0},
    {"ft", "%0.1f", 3.2808398950131235, 0},
};

constexpr TUnitDef kLength[] = {
    {"m", "%0.3f", 1, 0},
    {"cm", "%0.2f", 100, 0},
    {"mm", "%0.1f", 1000, 0},
    {"inch", "%0.2f", 39.37007874015748, 0},
    {"ft", "%0.3f", 3.2808398950131235, 0},
};

constexpr TUnitDef kLengthSmall[] = {
    {"mm", "%0.4f", 1, 0},
    {"um", "%0.1f", 1000, 0},
    {"Thou\"", "%0.3f", 39.37007874015748, 0},
};

constexpr TUnitDef kMass[] = {
    {"kg", "%0.0f", 1, 0},
    {"ton SI", "%0.3f", 0.001, 0},
    {"lb", "%0.1f", 2.2046226218487757, 0},
};

constexpr TUnitDef kMassSmall[] = {
    {"g", "%0.1f", 1, 0},
    {"oz", "%0.3f", 0.035273961949580414, 0},
};

constexpr TUnitDef kMassFlow[] = {
    {"kg/s", "%0.4f", 1, 0},
    {"g/s", "%0.1f", 1000, 0},
    {"kg/hr", "%0.2f", 3600, 0},
    {"lb/s", "%0.5f", 2.2046226218487757, 0},
    {"lb/min", "%0.3f", 132.27735731092656, 0},
    {"lb/hr", "%0.1f", 7936.6414386555925, 0},
};

constexpr TUnitDef kMassFlux[] = {
    {"kg/m²s", "%0.3f", 1, 0},
    {"g/m²s", "%0.0f", 1000, 0},
    {"kg/m²hr", "%0.1f", 3600, 0},
    {"lb/ft²s", "%0.4f", 0.20481614362252168, 0},
    {"lb/ft²min", "%0.2f", 12.288968617351301, 0},
    {"lb/ft²hr", "%0.0f", 737.3381170410781, 0},
};

constexpr TUnitDef kMetRate[] = {
    {"W/P", "%0.1f", 1, 0},
    {"Btu/hr/P", "%0.0f", 3.412141156488376, 0},
};

constexpr TUnitDef kPeopleDensity[] = {
    {"m²/P", "%0.1f", 1, 0},
    {"ft²/P", "%0.2f", 10.763910416709722, 0},
};

// The refrigeration ton as in kDuty, last for the same reason.
constexpr TUnitDef kPower[] = {
    {"kW", "%0.3f", 1, 0},
    {"W", "%0.0f", 1000, 0},
    {"HP", "%0.2f", 1.341021858656296, 0},
    {"TR", "%0.3f", 0.28434513609399514, 0},
};

constexpr TUnitDef kPressureBar[] = {
    {"kPa", "%0.3f", 1, 0},
    {"Psi", "%0.4f", 0.1450376807894691, 0},
    {"Bar", "%0.5f", 0.01, 0},
    {"Atm", "%0.5f", 0.00986923, 0},
    {"InchHg", "%0.4f", 0.2952998016471232, 0},
    {"mHead", "%0.4f", 0.10197162129779283, 0},
};

constexpr TUnitDef kPressureRate[] = {
    {"Pa/m", "%0.2f", 1, 0},
    {"kPa/m", "%0.5f", 0.001, 0},
    {"iwg/100'", "%0.4f", 0.12236594555735139, 0},
    {"Psi/ft", "%0.6f", 4.4207485104630184e-05, 0},
};

constexpr TUnitDef kProportion[] = {
    {"", "%0.3f", 1, 0},
    {"%", "%0.1f", 100, 0},
    {"ratio", "%0.3f", 1, 0},
};

constexpr TUnitDef kRate[] = {
    {"/sec", "%0.4f", 1, 0},
    {"/min", "%0.2f", 60, 0},
    {"/hr", "%0.0f", 3600, 0},
};

constexpr TUnitDef kSpecificHeat[] = {
    {"kJ/kg·K", "%0.4g", 1, 0},
    {"Btu/lb°F", "%0.4g", 0.23884589662749595, 0},
};

constexpr TUnitDef kSpecificVol[] = {
    {"m³/kg", "%0.3f", 1, 0},
    {"ft³/lb", "%0.3f", 16.018463373960138, 0},
};

constexpr TUnitDef kTemperature[] = {
    {"°C", "%0.1f", 1, 0},
    {"°F", "%0.1f", 1.8, 32},
    {"K", "%0.2f", 1, 273.15},
};

constexpr TUnitDef kTemperatureChange[] = {
    {"°C", "%0.1f", 1, 0},
    {"°F", "%0.1f", 1.8, 0},
    {"K", "%0.2f", 1, 0},
};

constexpr TUnitDef kThermalCapacity[] = {
    {"W-hr/m²°C", "%0.1f", 1, 0},
    {"Btu/ft²°F", "%0.1f", 0.17611015908160327, 0},
};

constexpr TUnitDef kThermalResist[] = {
    {"m²°C/W", "%0.4f", 1, 0},
    {"ft²·hr·°F/Btu", "%0.3f", 5.678264134306047, 0},
};

constexpr TUnitDef kTime[] = {
    {"sec", "%0.0f", 1, 0},
    {"min", "%0.2f", 0.016666666666666666, 0},
    {"hr", "%0.4f", 0.0002777777777777778, 0},
};

constexpr TUnitDef kVelocity[] = {
    {"m/s", "%0.2f", 1, 0},
    {"fpm", "%0.1f", 196.8503937007874, 0},
};

constexpr TUnitDef kViscosity[] = {
    {"kg/m·s", "%0.6g", 1, 0},
    {"N·s/m²", "%0.6g", 1, 0},
    {"µPa·s", "%0.6g", 1000000, 0},
    {"cP", "%0.6g", 1000, 0},
    {"lbm/ft·s", "%0.6g", 0.6719689751395069, 0},
    {"lbf·s/ft²", "%0.6g", 0.020885434233150126, 0},
    {"lbf·hr/ft²", "%0.6g", 5.801509509208368e-06, 0},
};

constexpr TUnitDef kVolume[] = {
    {"m³", "%0.4f", 1, 0},
    {"litre", "%0.2f", 1000, 0},
    {"cc", "%0.0f", 1000000, 0},
    {"ft³", "%0.4f", 35.31466672148859, 0},
    {"inch³", "%0.1f", 61023.74409473228, 0},
};

constexpr TUnitDef kVolumeFluid[] = {
    {"kl", "%0.3f", 1, 0},
    {"litre", "%0.5g", 1000, 0},
    {"IP Gal", "%0.5g", 219.96924829908778, 0},
    {"US Gal", "%0.5g", 264.1720523581484, 0},
};

constexpr TUnitDef kWaterFlow[] = {
    {"l/s", "%0.3f", 1, 0},     {"l/min", "%0.2f", 60, 0},   {"dm³/hr", "%0.2f", 3600, 0},
    {"m³/hr", "%0.2f", 3.6, 0}, {"m³/s", "%0.4f", 0.001, 0}, {"usgpm", "%0.1f", 15.850323141488905, 0},
};

/// A kind's entry; the unit count follows from its list.
template <std::size_t N>
constexpr TUnitKind KindOf(const char* displayName, const TUnitDef (&units)[N], int metric, int imperial)
{
    return {displayName, units, static_cast<int>(N), metric, imperial};
}

// Kinds in ordinal order; the ordinals are stored, so the order is fixed.
constexpr TUnitKind kKinds[kv::kUnitsTypeCount] = {
    {"None", nullptr, 0, 0, 0},
    KindOf("Air Flow - Primary", kAirFlow, 0, 4),               // utAirFlowPrim
    KindOf("Air Flow - Secondary", kAirFlow, 3, 4),             // utAirFlowSec
    KindOf("Air Flow - Small", kAirFlowSmall, 0, 2),            // utAirFlowSmall
    KindOf("Air Flow Rate", kAirFlowRate, 3, 4),                // utAirFlowRate
    KindOf("Air Pressure Drop", kPressure, 1, 5),               // utAirPressDrop
    KindOf("Altitude", kAltitude, 0, 1),                        // utAltitude
    KindOf("Angular Speed", kAngularSpeed, 0, 0),               // utAngularSpeed
    KindOf("Area", kArea, 0, 4),                                // utArea
    KindOf("Condensate Rate", kCondensateRate, 0, 3),           // utCondensateRate
    KindOf("Conductance", kConductance, 0, 2),                  // utConductance
    KindOf("Conductivity", kConductivity, 1, 3),                // utConductivity
    KindOf("Density", kDensity, 0, 2),                          // utDensity
    KindOf("Diameter", kDiameter, 1, 2),                        // utDiameter
    KindOf("Duty - Primary", kDuty, 0, 2),                      // utDutyPrim
    KindOf("Duty - Secondary", kDuty, 1, 2),                    // utDutySec
    KindOf("Duty Rate", kDutyRate, 0, 2),                       // utDutyRate
    KindOf("Energy", kEnergy, 2, 4),                            // utEnergy
    KindOf("Energy Per Volume", kEnergyPerVol, 0, 2),           // utEnergyPerVol
    KindOf("Enthalpy", kEnthalpy, 0, 1),                        // utEnthalpy
    KindOf("Fin Density", kFinDensity, 2, 0),                   // utFinDensity
    KindOf("Heat of Respiration", kHeatOfRespir, 0, 2),         // utHeatOfRespir
    KindOf("Heat Transfer Coefficient", kHeatTransCoeff, 0, 1), // utHeatTransCoeff
    KindOf("Humidity", kHumidity, 1, 2),                        // utHumidity
    KindOf("Length - Big", kLengthBig, 0, 1),                   // utLengthBig
    KindOf("Length - Measurement", kLength, 2, 3),              // utLengthMeasure
    KindOf("Length - Primary", kLength, 0, 4),                  // utLengthPrim
    KindOf("Length - Secondary", kLength, 2, 3),                // utLengthSec
    KindOf("Length - Small", kLengthSmall, 0, 2),               // utLengthSmall
    KindOf("Mass", kMass, 0, 2),                                // utMass
    KindOf("Mass - Small", kMassSmall, 0, 1),                   // utMassSmall
    KindOf("MassFlow", kMassFlow, 0, 3),                        // utMassFlow
    KindOf("MassFlow - Refrig./Steam", kMassFlow, 2, 5),        // utMassFlowGas
    KindOf("MassFlux", kMassFlux, 0, 3),                        // utMassFlux
    KindOf("Metabolic Rate", kMetRate, 0, 1),                   // utMetRate
    KindOf("People Density", kPeopleDensity, 0, 1),             // utPeopleDensity
    KindOf("Power", kPower, 0, 2),                              // utPower
    KindOf("Pressure - Absolute or Gauge", kPressure, 0, 2),    // utPressure
    KindOf("Pressure - Barometric", kPressureBar, 0, 4),        // utPressureBar
    KindOf("Pressure - Steam", kPressure, 3, 2),                // utPressureSteam
    KindOf("Pressure Rate - Gas", kPressureRate, 0, 2),         // utPressureRateGas
    KindOf("Pressure Rate - Liquid", kPressureRate, 1, 3),      // utPressureRateLiquid
    KindOf("Proportion", kProportion, 0, 0),                    // utProportion
    KindOf("Rate", kRate, 0, 1),                                // utRate
    KindOf("Specific Heat", kSpecificHeat, 0, 1),               // utSpecificHeat
    KindOf("Specific Volume", kSpecificVol, 0, 1),              // utSpecificVol
    KindOf("Temperature", kTemperature, 0, 1),                  // utTemperature
    KindOf("Temperature Change", kTemperatureChange, 0, 1),     // utTemperatureChange
    KindOf("Thermal Capacity", kThermalCapacity, 0, 1),         // utThermalCapacity
    KindOf("Thermal Resistance", kThermalResist, 0, 1),         // utThermalResist
    KindOf("Time", kTime, 0, 1),                                // utTime
    KindOf("Velocity", kVelocity, 0, 1),                        // utVelocity
    KindOf("Viscosity", kViscosity, 0, 4),                      // utViscosity
    KindOf("Volume", kVolume, 0, 3),                            // utVolume
    KindOf("Fluid Volume", kVolumeFluid, 0, 3),                 // utVolumeFluid
    KindOf("Water Flow", kWaterFlow, 0, 5),                     // utWaterFlow
    KindOf("Water Pressure Drop", kPressure, 0, 2),             // utWaterPressDrop
};

static_assert(sizeof(kKinds) / sizeof(kKinds[0]) == kv::kUnitsTypeCount);

} // namespace

namespace kv {

const TUnitKind& UnitKind(TUnitsType kind)
{
    int k = static_cast<int>(kind);
    return kKinds[k >= 0 && k < kUnitsTypeCount ? k : 0];
}

} // namespace kv
