// The world locations database: records, files, the region index and the
// texts of a place.
#include "core/ReadWarnings.h"
#include "files/LocationText.h"
#include "files/RegionIndex.h"
#include "files/WorldLocations.h"
#include "testsupport/CommaLocale.h"
#include "testsupport/TempFolder.h"
#include "testsupport/WholeFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

namespace {

using namespace kv;

const std::string kData = KV_SOURCE_DATA_DIR;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

std::string le32(std::uint32_t v)
{
    std::string s(4, '\0');
    for (int i = 0; i < 4; ++i)
        s[static_cast<std::size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
    return s;
}

std::string f32(float v)
{
    std::uint32_t bits = 0;
    std::memcpy(&bits, &v, 4);
    return le32(bits);
}

/// An 84-byte record built byte by byte: codes, a name field of length byte and 31 bytes,
/// then the eleven floats.
std::string record(std::int32_t group, std::int32_t region, unsigned char length,
                   const std::string& nameBytes, const std::vector<float>& values)
{
    std::string r = le32(static_cast<std::uint32_t>(group)) + le32(static_cast<std::uint32_t>(region));
    std::string name = nameBytes;
    name.resize(31, '\0');
    r += static_cast<char>(length) + name;
    for (float v : values)
        r += f32(v);
    return r;
}

const std::vector<float> kCapeTown = {-33.97f, 18.60f, 2, 46, 32.1f, 20.3f, 3.2f, kNaN, 35.4f, 1.9f, 11.5f};

TEST(WorldLocations, RecordBuiltByteByByteReadsAndWritesBack)
{
    const std::string bytes = record(1, 30, 18, "Cape Town Intl. Ai", kCapeTown);
    ASSERT_EQ(bytes.size(), kLocationRecordSize);
    const TWorldLocation p = DecodeLocation(bytes);
    EXPECT_EQ(p.GroupCode, 1);
    EXPECT_EQ(p.RegionCode, 30);
    EXPECT_EQ(p.Name, "Cape Town Intl. Ai");
    EXPECT_FLOAT_EQ(p.Latitude, -33.97f);
    EXPECT_FLOAT_EQ(p.DailyRange, 11.5f);
    EXPECT_TRUE(std::isnan(p.WindSpeed));
    EXPECT_EQ(EncodeLocation(p), bytes);
}

TEST(WorldLocations, NameLengths)
{
    struct Case
    {
        std::string name;     // UTF-8 as given to the writer
        std::string readBack; // as the reader gives it
    } cases[] = {
        {"", ""},
        {std::string(31, 'A'), std::string(31, 'A')}, // 31 characters: whole
        {std::string(32, 'B'), std::string(31, 'B')}, // never more than 31
        {"S\xC3\xA3o Jos\xC3\xA9 dos Campos", "S\xC3\xA3o Jos\xC3\xA9 dos Campos"},
        {std::string(30, 'C') + "\xC3\xA9\xC3\xA9",
         std::string(30, 'C') + "\xC3\xA9"}, // cut between characters
        {"\xC5\x81\xC3\xB3\x64\xC5\xBA\xC5\xBE",
         "?\xC3\xB3\x64?\xC5\xBE"}, // Ł and ź are not in Windows-1252, ž is
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TWorldLocation p;
        p.Name = c.name;
        const std::string bytes = EncodeLocation(p);
        ASSERT_EQ(bytes.size(), kLocationRecordSize);
        EXPECT_EQ(DecodeLocation(bytes).Name, c.readBack);
    }
}

TEST(WorldLocations, DamagedFilesReadTheirWholeRecords)
{
    kv::test::TempFolder dir;
    const std::string two =
        record(1, 1, 4, "Oslo", kCapeTown) + record(1, 2, 200, std::string(31, 'x'), kCapeTown);
    struct Case
    {
        std::string bytes;
        std::size_t records, ignored, cut;
    } cases[] = {
        {"", 0, 0, 0},
        {two, 2, 0, 1}, // a length byte of 200 reads 31 characters
        {two + std::string(50, 'z'), 2, 50, 1},
        {std::string(83, '\1'), 0, 83, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes.size());
        kv::test::WriteFile(dir.file("x.wdb"), c.bytes);
        TLocationFileReport report;
        TReadWarnings warnings;
        const auto places = ReadLocationFile(dir.file("x.wdb"), report, &warnings);
        EXPECT_FALSE(report.Missing);
        EXPECT_EQ(places.size(), c.records);
        EXPECT_EQ(report.IgnoredBytes, c.ignored);
        EXPECT_EQ(report.NamesCut, c.cut);
        EXPECT_EQ(warnings.Items().size(), (c.ignored ? 1u : 0u) + (c.cut ? 1u : 0u)) << warnings.Text();
        if (c.cut) {
            EXPECT_EQ(places[1].Name, std::string(31, 'x'));
        }
    }
    TLocationFileReport report;
    EXPECT_TRUE(ReadLocationFile(dir.file("missing.wdb"), report).empty());
    EXPECT_TRUE(report.Missing);
}

/// Every shipped database reads whole, writes back to the generator's very bytes, and
/// "+All" holds the records of all the others.
TEST(WorldLocations, ShippedDatabasesRoundTripByteForByte)
{
    kv::test::TempFolder dir;
    const TRegionIndex index(kData + "/" + kRegionIndexName);
    const std::vector<std::string> databases = index.Databases();
    ASSERT_GE(databases.size(), 7u);
    EXPECT_EQ(databases.front(), kAllLocations);
    std::size_t total = 0;
    std::size_t allCount = 0;
    for (const std::string& db : databases) {
        SCOPED_TRACE(db);
        const std::string path = kData + "/" + db + kLocationFileExtension;
        TLocationFileReport report;
        const auto places = ReadLocationFile(path, report);
        ASSERT_FALSE(report.Missing);
        EXPECT_EQ(report.IgnoredBytes, 0u);
        ASSERT_FALSE(places.empty());
        ASSERT_TRUE(WriteLocationFile(dir.file("copy.wdb"), places));
        EXPECT_TRUE(kv::test::ReadFile(dir.file("copy.wdb")) == kv::test::ReadFile(path));
        (db == kAllLocations ? allCount : total) += places.size();
        const bool all = db == kAllLocations;
        // The region "+All" (code 0) lists every record.
        EXPECT_EQ(ListLocations(places, index.RegionCode(db, kAllLocations), all).size(), places.size());
        // Every region of the index lists at least one place, and all of them together every one.
        std::size_t listed = 0;
        for (const std::string& region : index.Regions(db))
            if (region != kAllLocations)
                listed += ListLocations(places, index.RegionCode(db, region), all).size();
        EXPECT_EQ(listed, places.size());
    }
    EXPECT_EQ(allCount, 2917u);
    EXPECT_EQ(total, allCount);
}

/// The installation brings every database file and the city list into the user's data folder.
TEST(WorldLocations, ShippedFilesAreInTheDataFileList)
{
    const TMemIniFile list(kData + "/Kelvista.ini");
    std::vector<std::string> files = {kRegionIndexName, "Cities.tsv"};
    for (const std::string& db : TRegionIndex(kData + "/" + kRegionIndexName).Databases())
        files.push_back(db + kLocationFileExtension);
    for (const std::string& name : files)
        EXPECT_TRUE(list.ReadString("Data files", name, "").starts_with("{data},{install},")) << name;
}

TEST(RegionIndex, SameNamedPlacesInTwoRegionsAreBothListed)
{
    kv::test::TempFolder dir;
    kv::test::WriteFile(dir.file("Regions.idx"), "[+All]\r\n+All=0\r\nEurope=1\r\nAsia=2\r\n\r\n"
                                                 "[Europe]\r\n+All=0\r\nGermany=1\r\nAustria=2\r\n");
    const TRegionIndex index(dir.file("Regions.idx"));
    std::vector<TWorldLocation> places(3);
    places[0] = {1, 1, "Neustadt"};
    places[1] = {1, 2, "Neustadt"};
    places[2] = {2, 0, "Tokyo"};
    EXPECT_EQ(ListLocations(places, 0, true).size(), 3u);
    EXPECT_EQ(ListLocations(places, index.RegionCode("+All", "Europe"), true),
              (std::vector<std::size_t>{0, 1}));
    EXPECT_EQ(ListLocations(places, index.RegionCode("Europe", "Austria"), false),
              (std::vector<std::size_t>{1}));
    struct Case
    {
        std::string database, region;
        std::size_t place;
        std::string text;
    } cases[] = {
        {"+All", "+All", 0, "Neustadt, Germany"},      {"+All", "+All", 1, "Neustadt, Austria"},
        {"Europe", "Austria", 1, "Neustadt, Austria"}, {"+All", "Asia", 2, "Tokyo, Asia"},
        {"Europe", "+All", 0, "Neustadt, Germany"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(
            LocationText(places[c.place].Name, index.PlaceRegion(c.database, c.region, places[c.place])),
            c.text);
    }
    EXPECT_EQ(index.RegionOf(places[1]), "Austria");
    EXPECT_EQ(index.RegionOf(places[2]), "Asia");
}

TEST(RegionIndex, BadIndexSelectsEveryPlace)
{
    kv::test::TempFolder dir;
    struct Case
    {
        const char* name;
        std::string text;
        std::size_t warnings;
    } cases[] = {
        {"binary", std::string("\0\xFF\x01[\x80=\n==\r\n[]", 13), 0},
        {"no sections", "Europe=1\nAsia=2\n", 0},
        {"code not a number", "[Europe]\nGermany=one\n", 1},
        {"code too large", "[Europe]\nGermany=99999999999\n", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kv::test::WriteFile(dir.file("Regions.idx"), c.text);
        const TRegionIndex index(dir.file("Regions.idx"));
        TReadWarnings warnings;
        EXPECT_EQ(index.RegionCode("Europe", "Germany", &warnings), 0);
        EXPECT_EQ(warnings.Items().size(), c.warnings) << warnings.Text();
        EXPECT_EQ(index.RegionOf(TWorldLocation{3, 4, "X"}), "");
    }
    EXPECT_TRUE(TRegionIndex(dir.file("missing.idx")).Databases().empty());
}

TEST(LocationText, RowsOfAPlace)
{
    TWorldLocation p{1, 30, "Cape Town"};
    for (std::size_t i = 0; i < kCapeTown.size(); ++i)
        p.*kLocationFields[i].Member = kCapeTown[i];
    const std::vector<std::pair<const char*, std::string>> expected = {
        {"Latitude", "33.97S"},
        {"Longitude", "18.60E"},
        {"TimeZone", "2E"},
        {"Altitude", "46 m"},
        {"Cooling", "32.1/20.3 \xC2\xB0"
                    "C"},
        {"Heating", "3.2 \xC2\xB0"
                    "C"},
        {"Wind Speed", "n/a"},
        {"Max DryBulb", "35.4 \xC2\xB0"
                        "C"},
        {"Min DryBulb", "1.9 \xC2\xB0"
                        "C"},
        {"DB Range", "11.5 \xC2\xB0"
                     "C"},
    };
    for (const char* locale : {"C", "de_DE.UTF-8"}) {
        SCOPED_TRACE(locale);
        std::unique_ptr<kv::test::CommaLocale> guard;
        if (std::string(locale) != "C") guard = std::make_unique<kv::test::CommaLocale>();
        const auto rows = LocationRows(p);
        ASSERT_EQ(rows.size(), expected.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_STREQ(rows[i].Caption, expected[i].first);
            EXPECT_EQ(rows[i].Value, expected[i].second);
        }
    }
    p.CoolingWetBulb = kNaN;
    EXPECT_EQ(LocationRows(p)[4].Value, "32.1 \xC2\xB0"
                                        "C/n/a");
    p.CoolingDryBulb = std::numeric_limits<float>::infinity();
    EXPECT_EQ(LocationRows(p)[4].Value, "n/a");
}

TEST(LocationText, SidesOfTheEarth)
{
    constexpr double inf = std::numeric_limits<double>::infinity();
    struct Case
    {
        double value;
        const char *latitude, *longitude, *zone;
    } cases[] = {
        {-33.97, "33.97S", "33.97W", "34W"}, {18.60, "18.60N", "18.60E", "19E"},
        {0.0, "0.00N", "0.00E", "0E"},       {-0.0, "0.00N", "0.00E", "0E"}, // "north or 0"
        {5.5, "5.50N", "5.50E", "6E"},       {-3.5, "3.50S", "3.50W", "4W"}, // half-way: to even
        {4.5, "4.50N", "4.50E", "4E"},       {-0.004, "0.00S", "0.00W", "0W"},
        {std::nan(""), "n/a", "n/a", "n/a"}, {inf, "n/a", "n/a", "n/a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(LatitudeText(c.value), c.latitude);
        EXPECT_EQ(LongitudeText(c.value), c.longitude);
        EXPECT_EQ(TimeZoneText(c.value), c.zone);
    }
}

} // namespace
