#pragma once
// The region index "Regions.idx" of the world locations: INI text, read whole.
// Each section is a database (its data file is the section name with ".wdb");
// in a database's section each key is a region and its value the region's
// code; in the section "+All" each key is a group (a database) and its value
// the group code the records carry. A code of 0, or a region that is not
// there, selects every place of the database.
#include "base/ini/TMemIniFile.h"

#include <memory>
#include <string>
#include <vector>

class TReadWarnings;

namespace kv {

struct TWorldLocation;

inline constexpr const char* kRegionIndexName = "Regions.idx";

class TRegionIndex
{
public:
    /// Reads the index (a missing or unreadable file gives an index without databases).
    explicit TRegionIndex(const std::string& path);
    ~TRegionIndex();

    /// The database names, sorted as the selector lists them (letter case ignored).
    std::vector<std::string> Databases() const;
    /// The region names of a database, sorted; empty for a database that is not there.
    std::vector<std::string> Regions(const std::string& database) const;
    /// The code of a region: 0 when the region is not there. A value that is not a whole
    /// number is taken as 0 and noted in `warnings`, when given.
    int RegionCode(const std::string& database, const std::string& region,
                   TReadWarnings* warnings = nullptr) const;
    /// The key of `section` whose value is `code` (the first in file order); empty when none.
    std::string NameOfCode(const std::string& section, int code) const;

    /// The region name of a place as the selector shows it: with a database other than
    /// "+All" the database's name, with "+All" the group's name; a place that carries a
    /// region code takes instead the selected region (when that is not "+All") or the name
    /// of its region code in its group's section.
    std::string PlaceRegion(const std::string& database, const std::string& selectedRegion,
                            const TWorldLocation& place) const;

    /// The country (or other region) of a place whatever is selected: the name of its region
    /// code in its group's section, else its group's name.
    std::string RegionOf(const TWorldLocation& place) const;

private:
    std::unique_ptr<TMemIniFile> m_ini;
};

/// "place, region": the location text a project takes as its location.
std::string LocationText(const std::string& place, const std::string& region);

} // namespace kv
