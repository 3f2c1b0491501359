// Building blocks of the pair solver, in closed form where the equations allow it and by a
// bracketed Brent solve on the dry bulb where they do not (wet bulb + relative humidity, wet
// bulb + density, enthalpy + relative humidity).
#include "core/psy/PairSolvers.h"

#include <algorithm>
#include <cmath>

namespace psy {

namespace {

/// Below this slope (kJ/kg per K) an enthalpy on a wet-bulb line fixes no dry bulb worth
/// reporting: 0.001 kJ/kg of enthalpy would move the dry bulb by a kelvin.
constexpr double kMinEnthalpySlope = 1e-3;

/// Humidity ratio of relative humidity rh at t, or a large value when saturation there
/// reaches the pressure (keeps the bracketed functions monotone).
double humidityAtRh(double t, double rh, double p)
{
    const double pv = rh * EnhancedSaturation(t, p);
    return pv < p ? HumidityOfVapour(pv, p) : 1e6;
}

/// Solves g(t) = 0 for the dry bulb on [lo, hi] with g decreasing.
template <class G> std::int32_t solveDryBulb(TPair& s, G&& g, double lo, double hi)
{
    if (!(hi > lo)) return psyNoSolution;
    double t = 0;
    // An end that meets the target within round-off is the root (saturated air on a
    // wet-bulb line, for instance), even when round-off puts it on the wrong side.
    for (double end : {lo, hi})
        if (std::fabs(g(end)) <= 1e-13) {
            s.t = end;
            return psyOk;
        }
    if (!Brent(g, lo, hi, kTolT, t)) return (g(lo) > 0) == (g(hi) > 0) ? psyNoSolution : psyNoConvergence;
    s.t = t;
    return psyOk;
}

} // namespace

std::int32_t humidityFromVapour(TPair& s, double pv)
{
    if (pv < 0 || pv >= s.p) return psyNoSolution;
    s.w = HumidityOfVapour(pv, s.p);
    return psyOk;
}

std::int32_t humidityFromDew(TPair& s, double dew)
{
    // Every dew point a state can report is taken back: very dry air has its frost point far
    // below -100 °C, and air without vapour reports absolute zero (no vapour pressure).
    if (dew < -273.15 || dew > 200) return psyBadInput;
    const double pv = EnhancedSaturation(dew, s.p);
    return pv < s.p ? humidityFromVapour(s, pv) : psyAboveBoiling;
}

std::int32_t temperatureFromPs(TPair& s, double ps)
{
    if (!(ps > 0) || ps > 22064.0) return psyNoSolution;
    s.t = SaturationTemperature(ps);
    return psyOk;
}

/// Vapour pressure of air at dry bulb t and relative humidity rh.
std::int32_t humidityFromRh(TPair& s, double rh)
{
    if (rh < 0 || rh > 1 + kSlack) return psyNoSolution;
    const double pv = std::min(rh, 1.0) * EnhancedSaturation(s.t, s.p);
    return pv < s.p ? humidityFromVapour(s, pv) : psyAboveBoiling;
}

/// Dry bulb at which vapour pressure pv is the fraction rh of saturation.
std::int32_t temperatureFromRh(TPair& s, double pv, double rh)
{
    if (!(rh > 0) || rh > 1 + kSlack || !(pv > 0)) return psyNoSolution;
    s.t = DewPointOfVapour(pv / std::min(rh, 1.0), s.p);
    return psyOk;
}

std::int32_t humidityFromDensity(TPair& s, double rho)
{
    // rho = (1 + W) / v with v = k (1 + 1.607858 W), solved for W.
    const double k = kRda * (s.t + 273.15) / s.p;
    const double den = 1.607858 * rho * k - 1.0;
    if (!(rho > 0) || den == 0) return psyNoSolution;
    s.w = (1.0 - rho * k) / den;
    return s.w >= -1e-12 ? psyOk : psyNoSolution;
}

std::int32_t fromWetBulb(TPair& s, double wb)
{
    if (wb < -100 || wb > 200) return psyBadInput;
    s.wb = wb;
    s.wbKnown = true;
    return psyOk;
}

std::int32_t dryBulbFromWbW(TPair& s)
{
    const TWetLine l = WetLine(s.wb, s.p);
    if (!l.ok) return psyAboveBoiling;
    if (s.w < 0) return psyNoSolution;
    s.t = (l.b - s.w * l.c) / (1.006 + 1.86 * s.w);
    return s.t >= s.wb - kSlack ? psyOk : psyNoSolution;
}

/// Wet bulb + enthalpy: equating the wet-bulb line and the enthalpy line leaves a linear
/// equation in the dry bulb (the quadratic terms cancel). Along a wet-bulb line the enthalpy
/// hardly changes (exactly not at all at 0 °C on the water branch), so the result is refused
/// when the line is too flat to fix a dry bulb.
std::int32_t dryBulbFromWbH(TPair& s, double h)
{
    const TWetLine l = WetLine(s.wb, s.p);
    if (!l.ok) return psyAboveBoiling;
    const double den = 1.86 * (h - l.b) - 1.006 * l.c + 2501.0 * 1.006;
    const double num = 2501.0 * l.b - h * l.c;
    if (den == 0) return psyIllConditioned;
    const double t = num / den;
    const double q = l.c + 1.86 * t;
    const double w = (l.b - 1.006 * t) / q;
    const double dw = (-1.006 * q - 1.86 * (l.b - 1.006 * t)) / (q * q);
    const double slope = 1.006 + 1.86 * w + dw * (2501.0 + 1.86 * t);
    if (!std::isfinite(t) || std::fabs(slope) < kMinEnthalpySlope) return psyIllConditioned;
    if (t < s.wb - kSlack || w < -1e-12) return psyNoSolution;
    s.t = std::max(t, s.wb);
    s.w = std::max(w, 0.0);
    return psyOk;
}

std::int32_t fromWbRh(TPair& s, double rh)
{
    const TWetLine l = WetLine(s.wb, s.p);
    if (!l.ok) return psyAboveBoiling;
    if (rh < 0 || rh > 1 + kSlack) return psyNoSolution;
    if (rh >= 1 - 1e-10) {
        s.t = s.wb;
    } else {
        // On [wb, dry air end of the line] the line falls from saturation to W = 0 while the
        // humidity at constant rh rises.
        const double hi = l.b / 1.006;
        auto g = [&](double t) { return HumidityOnLine(l, t) - humidityAtRh(t, rh, s.p); };
        if (const std::int32_t st = solveDryBulb(s, g, s.wb, hi); st != psyOk) return st;
    }
    s.w = std::max(HumidityOnLine(l, s.t), 0.0);
    return psyOk;
}

std::int32_t fromWbDensity(TPair& s, double rho)
{
    const TWetLine l = WetLine(s.wb, s.p);
    if (!l.ok) return psyAboveBoiling;
    auto g = [&](double t) {
        const double w = HumidityOnLine(l, t);
        return (1 + w) / VolumeOf(t, w, s.p) - rho;
    };
    if (const std::int32_t st = solveDryBulb(s, g, s.wb, l.b / 1.006); st != psyOk) return st;
    s.w = std::max(HumidityOnLine(l, s.t), 0.0);
    return psyOk;
}

std::int32_t fromHRh(TPair& s, double h, double rh)
{
    if (rh < 0 || rh > 1 + kSlack) return psyNoSolution;
    rh = std::min(rh, 1.0);
    const double hi = h / 1.006; // dry air end
    auto g = [&](double t) { return (h - 1.006 * t) / (2501.0 + 1.86 * t) - humidityAtRh(t, rh, s.p); };
    if (const std::int32_t st = solveDryBulb(s, g, std::min(-100.0, hi - 1.0), hi); st != psyOk) return st;
    s.w = std::max((h - 1.006 * s.t) / (2501.0 + 1.86 * s.t), 0.0);
    return psyOk;
}

} // namespace psy
