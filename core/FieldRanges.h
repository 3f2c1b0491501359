#pragma once
// The range each input field of the project allows, in the unit the model
// keeps the value in. The readers of files and of the command line bring a
// value outside it to the nearest end (and say so); the pages' edits accept
// no value outside it.

/// A field's caption in messages, its smallest and largest value and unit.
struct TFieldRange
{
    const char* Caption;
    double Lo;
    double Hi;
    const char* Unit;
};

namespace kv::range {

// Room page.
inline constexpr TFieldRange Barometer{"Barometric pressure", 70, 120, "kPa"};
inline constexpr TFieldRange RoomTemp{"Room air", -60, 90, "°C"};
inline constexpr TFieldRange ZoneTemp{"Zone air", -60, 90, "°C"};
inline constexpr TFieldRange Dimension{"Dimension", 0.01, 500, "m"};
// Internal page.
inline constexpr TFieldRange People{"People", 0, 500, ""};
inline constexpr TFieldRange PeopleHours{"People hours", 0, 24, "h/day"};
inline constexpr TFieldRange VentAirTemp{"Ventilation air", -60, 99, "°C"};
inline constexpr TFieldRange VentFlow{"Ventilation flow", 0, 20, "l/s"};
inline constexpr TFieldRange LightPower{"Lighting power", 0, 900000, "W"};
inline constexpr TFieldRange LightHours{"Lighting hours", 0, 24, "h/day"};
inline constexpr TFieldRange LightRate{"Lighting rate", 0, 120, "W/m²"};
inline constexpr TFieldRange EquipPower{"Equipment power", 0, 900000, "W"};
inline constexpr TFieldRange EquipHours{"Equipment hours", 0, 24, "h/day"};
inline constexpr TFieldRange EquipRate{"Equipment rate", 0, 1200, "W/m²"};
inline constexpr TFieldRange EquipItemUsage{"usage", 0, 24, "h/day"};
// Plant page; the defrost heater and unit fan loads in kW as the model keeps them.
inline constexpr TFieldRange DefrostLoad{"Defrost heater", 0, 500000, "kW"};
inline constexpr TFieldRange DefrostPercent{"Defrost", 0, 50, "%"};
inline constexpr TFieldRange DefrostTime{"Defrost time", 0, 1000, "min"};
inline constexpr TFieldRange DefrostCycles{"Defrost cycles", 0, 100, "per day"};
inline constexpr TFieldRange FanLoad{"Unit fan", 0, 5000, "kW"};
inline constexpr TFieldRange FanAirChanges{"Unit fan air changes", 0, 300, "per h"};
inline constexpr TFieldRange FanAirFlow{"Unit fan air flow", 0, 14000, "m³/s"};
inline constexpr TFieldRange SafetyFactor{"Safety factor", 0, 50, "%"};
inline constexpr TFieldRange RunTime{"Running time", 6, 24, "h/day"};
// Product page.
inline constexpr TFieldRange PullDownTime{"Pull-down time", 1, 1000, "h"};
inline constexpr TFieldRange EnterTemp{"entering temperature", -40, 100, "°C"};
inline constexpr TFieldRange DailyRate{"daily intake", 0, 999000, "kg/day"};
inline constexpr TFieldRange StoredMass{"stored mass", 0, 9000000, "kg"};
inline constexpr TFieldRange BulkDensity{"bulk density", 1, 9000, "kg/m³"};
// Opening editor.
inline constexpr TFieldRange Passages{"passages", 0, 5000, "per day"};
inline constexpr TFieldRange SecsPerPassage{"time per passage", 0, 600, "s"};
inline constexpr TFieldRange MinsStandsOpen{"time standing open", 0, 1440, "min/day"};
inline constexpr TFieldRange LeakAirChanges{"air changes", 0, 5000, "per h"};
inline constexpr TFieldRange OpenFraction{"open-time fraction", 0, 1, ""};

} // namespace kv::range
