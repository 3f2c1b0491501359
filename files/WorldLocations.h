#pragma once
// The world locations database: design climate data of places around the
// world. Each database is one ".wdb" file in the shared data folder, a run of
// fixed 84-byte little-endian records without header: group code, region
// code (int32), the place name (a length byte and 31 bytes of Windows-1252),
// then eleven float32 values. The region index "Regions.idx" names the
// databases, their regions and the groups (RegionIndex.h).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class TReadWarnings;

namespace kv {

inline constexpr std::size_t kLocationRecordSize = 84;
/// Longest place name a record holds, characters (one byte each in Windows-1252).
inline constexpr std::size_t kLocationNameChars = 31;
/// The database that holds every place; also the region that selects every place.
inline constexpr const char* kAllLocations = "+All";
inline constexpr const char* kLocationFileExtension = ".wdb";

/// One place of a database. Values are as stored; a value the source lacks (wind speed in
/// the shipped data) is NaN, which every reader shows as missing and never computes with.
struct TWorldLocation
{
    std::int32_t GroupCode = 0;  ///< the database's code in the "+All" section of the index
    std::int32_t RegionCode = 0; ///< the region's code in its database's section; 0 = none
    std::string Name;            ///< UTF-8, at most 31 characters
    float Latitude = 0;          ///< degrees, north positive
    float Longitude = 0;         ///< degrees, east positive
    float TimeZone = 0;          ///< hours from UTC, east positive (standard time)
    float Altitude = 0;          ///< m
    float CoolingDryBulb = 0;    ///< cooling design dry bulb, °C
    float CoolingWetBulb = 0;    ///< coincident wet bulb, °C
    float HeatingDryBulb = 0;    ///< heating design dry bulb, °C
    float WindSpeed = 0;         ///< m/s
    float MaxDryBulb = 0;        ///< maximum dry bulb, °C
    float MinDryBulb = 0;        ///< minimum dry bulb, °C
    float DailyRange = 0;        ///< daily dry-bulb range, °C
};

/// The eleven float fields in record order, with their names (the JSON keys of the
/// command-line tool) and units.
struct TLocationField
{
    float TWorldLocation::*Member;
    const char* Name;
    const char* Unit;
};
extern const TLocationField kLocationFields[11];

/// The 84 bytes of a record; a longer name is cut at 31 characters, a character outside
/// Windows-1252 becomes "?"; unused name bytes are zeros.
std::string EncodeLocation(const TWorldLocation& place);
/// A record from its 84 bytes (`record` must hold them). A length byte above 31 is read as
/// 31 and `nameCut` (when given) set; other values are taken as they are.
TWorldLocation DecodeLocation(std::string_view record, bool* nameCut = nullptr);

/// What reading a ".wdb" file found besides its records.
struct TLocationFileReport
{
    bool Missing = false;         ///< the file is not there or cannot be read
    std::size_t IgnoredBytes = 0; ///< bytes after the last whole record
    std::size_t NamesCut = 0;     ///< records whose length byte said more than 31
};

/// Reads every whole record of the file. Anything unusual is described in `report` and,
/// when given, in `warnings` (in words naming the file).
std::vector<TWorldLocation> ReadLocationFile(const std::string& path, TLocationFileReport& report,
                                             TReadWarnings* warnings = nullptr);

/// Writes the records as a ".wdb" file (replacing it whole); false when it cannot be written.
bool WriteLocationFile(const std::string& path, const std::vector<TWorldLocation>& places);

/// The message when a database's file is not there: "The <name> Database has not been
/// installed..." and, on a new line, the request to install it.
std::string MissingDatabaseMessage(const std::string& database);

/// The numbers (0-based) of the records to list for a code: every record when `code` is 0,
/// else those whose group code (in the "+All" database) or region code (in any other)
/// matches.
std::vector<std::size_t> ListLocations(const std::vector<TWorldLocation>& places, int code, bool allDatabase);

} // namespace kv
