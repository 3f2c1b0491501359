// kelvista-cli location: the world locations database at a terminal.
//   location find TEXT [--json]                    places whose name contains TEXT
//   location find --near CITY [--count N] [--json] the stations nearest to a city
//   location show DATABASE PLACE [--json]          a place as the location selector shows it
#include "tools/cli/CliCommands.h"
#include "tools/cli/CliProject.h"
#include "tools/cli/JsonWriter.h"

#include "base/NumText.h"
#include "base/TextEncoding.h"
#include "core/ReadWarnings.h"
#include "core/TKelvista.h" // CliProject.h returns project files by value
#include "files/LocationSearch.h"
#include "files/LocationText.h"
#include "files/RegionIndex.h"
#include "files/WorldCities.h"
#include "files/WorldLocations.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

namespace {

const char* const kUsage = "usage: kelvista-cli location find TEXT [--json]\n"
                           "       kelvista-cli location find --near CITY [--count N] [--json]\n"
                           "       kelvista-cli location show DATABASE PLACE [--json]\n"
                           "CITY is a place of the city list, \"Name\" or \"Name, CC\" (country code);\n"
                           "N stations are listed, 1 to 100 (default 5).\n";

int usage(const std::string& problem = {})
{
    if (!problem.empty()) std::fprintf(stderr, "kelvista-cli location: %s\n", problem.c_str());
    std::fputs(kUsage, stderr);
    return 2;
}

struct TOptions
{
    std::vector<std::string> words; ///< the arguments that are not options
    std::optional<std::string> near;
    std::optional<std::string> count;
    bool json = false;
};

std::optional<TOptions> parse(const CliArgs& args, std::string& problem)
{
    TOptions o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--json") {
            o.json = true;
        } else if (a == "--near" || a == "--count") {
            if (i + 1 >= args.size()) {
                problem = a + " needs a value";
                return std::nullopt;
            }
            (a == "--near" ? o.near : o.count) = args[++i];
        } else if (a.size() > 2 && a.starts_with("--")) {
            problem = "unknown option " + a;
            return std::nullopt;
        } else {
            o.words.push_back(a);
        }
    }
    return o;
}

/// The data of one run: the index and the file of one database, read with their warnings.
struct TDatabase
{
    std::string name;
    kv::TRegionIndex index;
    std::vector<kv::TWorldLocation> places;

    explicit TDatabase(const std::string& database)
        : name(database), index(CliDataFolder() + "/" + kv::kRegionIndexName)
    {
    }
};

/// Reads the database's file; false (the message printed) when it is missing or, under
/// --strict, damaged.
bool open(TDatabase& db)
{
    const std::string path = CliDataFolder() + "/" + db.name + kv::kLocationFileExtension;
    kv::TLocationFileReport report;
    TReadWarnings warnings;
    db.places = kv::ReadLocationFile(path, report, &warnings);
    if (report.Missing) {
        std::fprintf(stderr, "error: %s\n", kv::MissingDatabaseMessage(db.name).c_str());
        return false;
    }
    PrintWarnings(warnings);
    if (GlobalCliOptions().Strict && !warnings.Empty()) {
        std::fprintf(stderr, "error: %s\n", StrictRefusal(path).c_str());
        return false;
    }
    return true;
}

/// The float as the shortest decimal that reads back to it, so "-33.97" prints as such.
double shortest(float v)
{
    char buf[32];
    const auto end = std::to_chars(buf, buf + sizeof buf, v).ptr;
    double d = 0;
    std::from_chars(buf, end, d);
    return d;
}

/// What a line or a JSON object says about one place besides its record.
struct TShown
{
    const kv::TWorldLocation* place;
    std::string database;
    std::string region;
    std::size_t record = 0;           ///< 1-based number in the database's file; 0 = not said
    double distanceKm = std::nan(""); ///< from the city searched; NaN = not said
};

