#pragma once
// Quantities and their units. Every value is held in unit 0 of its kind
// (SI-based: °C, kW, m, kPa, kg/s ...) and converted only when it is shown
// or typed. Edits, grids and reports name a quantity by its kind and a unit
// index and ask here for labels, formats and conversions.
#include <array>
#include <string>
#include <string_view>

namespace kv {
struct PrintfSpec;
}

/// The kind of a physical quantity. The ordinals are stored in settings: never reorder.
enum TUnitsType : int
{
    utNone,
    utAirFlowPrim,
    utAirFlowSec,
    utAirFlowSmall,
    utAirFlowRate,
    utAirPressDrop,
    utAltitude,
    utAngularSpeed,
    utArea,
    utCondensateRate,
    utConductance,
    utConductivity,
    utDensity,
    utDiameter,
    utDutyPrim,
    utDutySec,
    utDutyRate,
    utEnergy,
    utEnergyPerVol,
    utEnthalpy,
    utFinDensity,
    utHeatOfRespir,
    utHeatTransCoeff,
    utHumidity,
    utLengthBig,
    utLengthMeasure,
    utLengthPrim,
    utLengthSec,
    utLengthSmall,
    utMass,
    utMassSmall,
    utMassFlow,
    utMassFlowGas,
    utMassFlux,
    utMetRate,
    utPeopleDensity,
    utPower,
    utPressure,
    utPressureBar,
    utPressureSteam,
    utPressureRateGas,
    utPressureRateLiquid,
    utProportion,
    utRate,
    utSpecificHeat,
    utSpecificVol,
    utTemperature,
    utTemperatureChange,
    utThermalCapacity,
    utThermalResist,
    utTime,
    utVelocity,
    utViscosity,
    utVolume,
    utVolumeFluid,
    utWaterFlow,
    utWaterPressDrop,
};

namespace kv {

inline constexpr int kUnitsTypeCount = 57;

} // namespace kv

/// One unit of a kind. Shown value = Offset + Factor × stored value.
struct TUnitDef
{
    const char* Label;  ///< UTF-8 text shown after a value
    const char* Format; ///< printf-style pattern for one number ("%0.3f")
    double Factor;      ///< how many of this unit make one of unit 0
    double Offset;      ///< only temperatures have one (°F 32, K 273.15)
};

/// The units of a kind and its defaults in the two standard unit sets.
struct TUnitKind
{
    const char* DisplayName; ///< default display name (also the stored name of a chosen unit)
    const TUnitDef* Units;
    int Count;
    int Metric;   ///< default unit index of the metric set
    int Imperial; ///< default unit index of the imperial set
};

namespace kv {

/// The table entry of `kind`; kinds outside the enumeration answer as utNone.
const TUnitKind& UnitKind(TUnitsType kind);
/// Number of units of `kind` (0 for utNone).
int UnitCount(TUnitsType kind);

/// The unit's label; empty for utNone. An index out of range is clamped.
std::string UnitLabel(TUnitsType kind, int unit);
/// The unit's display format; "%0.1f" for utNone.
std::string UnitFormat(TUnitsType kind, int unit);

} // namespace kv

/// What it takes to show a value held in `fromUnit` in `toUnit`.
struct TUnitConversion
{
    std::string Label;  ///< label of toUnit
    std::string Format; ///< format of toUnit
    double Factor = 1;  ///< F[to] / F[from]
    double Offset = 0;  ///< O[to] for temperatures, else 0
};

namespace kv {

/// Label and format of `toUnit`, factor F[to]/F[from] and offset O[to] (temperatures only).
/// For utNone: empty label, "%0.1f", factor 1, offset 0.
TUnitConversion UnitConversion(TUnitsType kind, int toUnit, int fromUnit);

/// offset + factor × x: a stored value shown in another unit.
double ConvertValue(double offset, double factor, double x);
/// (y − offset) / factor: a typed value taken back to the stored unit.
double UnconvertValue(double offset, double factor, double y);

/// `i` limited to 0 … UnitCount − 1 (negative gives 0); utNone returns `i` unchanged.
int ClampUnit(TUnitsType kind, int i);
/// Default unit of the metric set; for utNone the caller's `current` unit.
int MetricUnit(TUnitsType kind, int current = 0);
/// Default unit of the imperial set; for utNone the caller's `current` unit.
int ImperialUnit(TUnitsType kind, int current = 0);

/// A format chosen from the size of `x` ("%0.2f", "%0.3g" ...), `extraDecimals` added.
std::string AutoFormat(TUnitsType kind, int extraDecimals, double x);

/// One conversion of a printf-style pattern applied to a number, with its sign, zero and width
/// flags; empty for a conversion letter that takes no number ("s").
std::string FormatConversion(const kv::PrintfSpec& spec, double x);

/// Applies a printf-style pattern ("%0.3f", "%0.4g", literal text around it) to one number,
/// always with "." as decimal separator whatever the locale. Non-finite values show as "INF"/"NAN".
std::string FormatNumber(std::string_view format, double x);

/// `x` (held in `fromUnit`) shown in `toUnit`, with the unit's own format or an automatic one,
/// followed by `separator` and the label when `withLabel` is set.
std::string FormatValue(TUnitsType kind, int toUnit, int fromUnit, bool ownFormat, std::string_view separator,
                        bool withLabel, double x);
/// Two values of one kind as "a/b" (dry bulb / wet bulb) in one format, the label once at the end.
/// The automatic format is chosen from the first value.
std::string FormatPair(TUnitsType kind, int toUnit, int fromUnit, bool ownFormat, std::string_view separator,
                       bool withLabel, double x1, double x2);

} // namespace kv

/// The display names of the kinds. A dialog keeps its own copy and may replace entries
/// (the report units use other names for some kinds); Reset restores the defaults.
class TUnitNames
{
public:
    TUnitNames() { Reset(); }
    const std::string& Name(TUnitsType kind) const;
    void SetName(TUnitsType kind, std::string name);
    void Reset();

private:
    std::array<std::string, kv::kUnitsTypeCount> m_names;
};
