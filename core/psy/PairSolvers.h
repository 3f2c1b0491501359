#pragma once
// Building blocks of the pair solver: each turns given properties into the dry bulb and
// humidity ratio of a state. A return value other than psyOk is the library status.
#include "core/psy/PsyInternal.h"

namespace psy {

/// Round-off slack on a bound (wet bulb at the dry bulb, relative humidity at 1).
constexpr double kSlack = 1e-9;

/// What a pair fixes: pressure (kPa), dry bulb (°C), humidity ratio (kg/kg) and, when the
/// pair gave it, the wet bulb (°C).
struct TPair
{
    double p = 0;
    double t = 0;
    double w = 0;
    double wb = 0;
    bool wbKnown = false;
};

/// Humidity ratio of a vapour pressure pv (kPa).
std::int32_t humidityFromVapour(TPair& s, double pv);
/// Humidity ratio of a dew point (°C): enhanced saturation there.
std::int32_t humidityFromDew(TPair& s, double dew);
/// Dry bulb (°C) of a saturation pressure (kPa).
std::int32_t temperatureFromPs(TPair& s, double ps);
/// Humidity ratio of a relative humidity (fraction) at the dry bulb s.t.
std::int32_t humidityFromRh(TPair& s, double rh);
/// Dry bulb at which vapour pressure pv (kPa) is the fraction rh of saturation.
std::int32_t temperatureFromRh(TPair& s, double pv, double rh);
/// Humidity ratio of a moist-air density (kg/m³) at the dry bulb s.t.
std::int32_t humidityFromDensity(TPair& s, double rho);
/// Takes a given wet bulb (°C).
std::int32_t fromWetBulb(TPair& s, double wb);
/// Dry bulb of the wet bulb s.wb and humidity ratio s.w.
std::int32_t dryBulbFromWbW(TPair& s);
/// Dry bulb and humidity ratio of the wet bulb s.wb and an enthalpy (kJ/kg).
std::int32_t dryBulbFromWbH(TPair& s, double h);
/// Dry bulb and humidity ratio of the wet bulb s.wb and a relative humidity.
std::int32_t fromWbRh(TPair& s, double rh);
/// Dry bulb and humidity ratio of the wet bulb s.wb and a density (kg/m³).
std::int32_t fromWbDensity(TPair& s, double rho);
/// Dry bulb and humidity ratio of an enthalpy (kJ/kg) and a relative humidity.
std::int32_t fromHRh(TPair& s, double h, double rh);

} // namespace psy
