// Air text, the validity check of moist-air states and the saturation helpers.
#include "core/MoistAir.h"

#include "base/KvError.h"
#include "base/NumText.h"
#include "base/PrintfFormat.h"
#include "core/Units.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kMinDryBulb = -60.0;
constexpr double kMaxParsedDryBulb = 99.0;
constexpr double kMaxTypedDryBulb = 150.0;

bool splitAtSlash(std::string_view text, std::string_view& before, std::string_view& after)
{
    const auto slash = text.find('/');
    if (slash == std::string_view::npos) return false;
    before = text.substr(0, slash);
    after = text.substr(slash + 1);
    return true;
}

/// Dry bulb and wet bulb of an air text, the dry bulb limited to maxDryBulb, the wet bulb to
/// the dry bulb and to at least the wet bulb at 1 % relative humidity; hasWetBulb tells
/// whether the text gave one.
TAirTemps readTemps(std::string_view text, double pressure, double maxDryBulb, bool& hasWetBulb)
{
    TAirTemps r;
    std::string_view before, after;
    hasWetBulb = splitAtSlash(text, before, after);
    if (!hasWetBulb) {
        r.DryBulb = std::clamp(kv::TextToFloat(text), kMinDryBulb, maxDryBulb);
        return r;
    }
    r.DryBulb = std::clamp(kv::TextToFloat(before), kMinDryBulb, maxDryBulb);
    r.WetBulb = std::min(kv::TextToFloat(after), r.DryBulb);
    r.WetBulb = std::max(r.WetBulb, psy::WetBulb(pressure, r.DryBulb, 0.01, 3));
    return r;
}

/// One number with a printf-style pattern. Air text holds numbers only, so a pattern without
/// exactly one "f" or "g" conversion is refused rather than shown half-filled.
std::string formatWith(double value, std::string_view pattern)
{
    int numbers = 0;
    bool valid = true;
    for (std::size_t i = 0; valid && i < pattern.size();) {
        if (pattern[i] != '%') {
            ++i;
        } else if (i + 1 < pattern.size() && pattern[i + 1] == '%') {
            i += 2; // "%%" is a literal
        } else {
            const char letter = kv::ReadPrintfSpec(pattern, i).letter;
            valid = (letter == 'f' || letter == 'g') && ++numbers == 1;
        }
    }
    if (!valid || numbers != 1) throw EKvError("Invalid format pattern '" + std::string(pattern) + "'");
    return kv::FormatNumber(pattern, value);
}

} // namespace

namespace kv {

TPsyState ParseAirState(std::string_view text, double rhDefault, double pressure)
{
    bool hasWetBulb = false;
    TAirTemps t = readTemps(text, pressure, kMaxParsedDryBulb, hasWetBulb);
    if (!hasWetBulb) t.WetBulb = psy::WetBulb(pressure, t.DryBulb, rhDefault, 3);
    TPsyState s{};
    psy::SetState(s, pressure, t.DryBulb, t.WetBulb, 0);
    return s;
}

TAirTemps ParseAirText(std::string_view text, double pressure, bool saturated)
{
    bool hasWetBulb = false;
    TAirTemps t = readTemps(text, pressure, kMaxTypedDryBulb, hasWetBulb);
    if (saturated) t.WetBulb = t.DryBulb;
    if (!hasWetBulb) {
        if (!saturated) t.WetBulb = psy::WetBulb(pressure, t.DryBulb, 0.5, 3);
        return t;
    }
    TPsyState s{};
    psy::SetState(s, pressure, t.DryBulb, t.WetBulb, 0);
    if (AirStateError(s).empty()) return t;
    psy::ResetReferenceState();
    t.WetBulb = psy::WetBulb(pressure, t.DryBulb, 0.5, 3);
    psy::SetState(s, pressure, t.DryBulb, t.WetBulb, 0);
    const std::string message = AirStateError(s);
    if (!message.empty()) throw EKvError(message);
    return t;
}

std::string AirStateError(const TPsyState& s)
{
    if (s.DryBulb > 99) return "Dry bulb too high...";
    if (s.WetBulb > 99) return "Wet bulb too high...";
    if (s.DryBulb < -60) return "Dry bulb too low...";
    if (s.WetBulb < -60) return "Wet bulb too low...";
    if (s.WetBulb - s.DryBulb > 0.1) return "Wet Bulb > Dry Bulb °C...";
    if (s.RelHumidity < -0.01) return "Low Relative Humidity...";
    if (s.RelHumidity > 1.01) return "High Relative Humidity...";
    if (s.Humidity < -1e-5) return "Absolute Humidity < 0 g/kg...";
    if (psy::PsyStatus() != 0) return "Bad data...";
    return {};
}

std::string AirText(const TPsyState& state, std::string_view pattern)
{
    return formatWith(state.DryBulb, pattern) + "/" + formatWith(state.WetBulb, pattern);
}

std::string ExactTemperatureText(double t, int minDecimals)
{
    const int least = std::clamp(minDecimals, 0, 20);
    if (!std::isfinite(t)) return kv::FormatFixed(t, least);
    // A double has at most 17 significant digits; below 1 the leading zeros come on top.
    const int most =
        std::max(least, 17 + std::max(0, -static_cast<int>(std::floor(std::log10(std::fabs(t) + 1e-300)))));
    std::string text;
    for (int decimals = least; decimals <= most; ++decimals) {
        text = kv::FormatFixed(t, decimals);
        double back = 0;
        if (kv::ParseDouble(text, back) && back == t) break;
    }
    return text;
}

std::string ExactAirText(const TPsyState& state, int minDecimals)
{
    return ExactTemperatureText(state.DryBulb, minDecimals) + "/" +
           ExactTemperatureText(state.WetBulb, minDecimals);
}

TAirTemps SplitAirText(std::string_view text)
{
    std::string_view before, after;
    if (splitAtSlash(text, before, after)) return {kv::TextToFloat(before), kv::TextToFloat(after)};
    const double v = kv::TextToFloat(text);
    return {v, v / 2};
}

std::string AirTextFromValue(std::string_view value, double rhDefault, double pressure)
{
    TPsyState s{};
    if (value.find('/') != std::string_view::npos)
        s = ParseAirState(value, rhDefault, pressure);
    else
        psy::SetState(s, pressure, kv::TextToFloat(value), rhDefault, 3);
    return AirText(s, "%0.1f");
}

double SaturationPressure(double t)
{
    return psy::SaturationPressure(t);
}

double SaturationHumidityRatio(double t, double pressure)
{
    return psy::SaturationHumidityRatio(t, pressure);
}

double SafeRatio(double fallback, double b, double c)
{
    if (b == 0) return c >= 0 ? std::fabs(fallback) : -std::fabs(fallback);
    return c / b;
}

} // namespace kv
