#pragma once
// Internals of the psychrometric library shared by its source files.
#include "core/psy/Brent.h"
#include "core/psy/Psychro.h"

#include <cmath>

namespace psy {

/// Ratio of the molar masses of water and dry air, 18.015268 / 28.966 (ASHRAE 2017 eq. 20).
constexpr double kEpsilon = 0.621945;
/// Gas constant of dry air, kJ/(kg·K) (ASHRAE 2017 eq. 26).
constexpr double kRda = 0.287042;
/// Solver tolerances: temperatures in K.
constexpr double kTolT = 1e-10;

/// Enhanced saturation vapour pressure f(t, p) * ps(t), kPa.
double EnhancedSaturation(double t, double p);

/// Dew (frost) point, °C, of vapour pressure pv (kPa) at pressure p: f(td, p) ps(td) = pv.
double DewPointOfVapour(double pv, double p);

/// Humidity ratio of a vapour pressure, kg/kg (ASHRAE 2017 eq. 20).
inline double HumidityOfVapour(double pv, double p)
{
    return kEpsilon * pv / (p - pv);
}

/// Vapour pressure of a humidity ratio, kPa (inverse of eq. 20).
inline double VapourOfHumidity(double w, double p)
{
    return p * w / (kEpsilon + w);
}

/// Moist-air enthalpy, kJ/kg dry air (ASHRAE 2017 eq. 32).
inline double EnthalpyOf(double t, double w)
{
    return 1.006 * t + w * (2501.0 + 1.86 * t);
}

/// Dry bulb of an enthalpy and humidity ratio (eq. 32 solved for t).
inline double DryBulbOf(double h, double w)
{
    return (h - 2501.0 * w) / (1.006 + 1.86 * w);
}

/// Specific volume, m³/kg dry air (ASHRAE 2017 eq. 28).
inline double VolumeOf(double t, double w, double p)
{
    return kRda * (t + 273.15) * (1.0 + 1.607858 * w) / p;
}

/// Coefficients of the psychrometric equation on one branch: W = (b - 1.006 t) / (c + 1.86 t)
/// for a given wet bulb; ASHRAE 2017 eq. 33 (water, wb >= 0) and eq. 35 (ice, wb < 0).
struct TWetLine
{
    double b = 0;
    double c = 0;
    bool ok = false; ///< false when the saturation at the wet bulb reaches the pressure
};

/// The line of constant wet bulb wb (°C) at pressure p (kPa).
TWetLine WetLine(double wb, double p);

/// Humidity ratio on a wet-bulb line at dry bulb t.
inline double HumidityOnLine(const TWetLine& l, double t)
{
    return (l.b - 1.006 * t) / (l.c + 1.86 * t);
}

/// The branch rule of the wet bulb near 0 °C, one rule for a given and a computed wet bulb.
/// ASHRAE Handbook—Fundamentals 2017 ch. 1 writes the psychrometric equation for a wetted bulb
/// at or above 0 °C (eq. 33) and for an iced bulb below 0 °C (eq. 35). Because the ice form
/// gives more moisture at the same bulb temperature, air within a band of about ±0.3 K around
/// 0 °C (it widens with the dry bulb) satisfies both: an ice bulb just below 0 °C and a water
/// bulb just above. A wetted wick cools down to the water root and stops there, above
/// freezing, so the state's wet bulb is the water bulb wherever one exists; the ice bulb
/// otherwise. True when air at dry bulb t (°C), humidity ratio w (kg/kg) and pressure p (kPa)
/// has that water bulb at or above 0 °C.
bool HasWaterBulb(double t, double w, double p);

/// Wet bulb (°C) of air at dry bulb t, humidity ratio w, pressure p and dew point dew (°C);
/// false when no wet bulb exists. The water bulb when HasWaterBulb, else the ice bulb.
bool WetBulbOf(double t, double w, double p, double dew, double& wb);

/// Fills every property of out from pressure, dry bulb and humidity ratio. Returns a status
/// (psyOk when the state is real). Pressure, DryBulb and Humidity must be set in out, and
/// WetBulb too when wetBulbKnown (the pair gave it, so it is not solved again).
std::int32_t Complete(TPsyState& out, bool wetBulbKnown);

/// Sets the library status of this thread.
void SetStatus(std::int32_t status);

} // namespace psy
