// The pair solver: every pair mode is reduced to a dry bulb and a humidity ratio, in closed
// form where the equations allow it and by a bracketed Brent solve on the dry bulb where they
// do not (wet bulb + relative humidity, wet bulb + density, enthalpy + relative humidity).
#include "core/psy/PsyInternal.h"

#include <algorithm>
#include <cmath>

namespace psy {

namespace {

constexpr double kSlack = 1e-9;

/// Below this slope (kJ/kg per K) an enthalpy on a wet-bulb line fixes no dry bulb worth
/// reporting: 0.001 kJ/kg of enthalpy would move the dry bulb by a kelvin.
constexpr double kMinEnthalpySlope = 1e-3;

struct TPair
{
    double p = 0;
    double t = 0;
    double w = 0;
    double wb = 0;
    bool wbKnown = false;
};

bool finite(double a, double b)
{
    return std::isfinite(a) && std::isfinite(b);
}

std::int32_t humidityFromVapour(TPair& s, double pv)
{
    if (pv < 0 || pv >= s.p) return psyNoSolution;
    s.w = HumidityOfVapour(pv, s.p);
    return psyOk;
}

std::int32_t humidityFromDew(TPair& s, double dew)
{
    if (dew < -100 || dew > 200) return psyBadInput;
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

/// Reduces the pair of `in` named by mode to a dry bulb and humidity ratio.
std::int32_t solvePair(TPair& s, const TPsyState& in, std::int32_t mode)
{
    const double db = in.DryBulb, wb = in.WetBulb, h = in.Enthalpy, w = in.Humidity;
    const double rh = in.RelHumidity, dew = in.DewPoint, pv = in.VapPressure;
    const double ps = in.SatPressure, rho = in.Density;
    std::int32_t st = psyOk;
    auto check = [&](double a, double b) { return finite(a, b) ? psyOk : psyBadInput; };
    switch (mode) {
    case pmDbWb:
        if ((st = check(db, wb)) || (st = fromWetBulb(s, wb))) return st;
        if (wb > db + kSlack) return psyNoSolution;
        s.t = db;
        s.wb = std::min(wb, db);
        if (const TWetLine l = WetLine(s.wb, s.p); l.ok)
            s.w = HumidityOnLine(l, db);
        else
            return psyAboveBoiling;
        return s.w >= -1e-12 ? psyOk : psyNoSolution;
    case pmDbH:
        s.t = db;
        s.w = (h - 1.006 * db) / (2501.0 + 1.86 * db);
        return check(db, h);
    case pmDbW:
        s.t = db;
        s.w = w;
        return check(db, w);
    case pmDbRh:
        s.t = db;
        return (st = check(db, rh)) ? st : humidityFromRh(s, rh);
    case pmDbDew:
        s.t = db;
        return (st = check(db, dew)) ? st : humidityFromDew(s, dew);
    case pmDbPv:
        s.t = db;
        return (st = check(db, pv)) ? st : humidityFromVapour(s, pv);
    case pmDbRho:
        s.t = db;
        return (st = check(db, rho)) ? st : humidityFromDensity(s, rho);
    case pmWbH:
        return (st = check(wb, h)) || (st = fromWetBulb(s, wb)) ? st : dryBulbFromWbH(s, h);
    case pmWbW:
        s.w = w;
        return (st = check(wb, w)) || (st = fromWetBulb(s, wb)) ? st : dryBulbFromWbW(s);
    case pmWbRh:
        return (st = check(wb, rh)) || (st = fromWetBulb(s, wb)) ? st : fromWbRh(s, rh);
    case pmWbDew:
        return (st = check(wb, dew)) || (st = fromWetBulb(s, wb)) || (st = humidityFromDew(s, dew))
                   ? st
                   : dryBulbFromWbW(s);
    case pmWbPv:
        return (st = check(wb, pv)) || (st = fromWetBulb(s, wb)) || (st = humidityFromVapour(s, pv))
                   ? st
                   : dryBulbFromWbW(s);
    case pmWbPs:
        if ((st = check(wb, ps)) || (st = fromWetBulb(s, wb)) || (st = temperatureFromPs(s, ps))) return st;
        return solvePair(s, TPsyState{s.p, s.t, wb}, pmDbWb);
    case pmWbRho:
        return (st = check(wb, rho)) || (st = fromWetBulb(s, wb)) ? st : fromWbDensity(s, rho);
    case pmHW:
        s.w = w;
        s.t = DryBulbOf(h, w);
        return check(h, w);
    case pmHRh:
        return (st = check(h, rh)) ? st : fromHRh(s, h, rh);
    case pmHDew:
        if ((st = check(h, dew)) || (st = humidityFromDew(s, dew))) return st;
        s.t = DryBulbOf(h, s.w);
        return psyOk;
    case pmHPv:
        if ((st = check(h, pv)) || (st = humidityFromVapour(s, pv))) return st;
        s.t = DryBulbOf(h, s.w);
        return psyOk;
    case pmHPs:
        if ((st = check(h, ps)) || (st = temperatureFromPs(s, ps))) return st;
        s.w = (h - 1.006 * s.t) / (2501.0 + 1.86 * s.t);
        return psyOk;
    case pmWRh:
        s.w = w;
        return (st = check(w, rh)) ? st : temperatureFromRh(s, VapourOfHumidity(w, s.p), rh);
    case pmWPs:
        s.w = w;
        return (st = check(w, ps)) ? st : temperatureFromPs(s, ps);
    case pmRhDew:
        if ((st = check(rh, dew)) || (st = humidityFromDew(s, dew))) return st;
        return temperatureFromRh(s, VapourOfHumidity(s.w, s.p), rh);
    case pmRhPv:
        if ((st = check(rh, pv)) || (st = humidityFromVapour(s, pv))) return st;
        return temperatureFromRh(s, pv, rh);
    case pmRhPs:
        return (st = check(rh, ps)) || (st = temperatureFromPs(s, ps)) ? st : humidityFromRh(s, rh);
    case pmDewPs:
        return (st = check(dew, ps)) || (st = temperatureFromPs(s, ps)) ? st : humidityFromDew(s, dew);
    case pmPvPs:
        return (st = check(pv, ps)) || (st = temperatureFromPs(s, ps)) ? st : humidityFromVapour(s, pv);
    default:
        return psyBadMode;
    }
}

double finiteOr(double v, double fallback)
{
    return std::isfinite(v) ? v : fallback;
}

/// A failed solve still hands back a state without NaN or infinity: the given pair as it was
/// given (so the validity check can name what is wrong with it) and dry air at the one
/// temperature the pair gave, or 0 °C, for the rest.
void fillFailed(TPsyState& out, const TPsyState& in, double p)
{
    const TPsyState given = in;
    double t = 0;
    for (double v : {in.DryBulb, in.WetBulb, in.DewPoint})
        if (std::isfinite(v) && v != 0) {
            t = std::clamp(v, -100.0, 200.0);
            break;
        }
    TPsyState s{};
    s.Pressure = p;
    s.DryBulb = s.WetBulb = s.DewPoint = t;
    s.Enthalpy = EnthalpyOf(t, 0);
    s.SatPressure = SaturationPressure(t);
    s.Extra2 = VolumeOf(t, 0, p);
    s.Density = 1 / s.Extra2;
    s.SpecificHeat = 1.006;
    s.Flow = finiteOr(given.Flow, 0);
    out = s;
}

using TField = double TPsyState::*;

/// The two fields of the in-state that a pair mode reads.
bool pairFields(std::int32_t mode, TField& a, TField& b)
{
    using S = TPsyState;
    struct TRow
    {
        std::int32_t mode;
        TField a, b;
    };
    static constexpr TRow kRows[] = {
        {pmDbWb, &S::DryBulb, &S::WetBulb},         {pmDbH, &S::DryBulb, &S::Enthalpy},
        {pmDbW, &S::DryBulb, &S::Humidity},         {pmDbRh, &S::DryBulb, &S::RelHumidity},
        {pmDbDew, &S::DryBulb, &S::DewPoint},       {pmDbPv, &S::DryBulb, &S::VapPressure},
        {pmDbRho, &S::DryBulb, &S::Density},        {pmWbH, &S::WetBulb, &S::Enthalpy},
        {pmWbW, &S::WetBulb, &S::Humidity},         {pmWbRh, &S::WetBulb, &S::RelHumidity},
        {pmWbDew, &S::WetBulb, &S::DewPoint},       {pmWbPv, &S::WetBulb, &S::VapPressure},
        {pmWbPs, &S::WetBulb, &S::SatPressure},     {pmWbRho, &S::WetBulb, &S::Density},
        {pmHW, &S::Enthalpy, &S::Humidity},         {pmHRh, &S::Enthalpy, &S::RelHumidity},
        {pmHDew, &S::Enthalpy, &S::DewPoint},       {pmHPv, &S::Enthalpy, &S::VapPressure},
        {pmHPs, &S::Enthalpy, &S::SatPressure},     {pmWRh, &S::Humidity, &S::RelHumidity},
        {pmWPs, &S::Humidity, &S::SatPressure},     {pmRhDew, &S::RelHumidity, &S::DewPoint},
        {pmRhPv, &S::RelHumidity, &S::VapPressure}, {pmRhPs, &S::RelHumidity, &S::SatPressure},
        {pmDewPs, &S::DewPoint, &S::SatPressure},   {pmPvPs, &S::VapPressure, &S::SatPressure},
    };
    for (const TRow& r : kRows)
        if (r.mode == mode) {
            a = r.a;
            b = r.b;
            return true;
        }
    return false;
}

void copyPair(TPsyState& out, const TPsyState& in, std::int32_t mode)
{
    TField a = nullptr, b = nullptr;
    if (!pairFields(mode, a, b)) return;
    out.*a = finiteOr(in.*a, out.*a);
    out.*b = finiteOr(in.*b, out.*b);
}

} // namespace

} // namespace psy

void AirState(TPsyState& out, const TPsyState& in, std::int32_t mode) noexcept
{
    using namespace psy;
    const TPsyState given = in; // out may be in
    TPair s;
    s.p = given.Pressure;
    std::int32_t st = std::isfinite(s.p) && s.p > 0 && s.p < 10000 ? psyOk : psyBadInput;
    if (st == psyOk) st = solvePair(s, given, mode);
    // The saturation curve steps at 0 °C (ice below, water at and above); a dry bulb that a
    // solve puts within round-off of 0 °C is taken as 0 °C, on the water side, so that the
    // state does not flip branch on the last bit.
    if (st == psyOk && std::fabs(s.t) < 1e-9) s.t = 0;
    if (st == psyOk) {
        TPsyState r{};
        r.Pressure = s.p;
        r.DryBulb = s.t;
        r.Humidity = s.w;
        r.WetBulb = s.wb;
        r.Flow = finiteOr(given.Flow, 0);
        st = Complete(r, s.wbKnown);
        if (st == psyOk) out = r;
    }
    if (st != psyOk) {
        const double p = std::isfinite(s.p) && s.p > 0 ? s.p : 101.325;
        fillFailed(out, given, p);
        copyPair(out, given, mode);
    }
    SetStatus(st);
}

void SetState(TPsyState& out, double pressure, double dryBulb, double second, std::int32_t mode) noexcept
{
    TPsyState in{};
    in.Pressure = pressure;
    in.DryBulb = dryBulb;
    in.Flow = out.Flow;
    switch (mode) {
    case 0:
        in.WetBulb = second;
        break;
    case 1:
        in.Enthalpy = second;
        break;
    case 2:
        in.Humidity = second;
        break;
    case 3:
        in.RelHumidity = second;
        break;
    default:
        mode = -1;
        break;
    }
    AirState(out, in, mode);
}

double WetBulb(double pressure, double dryBulb, double second, std::int32_t mode) noexcept
{
    TPsyState s{};
    SetState(s, pressure, dryBulb, second, mode);
    return s.WetBulb;
}