void writePlace(JsonWriter& w, const TShown& s)
{
    const kv::TWorldLocation& p = *s.place;
    w.beginObject();
    w.key("Name");
    w.value(p.Name);
    w.key("Database");
    w.value(s.database);
    w.key("Region");
    w.value(s.region);
    w.key("LocationText");
    w.value(kv::LocationText(p.Name, s.region));
    if (s.record) {
        w.key("Record");
        w.value(static_cast<std::int64_t>(s.record));
    }
    if (std::isfinite(s.distanceKm)) {
        w.key("DistanceKm");
        w.value(std::round(s.distanceKm * 10) / 10);
    }
    w.key("GroupCode");
    w.value(p.GroupCode);
    w.key("RegionCode");
    w.value(p.RegionCode);
    for (const kv::TLocationField& f : kv::kLocationFields) {
        w.key(f.Name);
        w.value(shortest(p.*f.Member)); // a missing value (NaN) is written as null
    }
    w.endObject();
}

/// One line: "Name, Region (Database): 52.47N 13.40E, 48 m, cooling …".
void printLine(const TShown& s)
{
    const kv::TWorldLocation& p = *s.place;
    if (std::isfinite(s.distanceKm)) std::printf("%8s km  ", kv::FormatFixed(s.distanceKm, 1).c_str());
    const auto rows = kv::LocationRows(p);
    std::printf(
        "%s (%s): %s %s, %s, cooling %s, heating %s, max %s, min %s, range %s, time zone %s, wind %s\n",
        kv::LocationText(p.Name, s.region).c_str(), s.database.c_str(), rows[0].Value.c_str(),
        rows[1].Value.c_str(), rows[3].Value.c_str(), rows[4].Value.c_str(), rows[5].Value.c_str(),
        rows[7].Value.c_str(), rows[8].Value.c_str(), rows[9].Value.c_str(), rows[2].Value.c_str(),
        rows[6].Value.c_str());
}

void printAll(const std::vector<TShown>& shown, bool json, JsonWriter& w)
{
    if (json) {
        w.key("Places");
        w.beginArray();
        for (const TShown& s : shown)
            writePlace(w, s);
        w.endArray();
        w.endObject();
        std::printf("%s\n", w.text().c_str());
        return;
    }
    for (const TShown& s : shown)
        printLine(s);
}

TShown shownInAll(const TDatabase& all, std::size_t i, double distanceKm = std::nan(""))
{
    const kv::TWorldLocation& p = all.places[i];
    return {&p, all.index.NameOfCode(kv::kAllLocations, p.GroupCode), all.index.RegionOf(p), 0, distanceKm};
}

int findByName(const TOptions& o)
{
    if (o.words.size() != 1 || o.count) return usage("find needs one TEXT (or --near CITY)");
    TDatabase all(kv::kAllLocations);
    if (!open(all)) return 2;
    std::vector<TShown> shown;
    for (std::size_t i : kv::FindLocations(all.places, o.words[0]))
        shown.push_back(shownInAll(all, i));
    if (shown.empty() && !o.json) {
        std::fprintf(stderr, "no place's name contains \"%s\"\n", o.words[0].c_str());
        return 1;
    }
    JsonWriter w;
    w.beginObject();
    w.key("Text");
    w.value(o.words[0]);
    printAll(shown, o.json, w);
    return shown.empty() ? 1 : 0;
}

