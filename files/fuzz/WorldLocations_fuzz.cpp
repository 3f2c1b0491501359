// Fuzzes the world locations readers with arbitrary bytes: as a ".wdb" file, as the
// region index "Regions.idx" and as the city list, and the texts and searches on what
// they give.
#include "files/LocationSearch.h"
#include "files/LocationText.h"
#include "files/RegionIndex.h"
#include "files/WorldCities.h"
#include "files/WorldLocations.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string path = "/tmp/kv_fuzz_locations_" + std::to_string(::getpid()) + ".wdb";
    if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    kv::TLocationFileReport report;
    const auto places = kv::ReadLocationFile(path, report);
    const kv::TRegionIndex index(path);
    for (const std::string& db : index.Databases())
        for (const std::string& region : index.Regions(db))
            (void)kv::ListLocations(places, index.RegionCode(db, region), db == kv::kAllLocations);
    for (const kv::TWorldLocation& p : places) {
        (void)kv::LocationRows(p);
        (void)kv::LocationText(p.Name, index.PlaceRegion(kv::kAllLocations, kv::kAllLocations, p));
        (void)kv::EncodeLocation(p);
    }
    if (!places.empty()) (void)kv::NearestLocations(places, places[0].Latitude, places[0].Longitude, 3);
    kv::TCityList cities;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    cities.Parse(text);
    (void)cities.Find(text.substr(0, 8));
    return 0;
}
