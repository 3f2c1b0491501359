#include "files/LocationText.h"

#include "base/NumText.h"
#include "files/WorldLocations.h"

#include <cmath>

namespace kv {

namespace {

/// The absolute value with `decimals` digits and the letter of its side, or "n/a".
std::string signedText(double value, int decimals, const char* positive, const char* negative)
{
    if (!std::isfinite(value)) return kMissingValue;
    // "north or 0": a negative zero lies on the positive side too.
    return FormatFixed(std::fabs(value), decimals) + (value >= 0 ? positive : negative);
}

} // namespace

std::string LatitudeText(double degrees)
{
    return signedText(degrees, 2, "N", "S");
}

std::string LongitudeText(double degrees)
{
    return signedText(degrees, 2, "E", "W");
}

std::string TimeZoneText(double hours)
{
    return signedText(hours, 0, "E", "W");
}

std::string ValueText(double value, int decimals, const char* unit)
{
    if (!std::isfinite(value)) return kMissingValue;
    return FormatFixed(value, decimals) + " " + unit;
}

std::vector<TLocationRow> LocationRows(const TWorldLocation& p)
{
    // Dry bulb and wet bulb share one unit when both are there ("33.0/22.1 °C").
    const bool bothCooling = std::isfinite(p.CoolingDryBulb) && std::isfinite(p.CoolingWetBulb);
    const std::string cooling =
        bothCooling ? FormatFixed(p.CoolingDryBulb, 1) + "/" + ValueText(p.CoolingWetBulb, 1, "°C")
        : !std::isfinite(p.CoolingDryBulb) && !std::isfinite(p.CoolingWetBulb)
            ? std::string(kMissingValue)
            : ValueText(p.CoolingDryBulb, 1, "°C") + "/" + ValueText(p.CoolingWetBulb, 1, "°C");
    return {
        {"Latitude", LatitudeText(p.Latitude)},
        {"Longitude", LongitudeText(p.Longitude)},
        {"TimeZone", TimeZoneText(p.TimeZone)},
        {"Altitude", ValueText(p.Altitude, 0, "m")},
        {"Cooling", cooling},
        {"Heating", ValueText(p.HeatingDryBulb, 1, "°C")},
        {"Wind Speed", ValueText(p.WindSpeed, 1, "m/s")},
        {"Max DryBulb", ValueText(p.MaxDryBulb, 1, "°C")},
        {"Min DryBulb", ValueText(p.MinDryBulb, 1, "°C")},
        {"DB Range", ValueText(p.DailyRange, 1, "°C")},
    };
}

} // namespace kv
