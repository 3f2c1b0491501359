#pragma once
// Moist-air helpers: air text ("32/21": dry bulb / wet bulb, °C) to a full state and back,
// the validity check of a state, saturation, and small numeric helpers of the psychrometric
// tools. Temperatures °C, pressures kPa. Numbers in air text always use ".".
#include "core/psy/Psychro.h"

#include <string>
#include <string_view>

/// A dry bulb and wet bulb pair, °C.
struct TAirTemps
{
    double DryBulb = 0;
    double WetBulb = 0;
};

namespace kv {

/// The state of an air text at pressure (kPa). With a slash: dry bulb limited to -60..99,
/// wet bulb limited to the dry bulb and raised to at least the wet bulb at 1 % relative
/// humidity. Without: the wet bulb at rhDefault (fraction). Throws EConvertError for a text
/// that is not a number. The state may be unsound: check it with AirStateError.
TPsyState ParseAirState(std::string_view text, double rhDefault, double pressure);

/// Dry bulb and wet bulb of an air text the user typed, dry bulb limited to -60..150. A given
/// pair that is not sound falls back to 50 % relative humidity; throws EKvError with the
/// validity message when that fails too, EConvertError for a text that is not a number.
TAirTemps ParseAirText(std::string_view text, double pressure, bool saturated);

/// Why a state is not physically sound ("Dry bulb too high..." ...), or empty when it is.
/// Reads PsyStatus() of the last library call.
std::string AirStateError(const TPsyState& state);

/// Dry bulb and wet bulb each formatted with a printf-style pattern ("%0.1f", "%0.2f",
/// "%.3f", "%g") and joined by "/". Locale-free.
std::string AirText(const TPsyState& state, std::string_view pattern);

/// A temperature (°C) in fixed notation with at least minDecimals decimals and as many more as
/// it takes for the text to read back the very same number ("21.00", "4.123456789012345").
/// Locale-free.
std::string ExactTemperatureText(double t, int minDecimals);

/// Air text that reads back to the same state: dry bulb and wet bulb each written by
/// ExactTemperatureText and joined by "/". The form stays "db/wb", so every reader of air text
/// reads it; a state whose temperatures need no more than minDecimals decimals is written as
/// before ("32.00/21.00").
std::string ExactAirText(const TPsyState& state, int minDecimals);

/// The numbers before and after the slash; without a slash the number and half of it.
TAirTemps SplitAirText(std::string_view text);

/// "%0.1f/%0.1f" of dry bulb and wet bulb: a value with a slash is parsed by ParseAirState,
/// any other value is a dry bulb at rhDefault relative humidity.
std::string AirTextFromValue(std::string_view value, double rhDefault, double pressure);

/// Saturation pressure (kPa) of water (t >= 0 °C, IAPWS-IF97) or ice (t < 0 °C,
/// Hyland–Wexler); 22064 kPa above the critical temperature 373.946 °C.
double SaturationPressure(double t);

/// Saturated humidity ratio (kg/kg) at t (°C) and pressure (kPa), with the same enhancement
/// factor as every state of the psychrometric library; -1 where saturation at t exceeds the
/// pressure (no saturated state exists).
double SaturationHumidityRatio(double t, double pressure);

/// True when b lies between a and c, either order, ends included.
inline bool Between(double a, double b, double c)
{
    return (a <= b && b <= c) || (c <= b && b <= a);
}

/// a + (b - a) f.
inline double Lerp(double f, double a, double b)
{
    return a + (b - a) * f;
}

/// (x - a) / (b - a).
inline double InverseLerp(double x, double a, double b)
{
    return (x - a) / (b - a);
}

/// c / b, or when b is exactly 0 the fallback with the sign of c (c >= 0 counts as positive).
double SafeRatio(double fallback, double b, double c);

/// offset + factor x: a unit conversion applied.
inline double Apply(double offset, double factor, double x)
{
    return offset + factor * x;
}

/// (y - offset) / factor: a unit conversion undone.
inline double Unapply(double offset, double factor, double y)
{
    return (y - offset) / factor;
}

/// x / 1000.
inline double Milli(double x)
{
    return x * 0.001;
}

} // namespace kv