int findNear(const TOptions& o)
{
    if (!o.words.empty()) return usage("find takes either TEXT or --near CITY");
    long long count = 5;
    if (o.count && (!kv::ParseInt(*o.count, count) || count < 1 || count > 100))
        return usage("--count must be a whole number from 1 to 100, not '" + *o.count + "'");
    kv::TCityList cities;
    TReadWarnings warnings;
    const std::string listPath = CliDataFolder() + "/" + kv::kCityListName;
    if (!cities.Load(listPath, &warnings)) {
        PrintWarnings(warnings);
        return 2;
    }
    PrintWarnings(warnings);
    if (GlobalCliOptions().Strict && !warnings.Empty()) {
        std::fprintf(stderr, "error: %s\n", StrictRefusal(listPath).c_str());
        return 2;
    }
    const auto found = cities.Find(*o.near);
    if (found.empty()) {
        std::fprintf(stderr, "no place of the city list is named like \"%s\"\n", o.near->c_str());
        return 1;
    }
    TDatabase all(kv::kAllLocations);
    if (!open(all)) return 2;
    const kv::TCity& city = cities.Cities()[found.front()];
    std::vector<TShown> shown;
    for (const kv::TNearLocation& n :
         kv::NearestLocations(all.places, city.Latitude, city.Longitude, static_cast<std::size_t>(count)))
        shown.push_back(shownInAll(all, n.Record, n.DistanceKm));
    JsonWriter w;
    if (o.json) {
        w.beginObject();
        w.key("City");
        w.beginObject();
        w.key("Name");
        w.value(city.Name);
        w.key("Country");
        w.value(city.Country);
        w.key("Latitude");
        w.value(city.Latitude);
        w.key("Longitude");
        w.value(city.Longitude);
        w.key("Elevation");
        w.value(city.Elevation);
        w.endObject();
    } else {
        std::printf("Stations nearest to %s (%s) %s %s, elevation %s", city.Name.c_str(),
                    city.Country.c_str(), kv::LatitudeText(city.Latitude).c_str(),
                    kv::LongitudeText(city.Longitude).c_str(), kv::ValueText(city.Elevation, 0, "m").c_str());
        if (found.size() > 1)
            std::printf(" (%zu other places match; \"Name, CC\" picks a country)", found.size() - 1);
        std::printf(":\n");
    }
    printAll(shown, o.json, w);
    return 0;
}

int show(const TOptions& o)
{
    if (o.words.size() != 2 || o.near || o.count) return usage("show needs DATABASE and PLACE");
    TDatabase db(o.words[0]);
    if (!open(db)) return 2;
    const bool inAll = kv::SameText(db.name, kv::kAllLocations);
    std::vector<TShown> shown;
    for (std::size_t i = 0; i < db.places.size(); ++i) {
        const kv::TWorldLocation& p = db.places[i];
        if (!kv::SameText(p.Name, o.words[1])) continue;
        const std::string database = inAll ? db.index.NameOfCode(kv::kAllLocations, p.GroupCode) : db.name;
        shown.push_back({&p, database, db.index.PlaceRegion(db.name, kv::kAllLocations, p), i + 1});
    }
    if (shown.empty()) {
        std::fprintf(stderr, "no place named \"%s\" in the database %s\n", o.words[1].c_str(),
                     db.name.c_str());
        return 1;
    }
    if (o.json) {
        JsonWriter w;
        w.beginObject();
        w.key("Database");
        w.value(db.name);
        printAll(shown, true, w);
        return 0;
    }
    // Every place of that name (two regions may each have one), as the selector's table.
    for (const TShown& s : shown) {
        std::printf("%-12s %s\n%-12s %s, record %zu of %zu\n", "Location",
                    kv::LocationText(s.place->Name, s.region).c_str(), "Database", s.database.c_str(),
                    s.record, db.places.size());
        for (const kv::TLocationRow& row : kv::LocationRows(*s.place))
            std::printf("%-12s %s\n", row.Caption, row.Value.c_str());
    }
    return 0;
}

} // namespace

int RunLocationCommand(const CliArgs& args)
{
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "help")) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (args.empty()) return usage();
    std::string problem;
    const auto o = parse(CliArgs(args.begin() + 1, args.end()), problem);
    if (!o) return usage(problem);
    if (args[0] == "find") return o->near ? findNear(*o) : findByName(*o);
    if (args[0] == "show") return show(*o);
    return usage("unknown location command " + args[0]);
}
