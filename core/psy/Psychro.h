#pragma once
// Our psychrometric library: the moist-air state of a pressure and two
// properties, saturation, wet bulb, adiabatic mixing and the standard
// atmosphere.
//
// Equations: ASHRAE Handbook—Fundamentals 2017 (SI), chapter 1, with the
// saturation pressure over water from IAPWS-IF97 region 4 and over ice from
// Hyland–Wexler. Water vapour in air is enhanced over the pure-water value:
// the library uses a pressure- and temperature-dependent enhancement factor
// fitted to IAPWS humid-air saturation values (see Saturation.cpp), and uses
// it everywhere: saturated air reads exactly 100 % relative humidity, and
// the dew point is the temperature where enhanced saturation equals the
// vapour pressure.
//
// All enthalpies, volumes and specific heats are per kg of dry air.
// No call throws and no call returns NaN or infinity: a pair without a
// physical solution leaves PsyStatus() non-zero.
#include <cstdint>
#include <type_traits>

/// One moist-air state; the record is exchanged byte for byte with the
/// `.psx` file and the binary project file, so its layout is fixed.
struct TPsyState
{
    double Pressure = 0;     ///< barometric pressure, kPa
    double DryBulb = 0;      ///< °C
    double WetBulb = 0;      ///< thermodynamic wet bulb, °C (ice bulb below 0 °C)
    double Enthalpy = 0;     ///< kJ/kg dry air, dry air 0 at 0 °C, liquid water 0 at 0 °C
    double Humidity = 0;     ///< humidity ratio, kg water vapour / kg dry air
    double RelHumidity = 0;  ///< fraction 0..1, of the enhanced saturation vapour pressure
    double DewPoint = 0;     ///< °C (frost point below 0 °C)
    double VapPressure = 0;  ///< partial pressure of the vapour, kPa
    double SatPressure = 0;  ///< saturation pressure of pure water or ice at the dry bulb, kPa
    double Density = 0;      ///< moist air, kg per m³ of moist air: (1 + W) / v
    double SpecificHeat = 0; ///< humid specific heat 1.006 + 1.86 W, kJ/(kg dry air·K)
    double Extra1 = 0;       ///< condensed water carried as fog or ice, kg/kg dry air (MixFlows)
    double Extra2 = 0;       ///< specific volume, m³/kg dry air
    double Extra3 = 0;       ///< degree of saturation W / Ws at the dry bulb (0 when Ws has no value)
    double Flow = 0;         ///< weight of a stream in a mixture: dry-air mass flow, kg/s
};

static_assert(sizeof(TPsyState) == 120, "TPsyState is fifteen 64-bit floats");
static_assert(std::is_standard_layout_v<TPsyState>, "TPsyState is exchanged as raw bytes");
static_assert(std::is_trivially_copyable_v<TPsyState>, "TPsyState is exchanged as raw bytes");

/// Values of PsyStatus(). 0 means the last call succeeded.
enum TPsyError : std::int32_t
{
    psyOk = 0,
    psyBadInput = 1,       ///< a value is NaN, infinite or out of its physical range
    psyNoSolution = 2,     ///< the pair describes no real state (wb > db, RH > 1, pv >= p, ...)
    psyAboveBoiling = 3,   ///< saturation at this temperature exceeds the barometric pressure
    psyIllConditioned = 4, ///< the pair barely fixes a state (wet bulb + enthalpy near 0 °C)
    psyNoConvergence = 5,  ///< an iteration did not meet its tolerance
    psyBadMode = 6,        ///< unknown pair mode
};

/// Pair modes of AirState: which two fields of the in-state fix the state.
enum TPsyMode : std::int32_t
{
    pmDbWb = 0,
    pmDbH = 1,
    pmDbW = 2,
    pmDbRh = 3,
    pmDbDew = 4,
    pmDbPv = 5,
    pmDbRho = 7,
    pmWbH = 8,
    pmWbW = 9,
    pmWbRh = 10,
    pmWbDew = 11,
    pmWbPv = 12,
    pmWbPs = 13,
    pmWbRho = 14,
    pmHW = 15,
    pmHRh = 16,
    pmHDew = 17,
    pmHPv = 18,
    pmHPs = 19,
    pmWRh = 25,
    pmWPs = 26,
    pmRhDew = 28,
    pmRhPv = 29,
    pmRhPs = 30,
    pmDewPs = 31,
    pmPvPs = 32,
};

namespace psy {

/// Sets the whole state from pressure (kPa), dry bulb (°C) and a second property chosen by
/// mode: 0 wet bulb °C, 1 enthalpy kJ/kg, 2 humidity ratio kg/kg, 3 relative humidity 0..1.
/// `out.Flow` is kept.
void SetState(TPsyState& out, double pressure, double dryBulb, double second, std::int32_t mode) noexcept;

/// Solves the whole state from `in.Pressure` and the two fields named by the pair mode
/// (TPsyMode). `out` may be `in`. Flow is carried over from `in`.
void AirState(TPsyState& out, const TPsyState& in, std::int32_t mode) noexcept;

/// Wet bulb (°C) of air at pressure (kPa), dry bulb (°C) and a second property as in SetState.
double WetBulb(double pressure, double dryBulb, double second, std::int32_t mode) noexcept;

/// Adiabatic mixing of states[0..lastIndex], each weighted by its dry-air mass flow `Flow`.
/// The result holds the total flow; a fog result is saturated air with the condensed water
/// per kg dry air in Extra1.
void MixFlows(TPsyState& out, const TPsyState* states, std::int32_t lastIndex) noexcept;

/// 0 when the last call succeeded, else a TPsyError. Per thread.
std::int32_t PsyStatus() noexcept;

/// Clears the failure status so that later calls start clean.
void ResetReferenceState() noexcept;

/// Lowest and highest altitude (m) of the standard atmosphere: ASHRAE 2017 ch. 1 gives eq. 3
/// as valid from -5000 to 11000 m (the troposphere of the US Standard Atmosphere 1976).
constexpr double kAtmMinAltitude = -5000.0;
constexpr double kAtmMaxAltitude = 11000.0;

/// Barometric pressure (kPa) at an altitude (m), standard atmosphere (ASHRAE 2017 ch. 1 eq. 3).
/// An altitude outside kAtmMinAltitude..kAtmMaxAltitude leaves PsyStatus() psyBadInput and
/// gives the pressure at the nearer end.
double AtmPressure(double altitude) noexcept;

/// Altitude (m) of a barometric pressure (kPa); the exact inverse of AtmPressure. A pressure
/// outside the standard atmosphere (22.632 to 177.687 kPa) leaves PsyStatus() psyBadInput and
/// gives the nearer end altitude.
double Altitude(double pressure) noexcept;

/// Saturation pressure of pure water (t >= 0 °C, IAPWS-IF97 region 4; the critical pressure
/// 22064 kPa above 373.946 °C) or ice (t < 0 °C, Hyland–Wexler), kPa.
double SaturationPressure(double t) noexcept;

/// Temperature (°C) at which SaturationPressure equals ps (kPa); 0 °C inside the small step
/// of the curve at 0 °C (ice below, water at and above).
double SaturationTemperature(double ps) noexcept;

/// Enhancement factor of water vapour in air at temperature t (°C) and pressure p (kPa).
double EnhancementFactor(double t, double p) noexcept;

/// Saturation humidity ratio (kg/kg) at t (°C) and p (kPa); negative when the enhanced
/// saturation pressure reaches p (no saturated state exists).
double SaturationHumidityRatio(double t, double p) noexcept;

} // namespace psy
