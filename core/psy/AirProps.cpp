// Properties of moist air from pressure, dry bulb and humidity ratio; the wet bulb; the
// library status; the standard atmosphere.
#include "core/psy/PsyInternal.h"

#include <algorithm>
#include <cmath>

namespace psy {

namespace {

// The status belongs to the calling thread, so that two threads computing states never
// see each other's failures.
thread_local std::int32_t t_status = psyOk;

// Relative slack that round-off may leave on a bound (RH at 1, wb at db).
constexpr double kSlack = 1e-9;
// Humidity ratio (kg/kg) that round-off may leave between air and a wet-bulb line it lies on
// (about 3e-9 K of wet bulb): the pair solves reach a state by different roads.
constexpr double kLineSlack = 1e-12;

/// Temperature (°C) at which the enhanced saturation pressure reaches p: no wet bulb or
/// saturated state lies above it.
double boilingPoint(double p)
{
    return DewPointOfVapour(p, p);
}

bool solveOnBranch(double t, double w, double p, double lo, double hi, double& wb)
{
    auto g = [&](double x) {
        const TWetLine line = WetLine(x, p);
        return line.ok ? HumidityOnLine(line, t) - w : 1.0;
    };
    // Air at or within round-off of saturation has its wet bulb at the top end; air within
    // round-off of the 0 °C water-bulb line (HasWaterBulb) at the bottom end.
    const double top = g(hi);
    if (top <= 0 && top > -1e-12 * (1 + w)) {
        wb = hi;
        return true;
    }
    const double bottom = g(lo);
    if (bottom >= 0 && bottom <= kLineSlack) {
        wb = lo;
        return true;
    }
    return Brent(g, lo, hi, kTolT, wb);
}

} // namespace

void SetStatus(std::int32_t status)
{
    t_status = status;
}

TWetLine WetLine(double wb, double p)
{
    TWetLine line;
    const double ws = SaturationHumidityRatio(wb, p);
    if (!(ws >= 0)) return line;
    if (wb >= 0) { // eq. 33, wetted bulb
        line.b = (2501.0 - 2.326 * wb) * ws + 1.006 * wb;
        line.c = 2501.0 - 4.186 * wb;
    } else { // eq. 35, iced bulb
        line.b = (2830.0 - 0.24 * wb) * ws + 1.006 * wb;
        line.c = 2830.0 - 2.1 * wb;
    }
    line.ok = true;
    return line;
}

bool HasWaterBulb(double t, double w, double p)
{
    // On the water branch the humidity rises with the bulb temperature, so a root at or above
    // 0 °C exists when the air holds at least the humidity of the 0 °C water-bulb line.
    if (!(t >= 0)) return false;
    const TWetLine zero = WetLine(0.0, p);
    return zero.ok && HumidityOnLine(zero, t) <= w + kLineSlack;
}

// The branch rule is HasWaterBulb's (ASHRAE 2017 ch. 1 eqs. 33 and 35).
bool WetBulbOf(double t, double w, double p, double dew, double& wb)
{
    // The bulb cannot be warmer than the dry bulb, nor than the point where saturation
    // reaches the pressure (only hot air at low pressure gets near it).
    const double top = EnhancedSaturation(t, p) < p ? t : std::min(t, boilingPoint(p) - 1e-9);
    if (top >= 0 && HasWaterBulb(t, w, p)) {
        // The wet bulb lies between the dew point and the dry bulb: a tight bracket first.
        return (dew > 0.01 && solveOnBranch(t, w, p, dew - 0.01, top, wb)) ||
               solveOnBranch(t, w, p, 0.0, top, wb);
    }
    const double hi = std::min(top, -1e-12);
    if (t >= 0) {
        // Within a few millikelvin above 0 °C the step of the saturation curve at 0 °C leaves
        // a sliver of humidity with a root on neither branch: its wet bulb is 0 °C.
        const TWetLine ice = WetLine(hi, p);
        if (ice.ok && HumidityOnLine(ice, t) <= w) {
            wb = 0;
            return true;
        }
    }
    const double lo = std::max(std::min(dew, hi) - 0.01, -200.0);
    if (solveOnBranch(t, w, p, lo, hi, wb)) return true;
    return solveOnBranch(t, w, p, -200.0, hi, wb);
}

std::int32_t Complete(TPsyState& s, bool wetBulbKnown)
{
    const double p = s.Pressure, t = s.DryBulb;
    double w = s.Humidity;
    if (!std::isfinite(p) || !std::isfinite(t) || !std::isfinite(w) || p <= 0 || t <= -100 || t > 200)
        return psyBadInput;
    if (w < 0) {
        if (w < -1e-12) return psyNoSolution;
        w = s.Humidity = 0;
    }
    const double pv = VapourOfHumidity(w, p);
    const double ps = SaturationPressure(t);
    const double pvs = EnhancementFactor(t, p) * ps;
    double rh = pv / pvs;
    if (rh > 1 + kSlack) return psyNoSolution;
    const bool saturated = rh >= 1 - 1e-10; // round-off of the pair solves
    if (saturated) rh = 1;
    s.VapPressure = pv;
    s.SatPressure = ps;
    s.RelHumidity = rh;
    s.DewPoint = saturated ? t : std::min(DewPointOfVapour(pv, p), t);
    if (!wetBulbKnown) {
        double wb = t;
        if (!saturated && !WetBulbOf(t, w, p, s.DewPoint, wb)) return psyNoConvergence;
        s.WetBulb = std::min(wb, t);
    }
    const double v = VolumeOf(t, w, p);
    s.Enthalpy = EnthalpyOf(t, w);
    s.Density = (1 + w) / v;
    s.SpecificHeat = 1.006 + 1.86 * w;
    s.Extra1 = 0;
    s.Extra2 = v;
    const double ws = pvs < p ? HumidityOfVapour(pvs, p) : -1.0;
    s.Extra3 = ws > 0 ? std::min(w / ws, 1.0) : 0.0;
    return psyOk;
}

std::int32_t PsyStatus() noexcept
{
    return psy::t_status;
}

void ResetReferenceState() noexcept
{
    psy::t_status = psyOk;
}

} // namespace psy

