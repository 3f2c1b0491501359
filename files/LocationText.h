#pragma once
// The texts of a world location as the location selector and the command-line
// tool show them. A value that is not a finite number (a field the source
// lacks, or a damaged record) is shown as "n/a".
#include <string>
#include <vector>

namespace kv {

struct TWorldLocation;

/// The text of a missing value.
inline constexpr const char* kMissingValue = "n/a";

/// "33.97S": two decimals of the absolute value, "N" for north or 0, else "S".
std::string LatitudeText(double degrees);
/// "18.60E": two decimals of the absolute value, "E" for east or 0, else "W".
std::string LongitudeText(double degrees);
/// "2E": the hours from UTC without decimals, "E" for east or 0, else "W".
std::string TimeZoneText(double hours);
/// The number with `decimals` digits and the unit after a blank ("216 m"), or "n/a".
std::string ValueText(double value, int decimals, const char* unit);

/// One line of the place's table: a caption and its value.
struct TLocationRow
{
    const char* Caption;
    std::string Value;
};

/// The ten rows of the selector's table: latitude, longitude, time zone, altitude, cooling
/// (dry bulb / wet bulb), heating, wind speed, maximum and minimum dry bulb, daily range.
std::vector<TLocationRow> LocationRows(const TWorldLocation& place);

} // namespace kv
