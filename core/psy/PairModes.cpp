// The pair modes: which two fields of a state fix it, and the reduction of each pair to a dry
// bulb and humidity ratio from which every other property follows.
#include "core/psy/PairSolvers.h"

#include <algorithm>
#include <cmath>

namespace psy {

namespace {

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

/// Pairs with the dry bulb.
std::int32_t solveDryBulbPair(TPair& s, const TPsyState& in, std::int32_t mode)
{
    s.t = in.DryBulb;
    switch (mode) {
    case pmDbWb: {
        if (const std::int32_t st = fromWetBulb(s, in.WetBulb); st != psyOk) return st;
        if (s.wb > s.t + kSlack) return psyNoSolution;
        s.wb = std::min(s.wb, s.t);
        const TWetLine l = WetLine(s.wb, s.p);
        if (!l.ok) return psyAboveBoiling;
        s.w = HumidityOnLine(l, s.t);
        return s.w >= -1e-12 ? psyOk : psyNoSolution;
    }
    case pmDbH:
        s.w = (in.Enthalpy - 1.006 * s.t) / (2501.0 + 1.86 * s.t);
        return psyOk;
    case pmDbW:
        s.w = in.Humidity;
        return psyOk;
    case pmDbRh:
        return humidityFromRh(s, in.RelHumidity);
    case pmDbDew:
        return humidityFromDew(s, in.DewPoint);
    case pmDbPv:
        return humidityFromVapour(s, in.VapPressure);
    case pmDbRho:
        return humidityFromDensity(s, in.Density);
    default:
        return psyBadMode;
    }
}

/// Pairs with the wet bulb (and not the dry bulb).
std::int32_t solveWetBulbPair(TPair& s, const TPsyState& in, std::int32_t mode)
{
    if (const std::int32_t st = fromWetBulb(s, in.WetBulb); st != psyOk) return st;
    std::int32_t st = psyOk;
    switch (mode) {
    case pmWbH:
        return dryBulbFromWbH(s, in.Enthalpy);
    case pmWbW:
        s.w = in.Humidity;
        return dryBulbFromWbW(s);
    case pmWbRh:
        return fromWbRh(s, in.RelHumidity);
    case pmWbDew:
        return (st = humidityFromDew(s, in.DewPoint)) ? st : dryBulbFromWbW(s);
    case pmWbPv:
        return (st = humidityFromVapour(s, in.VapPressure)) ? st : dryBulbFromWbW(s);
    case pmWbPs: {
        if ((st = temperatureFromPs(s, in.SatPressure))) return st;
        TPsyState dbWb{};
        dbWb.DryBulb = s.t;
        dbWb.WetBulb = in.WetBulb;
        return solveDryBulbPair(s, dbWb, pmDbWb);
    }
    case pmWbRho:
        return fromWbDensity(s, in.Density);
    default:
        return psyBadMode;
    }
}

/// Pairs of enthalpy, humidity ratio, relative humidity, dew point, vapour and saturation
/// pressure.
std::int32_t solveOtherPair(TPair& s, const TPsyState& in, std::int32_t mode)
{
    const double h = in.Enthalpy, rh = in.RelHumidity, ps = in.SatPressure;
    std::int32_t st = psyOk;
    switch (mode) {
    case pmHW:
        s.w = in.Humidity;
        s.t = DryBulbOf(h, s.w);
        return psyOk;
    case pmHRh:
        return fromHRh(s, h, rh);
    case pmHDew:
        st = humidityFromDew(s, in.DewPoint);
        s.t = DryBulbOf(h, s.w);
        return st;
    case pmHPv:
        st = humidityFromVapour(s, in.VapPressure);
        s.t = DryBulbOf(h, s.w);
        return st;
    case pmHPs:
        st = temperatureFromPs(s, ps);
        s.w = (h - 1.006 * s.t) / (2501.0 + 1.86 * s.t);
        return st;
    case pmWRh:
        s.w = in.Humidity;
        return temperatureFromRh(s, VapourOfHumidity(s.w, s.p), rh);
    case pmWPs:
        s.w = in.Humidity;
        return temperatureFromPs(s, ps);
    case pmRhDew:
        return (st = humidityFromDew(s, in.DewPoint)) ? st
                                                      : temperatureFromRh(s, VapourOfHumidity(s.w, s.p), rh);
    case pmRhPv:
        return (st = humidityFromVapour(s, in.VapPressure)) ? st : temperatureFromRh(s, in.VapPressure, rh);
    case pmRhPs:
        return (st = temperatureFromPs(s, ps)) ? st : humidityFromRh(s, rh);
    case pmDewPs:
        return (st = temperatureFromPs(s, ps)) ? st : humidityFromDew(s, in.DewPoint);
    case pmPvPs:
        return (st = temperatureFromPs(s, ps)) ? st : humidityFromVapour(s, in.VapPressure);
    default:
        return psyBadMode;
    }
}

/// Reduces the pair of `in` named by mode to a dry bulb and humidity ratio.
std::int32_t solvePair(TPair& s, const TPsyState& in, std::int32_t mode)
{
    TField a = nullptr, b = nullptr;
    if (!pairFields(mode, a, b)) return psyBadMode;
    if (!std::isfinite(in.*a) || !std::isfinite(in.*b)) return psyBadInput;
    if (a == &TPsyState::DryBulb) return solveDryBulbPair(s, in, mode);
    if (a == &TPsyState::WetBulb) return solveWetBulbPair(s, in, mode);
    return solveOtherPair(s, in, mode);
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
    // A temperature outside the library's range is not taken for the dry bulb: the validity
    // check would blame the dry bulb for a dew point far below absolute zero.
    double t = 0;
    for (double v : {in.DryBulb, in.WetBulb, in.DewPoint})
        if (std::isfinite(v) && v != 0 && v > -100 && v <= 200) {
            t = v;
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

void copyPair(TPsyState& out, const TPsyState& in, std::int32_t mode)
{
    TField a = nullptr, b = nullptr;
    if (!pairFields(mode, a, b)) return;
    out.*a = finiteOr(in.*a, out.*a);
    out.*b = finiteOr(in.*b, out.*b);
}

} // namespace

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
    // A given wet bulb below 0 °C is an ice bulb (eq. 35). Where the same air also has a water
    // bulb, the state reports that one, by the rule a computed wet bulb follows (HasWaterBulb):
    // 8 °C with an ice bulb of -0.2 °C is the air whose wet bulb is +0.354 °C, whichever pair
    // it was given by.
    if (st == psyOk && s.wbKnown && s.wb < 0 && HasWaterBulb(s.t, s.w, s.p)) s.wbKnown = false;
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

} // namespace psy
