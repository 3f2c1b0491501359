#include "files/WorldLocations.h"

#include "base/FileBytes.h"
#include "base/TextEncoding.h"
#include "core/ReadWarnings.h"

#include <bit>
#include <cstring>

namespace kv {

const TLocationField kLocationFields[11] = {
    {&TWorldLocation::Latitude, "Latitude", "°"},
    {&TWorldLocation::Longitude, "Longitude", "°"},
    {&TWorldLocation::TimeZone, "TimeZone", "h"},
    {&TWorldLocation::Altitude, "Altitude", "m"},
    {&TWorldLocation::CoolingDryBulb, "CoolingDryBulb", "°C"},
    {&TWorldLocation::CoolingWetBulb, "CoolingWetBulb", "°C"},
    {&TWorldLocation::HeatingDryBulb, "HeatingDryBulb", "°C"},
    {&TWorldLocation::WindSpeed, "WindSpeed", "m/s"},
    {&TWorldLocation::MaxDryBulb, "MaxDryBulb", "°C"},
    {&TWorldLocation::MinDryBulb, "MinDryBulb", "°C"},
    {&TWorldLocation::DailyRange, "DailyRange", "°C"},
};

namespace {

constexpr std::size_t kNameOffset = 8;
constexpr std::size_t kFloatsOffset = 40;

// The file is little-endian whatever the machine: values go through their bit patterns.
void putU32(std::string& out, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out[at + static_cast<std::size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

std::uint32_t getU32(std::string_view in, std::size_t at)
{
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(in[at + static_cast<std::size_t>(i)]);
    return v;
}

} // namespace

std::string EncodeLocation(const TWorldLocation& place)
{
    std::string out(kLocationRecordSize, '\0');
    putU32(out, 0, static_cast<std::uint32_t>(place.GroupCode));
    putU32(out, 4, static_cast<std::uint32_t>(place.RegionCode));
    std::string name = Utf8ToWindows1252(place.Name);
    if (name.size() > kLocationNameChars) name.resize(kLocationNameChars);
    out[kNameOffset] = static_cast<char>(name.size());
    std::memcpy(&out[kNameOffset + 1], name.data(), name.size());
    for (std::size_t i = 0; i < std::size(kLocationFields); ++i)
        putU32(out, kFloatsOffset + 4 * i, std::bit_cast<std::uint32_t>(place.*kLocationFields[i].Member));
    return out;
}

TWorldLocation DecodeLocation(std::string_view record, bool* nameCut)
{
    TWorldLocation place;
    place.GroupCode = static_cast<std::int32_t>(getU32(record, 0));
    place.RegionCode = static_cast<std::int32_t>(getU32(record, 4));
    std::size_t length = static_cast<unsigned char>(record[kNameOffset]);
    if (nameCut) *nameCut = length > kLocationNameChars;
    if (length > kLocationNameChars) length = kLocationNameChars;
    place.Name = Windows1252ToUtf8(record.substr(kNameOffset + 1, length));
    for (std::size_t i = 0; i < std::size(kLocationFields); ++i)
        place.*kLocationFields[i].Member = std::bit_cast<float>(getU32(record, kFloatsOffset + 4 * i));
    return place;
}

std::vector<TWorldLocation> ReadLocationFile(const std::string& path, TLocationFileReport& report,
                                             TReadWarnings* warnings)
{
    report = {};
    std::string bytes;
    std::string why;
    if (!ReadFileBytes(path, bytes, kMaxFileBytes, &why)) {
        report.Missing = true;
        if (warnings) warnings->AddText(path + " cannot be read (" + why + ")");
        return {};
    }
    const std::size_t count = bytes.size() / kLocationRecordSize;
    report.IgnoredBytes = bytes.size() % kLocationRecordSize;
    std::vector<TWorldLocation> places;
    places.reserve(count);
    const std::string_view all(bytes);
    for (std::size_t i = 0; i < count; ++i) {
        bool cut = false;
        places.push_back(DecodeLocation(all.substr(i * kLocationRecordSize, kLocationRecordSize), &cut));
        report.NamesCut += cut ? 1 : 0;
    }
    if (warnings && report.IgnoredBytes)
        warnings->AddText(path + ": " + std::to_string(report.IgnoredBytes) +
                          " bytes after the last whole record ignored");
    if (warnings && report.NamesCut)
        warnings->AddText(path + ": " + std::to_string(report.NamesCut) +
                          " place names longer than 31 characters cut at 31");
    return places;
}

bool WriteLocationFile(const std::string& path, const std::vector<TWorldLocation>& places)
{
    std::string bytes;
    bytes.reserve(places.size() * kLocationRecordSize);
    for (const TWorldLocation& place : places)
        bytes += EncodeLocation(place);
    return WriteFileAtomically(path, bytes);
}

std::string MissingDatabaseMessage(const std::string& database)
{
    return "The " + database +
           " Database has not been installed...\n"
           "Please install the World Locations database.";
}

std::vector<std::size_t> ListLocations(const std::vector<TWorldLocation>& places, int code, bool allDatabase)
{
    std::vector<std::size_t> list;
    for (std::size_t i = 0; i < places.size(); ++i) {
        const std::int32_t own = allDatabase ? places[i].GroupCode : places[i].RegionCode;
        if (code == 0 || own == code) list.push_back(i);
    }
    return list;
}

} // namespace kv
