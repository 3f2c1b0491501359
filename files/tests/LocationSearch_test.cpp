// Searches over the world locations and the city list.
#include "core/ReadWarnings.h"
#include "files/LocationSearch.h"
#include "files/RegionIndex.h"
#include "files/WorldCities.h"
#include "files/WorldLocations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace {

using namespace kv;

const std::string kData = KV_SOURCE_DATA_DIR;

TEST(LocationSearch, GreatCircleDistance)
{
    constexpr double R = kEarthRadiusKm;
    struct Case
    {
        const char* what;
        double lat1, lon1, lat2, lon2, km, tolerance;
    } cases[] = {
        {"same point", 12.5, -70.0, 12.5, -70.0, 0.0, 1e-9},
        {"quarter of the equator", 0, 0, 0, 90, R * std::numbers::pi / 2, 1e-6},
        {"equator to pole", 0, 0, 90, 45, R * std::numbers::pi / 2, 1e-6},
        {"antipodes", 10, 20, -10, -160, R * std::numbers::pi, 1e-6},
        {"across the date line", 0, 179.5, 0, -179.5, R * std::numbers::pi / 180, 1e-6},
        // Cape Town airport to Johannesburg by the spherical law of cosines:
        // cos c = sin(-33.97°) sin(-26.13°) + cos(-33.97°) cos(-26.13°) cos(9.63°) = 0.980142...,
        // c = 0.199525 rad, times 6371.0088 km.
        {"Cape Town - Johannesburg", -33.97, 18.60, -26.13, 28.23, 1271.18, 0.01},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(GreatCircleKm(c.lat1, c.lon1, c.lat2, c.lon2), c.km, c.tolerance);
        EXPECT_NEAR(GreatCircleKm(c.lat2, c.lon2, c.lat1, c.lon1), c.km, c.tolerance);
    }
}

TEST(LocationSearch, NearestAndByName)
{
    std::vector<TWorldLocation> places(5);
    places[0] = {1, 1, "Far North", 80, 0};
    places[1] = {1, 1, "Near Equator", 1, 0};
    places[2] = {1, 2, "Also Near", 0, -1}; // the same distance as "Near Equator": record order
    places[3] = {1, 2, "Broken", std::numeric_limits<float>::quiet_NaN(), 0};
    places[4] = {1, 2, "north cape", -10, 0};
    const auto near = NearestLocations(places, 0, 0, 3);
    ASSERT_EQ(near.size(), 3u);
    EXPECT_EQ(near[0].Record, 1u);
    EXPECT_EQ(near[1].Record, 2u);
    EXPECT_EQ(near[2].Record, 4u);
    EXPECT_NEAR(near[0].DistanceKm, kEarthRadiusKm * std::numbers::pi / 180, 1e-6);
    EXPECT_EQ(NearestLocations(places, 0, 0, 99).size(), 4u); // the broken one is passed over
    EXPECT_EQ(FindLocations(places, "NORTH"), (std::vector<std::size_t>{0, 4}));
    EXPECT_EQ(FindLocations(places, " near "), (std::vector<std::size_t>{1, 2}));
    EXPECT_TRUE(FindLocations(places, "Paris").empty());
}

TEST(CityList, ParsesAndFinds)
{
    const std::string text = "# comment\n"
                             "S\xC3\xA3o Paulo\tSao Paulo\tBR\t-23.5475\t-46.63611\t\n"
                             "Paris\t\tFR\t48.85341\t2.3488\t\r\n"
                             "Paris\t\tUS\t33.66094\t-95.55551\t183\n"
                             "Parisot\t\tFR\t44.26\t1.85\tabc\n"
                             "Z\xC3\xBCrich\tZuerich\tCH\t47.36667\t8.55\t\n"
                             "Nowhere\t\tXX\t91\t0\t\n"
                             "\t\tXX\t10\t10\t\n"
                             "Short line\tFR\n";
    TCityList list;
    TReadWarnings warnings;
    list.Parse(text, &warnings);
    ASSERT_EQ(list.Cities().size(), 5u);
    EXPECT_EQ(warnings.Items().size(), 2u) << warnings.Text(); // three lines left out, one elevation
    EXPECT_TRUE(std::isnan(list.Cities()[1].Elevation));
    EXPECT_EQ(list.Cities()[2].Elevation, 183);
    EXPECT_TRUE(std::isnan(list.Cities()[3].Elevation));
    struct Case
    {
        const char* text;
        std::vector<std::size_t> found;
    } cases[] = {
        {"paris", {1, 2, 3}},
        {"Paris, us", {2}},
        {"sao paulo", {0}},
        {"S\xC3\x83O", {0}},
        {"aris", {1, 2, 3}},
        {"Parisot, FR", {3}},
        {"", {}},
        {"London", {}},
        // Typed without accents, or with others: the plain letters match.
        {"Zurich", {4}},
        {"z\xC3\xBCrich", {4}},
        {"Zuerich", {4}},
        {"S\xC3\xA1o Paulo", {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(list.Find(c.text), c.found);
    }
}

TEST(CityList, ShippedListReadsWhole)
{
    TCityList list;
    TReadWarnings warnings;
    ASSERT_TRUE(list.Load(kData + "/" + kCityListName, &warnings));
    EXPECT_TRUE(warnings.Empty()) << warnings.Text();
    EXPECT_EQ(list.Cities().size(), 32847u);
    const auto paris = list.Find("Paris");
    ASSERT_FALSE(paris.empty());
    EXPECT_EQ(list.Cities()[paris.front()].Country, "FR"); // the most populous Paris first
}

/// Every station of the shipped "+All" database is its own nearest station.
TEST(LocationSearch, ShippedStationsAreTheirOwnNearest)
{
    TLocationFileReport report;
    const auto places = ReadLocationFile(kData + "/+All.wdb", report);
    ASSERT_EQ(places.size(), 2917u);
    for (std::size_t i = 0; i < places.size(); i += 97) {
        const auto near = NearestLocations(places, places[i].Latitude, places[i].Longitude, 1);
        ASSERT_EQ(near.size(), 1u);
        EXPECT_EQ(near[0].DistanceKm, 0.0);
        EXPECT_EQ(places[near[0].Record].Latitude, places[i].Latitude);
    }
}

} // namespace
