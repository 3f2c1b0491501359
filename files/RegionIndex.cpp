#include "files/RegionIndex.h"

#include "base/NumText.h"
#include "base/TextEncoding.h"
#include "core/ReadWarnings.h"
#include "files/WorldLocations.h"

#include <algorithm>
#include <limits>

namespace kv {

namespace {

void sortNames(std::vector<std::string>& names)
{
    std::stable_sort(names.begin(), names.end(),
                     [](const std::string& a, const std::string& b) { return UpperCase(a) < UpperCase(b); });
}

/// The keys of a section; lines without "=" (no key) are left out.
std::vector<std::string> keysOf(const TMemIniFile& ini, const std::string& section)
{
    std::vector<std::string> keys;
    ini.ReadSection(section, keys);
    std::erase_if(keys, [](const std::string& k) { return k.empty(); });
    return keys;
}

/// The value as a code; false when it is not a whole number of int range.
bool parseCode(const std::string& text, int& code)
{
    long long v = 0;
    if (!ParseInt(text, v) || v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        return false;
    code = static_cast<int>(v);
    return true;
}

} // namespace

TRegionIndex::TRegionIndex(const std::string& path) : m_ini(std::make_unique<TMemIniFile>(path)) {}

TRegionIndex::~TRegionIndex() = default;

std::vector<std::string> TRegionIndex::Databases() const
{
    std::vector<std::string> names;
    m_ini->ReadSections(names);
    std::erase_if(names, [](const std::string& n) { return n.empty(); });
    sortNames(names);
    // A section written twice is one database.
    names.erase(std::unique(names.begin(), names.end(),
                            [](const std::string& a, const std::string& b) { return SameText(a, b); }),
                names.end());
    return names;
}

std::vector<std::string> TRegionIndex::Regions(const std::string& database) const
{
    std::vector<std::string> names = keysOf(*m_ini, database);
    sortNames(names);
    return names;
}

int TRegionIndex::RegionCode(const std::string& database, const std::string& region,
                             TReadWarnings* warnings) const
{
    const std::string text = m_ini->ReadString(database, region, "");
    int code = 0;
    if (text.empty() || parseCode(text, code)) return code;
    if (warnings) warnings->Add(kRegionIndexName + std::string(" [") + database + "] " + region, text, "0");
    return 0;
}

std::string TRegionIndex::NameOfCode(const std::string& section, int code) const
{
    for (const std::string& key : keysOf(*m_ini, section)) {
        int value = 0;
        if (parseCode(m_ini->ReadString(section, key, ""), value) && value == code) return key;
    }
    return {};
}

std::string TRegionIndex::PlaceRegion(const std::string& database, const std::string& selectedRegion,
                                      const TWorldLocation& place) const
{
    const bool all = SameText(database, kAllLocations);
    const std::string group = NameOfCode(kAllLocations, place.GroupCode);
    if (place.RegionCode == 0) return all ? group : database;
    if (!SameText(selectedRegion, kAllLocations)) return selectedRegion;
    return NameOfCode(group, place.RegionCode);
}

std::string TRegionIndex::RegionOf(const TWorldLocation& place) const
{
    const std::string group = NameOfCode(kAllLocations, place.GroupCode);
    if (place.RegionCode != 0 && !group.empty()) {
        std::string region = NameOfCode(group, place.RegionCode);
        if (!region.empty()) return region;
    }
    return group;
}

std::string LocationText(const std::string& place, const std::string& region)
{
    return place + ", " + region;
}

} // namespace kv
