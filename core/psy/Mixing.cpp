// Adiabatic mixing of air streams.
#include "core/psy/PsyInternal.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace psy {

namespace {

/// Enthalpy of condensed water at t, kJ/kg: liquid at and above 0 °C, ice below
/// (ASHRAE Handbook—Fundamentals 2017 ch. 1 eqs. 34 and 36 use the same forms).
double condensateEnthalpy(double t)
{
    return t >= 0 ? 4.186 * t : -333.4 + 2.1 * t;
}

/// Mixing cold saturated air with warm humid air can leave more water than the mixture can
/// hold (fog). The physically right result is saturated air at the temperature where the
/// energy and water of the streams balance, with the surplus carried as liquid (or ice below
/// 0 °C). Returns the condensed water per kg dry air, or a negative value on failure.
double settleFog(TPsyState& s, double h, double w)
{
    const double p = s.Pressure;
    auto g = [&](double t) {
        const double ws = std::min(SaturationHumidityRatio(t, p), w);
        return EnthalpyOf(t, ws) + (w - ws) * condensateEnthalpy(t) - h;
    };
    // Between the naive mixed temperature (too cold: the latent heat of the fog is missing)
    // and the dew point of all the water (where no fog is left).
    const double lo = DryBulbOf(h, w);
    const double hi = DewPointOfVapour(VapourOfHumidity(w, p), p);
    double t = 0;
    if (!Brent(g, lo, std::max(hi, lo), kTolT, t)) return -1.0;
    const double ws = std::min(SaturationHumidityRatio(t, p), w);
    s.DryBulb = t;
    s.Humidity = std::max(ws, 0.0);
    return w - s.Humidity;
}

void fillFailed(TPsyState& out, const TPsyState* states, std::int32_t lastIndex, std::int32_t status)
{
    TPsyState s{};
    if (states && lastIndex >= 0) s = states[0];
    double v[15];
    std::memcpy(v, &s, sizeof v);
    for (double& x : v)
        if (!std::isfinite(x)) x = 0;
    std::memcpy(&s, v, sizeof v);
    s.Flow = 0;
    out = s;
    SetStatus(status);
}

} // namespace

// The streams are weighted by their dry-air mass flows: enthalpy and humidity ratio, both per
// kg dry air, are conserved in adiabatic mixing (ASHRAE Handbook—Fundamentals 2017 ch. 1
// eqs. 46-48). The mixture's pressure is the flow-weighted mean of the streams' pressures
// (all equal in practice).
void MixFlows(TPsyState& out, const TPsyState* states, std::int32_t lastIndex) noexcept
{
    using namespace psy;
    if (!states || lastIndex < 0) return fillFailed(out, states, lastIndex, psyBadInput);
    double flow = 0, fh = 0, fw = 0, fp = 0;
    for (std::int32_t i = 0; i <= lastIndex; ++i) {
        const TPsyState& s = states[i];
        if (!std::isfinite(s.Flow) || !std::isfinite(s.Enthalpy) || !std::isfinite(s.Humidity) ||
            !std::isfinite(s.Pressure) || s.Pressure <= 0)
            return fillFailed(out, states, lastIndex, psyBadInput);
        if (s.Flow < 0) return fillFailed(out, states, lastIndex, psyNoSolution);
        flow += s.Flow;
        fh += s.Flow * s.Enthalpy;
        fw += s.Flow * s.Humidity;
        fp += s.Flow * s.Pressure;
    }
    if (!(flow > 0) || !std::isfinite(flow)) return fillFailed(out, states, lastIndex, psyNoSolution);
    const double h = fh / flow, w = fw / flow;
    TPsyState r{};
    r.Pressure = fp / flow;
    r.Humidity = w;
    r.DryBulb = DryBulbOf(h, w);
    double fog = 0;
    if (w > 0 && r.DryBulb < 200 && SaturationHumidityRatio(r.DryBulb, r.Pressure) >= 0 &&
        w > SaturationHumidityRatio(r.DryBulb, r.Pressure)) {
        fog = settleFog(r, h, w);
        if (fog < 0) return fillFailed(out, states, lastIndex, psyNoConvergence);
    }
    const std::int32_t st = Complete(r, false);
    if (st != psyOk) return fillFailed(out, states, lastIndex, st);
    r.Extra1 = fog;
    r.Flow = flow;
    out = r;
    SetStatus(psyOk);
}

} // namespace psy
