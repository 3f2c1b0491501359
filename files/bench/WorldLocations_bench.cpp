// Speed of the world locations with the shipped data: opening the database
// "+All" and listing every place as the selector does (target under 50 ms),
// and a search of the city list by name (target under 20 ms). Build with the
// release settings and run build/bin/kv_locations_bench.
#include "files/LocationSearch.h"
#include "files/RegionIndex.h"
#include "files/WorldCities.h"
#include "files/WorldLocations.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

namespace {

const std::string kData = KV_SOURCE_DATA_DIR;

/// Index, file, region code, the listed names sorted and each place's location text.
void OpenAllAndListEveryPlace(benchmark::State& state)
{
    for (auto _ : state) {
        const kv::TRegionIndex index(kData + "/" + kv::kRegionIndexName);
        kv::TLocationFileReport report;
        const auto places = kv::ReadLocationFile(kData + "/+All.wdb", report);
        const auto listed =
            kv::ListLocations(places, index.RegionCode(kv::kAllLocations, kv::kAllLocations), true);
        std::vector<std::string> names;
        names.reserve(listed.size());
        for (std::size_t i : listed)
            names.push_back(kv::LocationText(places[i].Name, index.RegionOf(places[i])));
        std::sort(names.begin(), names.end());
        benchmark::DoNotOptimize(names.data());
    }
}
BENCHMARK(OpenAllAndListEveryPlace)->Unit(benchmark::kMillisecond);

/// A name search over every GeoNames place, then the stations nearest to the first found.
void FindCityAndNearestStations(benchmark::State& state)
{
    kv::TCityList cities;
    cities.Load(kData + "/" + kv::kCityListName);
    kv::TLocationFileReport report;
    const auto places = kv::ReadLocationFile(kData + "/+All.wdb", report);
    for (auto _ : state) {
        const auto found = cities.Find("springfield");
        const kv::TCity& c = cities.Cities()[found.front()];
        benchmark::DoNotOptimize(kv::NearestLocations(places, c.Latitude, c.Longitude, 5));
    }
}
BENCHMARK(FindCityAndNearestStations)->Unit(benchmark::kMillisecond);

/// Reading the whole city list, which the search needs once.
void LoadCityList(benchmark::State& state)
{
    for (auto _ : state) {
        kv::TCityList cities;
        cities.Load(kData + "/" + kv::kCityListName);
        benchmark::DoNotOptimize(cities.Cities().data());
    }
}
BENCHMARK(LoadCityList)->Unit(benchmark::kMillisecond);

} // namespace