// ASHRAE Handbook—Fundamentals 2017 ch. 1 eq. 3 (US Standard Atmosphere 1976 troposphere):
// p = 101.325 (1 - 2.25577e-5 Z)^5.2559, valid from -5000 to 11000 m. Altitude is its
// closed-form inverse. Outside that range the formula runs on to 0 kPa at 44 km and to any
// pressure below ground, so such a value is flagged instead of reported.
namespace {

double pressureAt(double altitude)
{
    return 101.325 * std::pow(1.0 - 2.25577e-5 * altitude, 5.2559);
}

double altitudeOf(double pressure)
{
    return (1.0 - std::pow(pressure / 101.325, 1.0 / 5.2559)) / 2.25577e-5;
}

} // namespace

namespace psy {

double AtmPressure(double altitude) noexcept
{
    if (!std::isfinite(altitude)) {
        psy::SetStatus(psyBadInput);
        return 101.325;
    }
    const bool inside = altitude >= kAtmMinAltitude && altitude <= kAtmMaxAltitude;
    psy::SetStatus(inside ? psyOk : psyBadInput);
    return pressureAt(std::clamp(altitude, kAtmMinAltitude, kAtmMaxAltitude));
}

double Altitude(double pressure) noexcept
{
    if (!std::isfinite(pressure) || pressure <= 0) {
        psy::SetStatus(psyBadInput);
        return 0.0;
    }
    const double z = altitudeOf(pressure);
    const bool inside = z >= kAtmMinAltitude && z <= kAtmMaxAltitude;
    psy::SetStatus(inside ? psyOk : psyBadInput);
    return std::clamp(z, kAtmMinAltitude, kAtmMaxAltitude);
}

} // namespace psy
