/*
 * Parses a comma-separated rating catalogue into TRatingPoint values and throws EPlantCatalogue,
 * prefixed "Line N of <name>: ", at the first line that does not fit. ReadPlantCatalogue skips
 * blank, "#" and header lines, splits the rest with splitFields and passes the fields to pointOf,
 * which checks the field count, names, numbers and temperature order. A map of keys refuses
 * repeated rating points. ReadPlantCatalogueFile only opens the file for that loop.
 */
#include "PlantCatalogue.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <map>
#include <tuple>

namespace {

std::string trimmed(std::string_view s)
{
    // Only spaces, tabs and carriage returns are trimmed, so CRLF line ends read like LF, and an
    // all-blank field becomes empty.
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t\r");
    return std::string(s.substr(first, last - first + 1));
}

std::vector<std::string> splitFields(std::string_view line)
{
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        // Every comma starts a new field and there is no quoting. So "a,,b" gives three fields and
        // a line with no comma gives one. The result is never empty, which lets the caller read
        // fields[0].
        const auto comma = line.find(',', start);
        fields.push_back(
            trimmed(line.substr(start, comma == std::string_view::npos ? comma : comma - start)));
        if (comma == std::string_view::npos) return fields;
        start = comma + 1;
    }
}

bool equalsNoCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

/// A number in "." notation, the whole field; throws the line's error otherwise.
double number(const std::string& field, const char* what, const std::string& where)
{
    double value = 0;
    const char* end = field.data() + field.size();
    // from_chars ignores the locale and accepts no leading whitespace or "+". So "1e1" reads as 10
    // but "+5" and "45x" fail. "nan" and "inf" parse, but isfinite refuses them.
    const auto [ptr, ec] = std::from_chars(field.data(), end, value);
    if (field.empty() || ec != std::errc() || ptr != end || !std::isfinite(value))
        throw EPlantCatalogue(where + what + " \"" + field + "\" is not a number");
    return value;
}

TRatingPoint pointOf(const std::vector<std::string>& f, const std::string& where)
{
    if (f.size() != 6)
        throw EPlantCatalogue(where +
                              "6 fields expected (range, refrigerant, model, evaporating, "
                              "condensing, capacity), " +
                              std::to_string(f.size()) + " found");
    TRatingPoint p;
    p.Range = f[0];
    p.Refrigerant = f[1];
    p.Model = f[2];
    if (p.Range.empty() || p.Refrigerant.empty() || p.Model.empty())
        throw EPlantCatalogue(where + "range, refrigerant and model must not be empty");
    p.Te = number(f[3], "evaporating temperature", where);
    p.Tc = number(f[4], "condensing temperature", where);
    p.Capacity = number(f[5], "capacity", where);
    // Below absolute zero or above any refrigerant's critical point is a typing error.
    for (const double t : {p.Te, p.Tc})
        if (t < -273.15 || t > 500) throw EPlantCatalogue(where + "temperature outside -273.15 to 500 °C");
    // Equal temperatures are refused too, so te is strictly below tc on every point read.
    if (p.Te >= p.Tc)
        throw EPlantCatalogue(where + "evaporating temperature not below condensing temperature");
    if (p.Capacity <= 0) throw EPlantCatalogue(where + "capacity must be above 0 kW");
    return p;
}

} // namespace

namespace kv {

std::vector<TRatingPoint> ReadPlantCatalogue(std::istream& in, const std::string& name)
{
    std::vector<TRatingPoint> points;
    // Each model's rating points by temperatures, to refuse a point given twice.
    std::map<std::tuple<std::string, std::string, std::string, double, double>, int> seen;
    std::string line;
    bool firstLine = true;
    // number counts every physical line, skipped ones included, so the numbers in messages and in
    // TRatingPoint::Line match the file's own lines.
    for (int number = 1; std::getline(in, line); ++number) {
        if (number == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
        const std::string text = trimmed(line);
        if (text.empty() || text[0] == '#') continue;
        const std::vector<std::string> fields = splitFields(text);
        // Only the first non-blank, non-comment line may be a header. Its first field is compared
        // with "range" in any case, and a later such line is read as data.
        const bool header = firstLine && equalsNoCase(fields[0], "range");
        firstLine = false;
        if (header) continue;
        const std::string where = "Line " + std::to_string(number) + " of " + name + ": ";
        TRatingPoint p = pointOf(fields, where);
        p.Line = number;
        // Temperatures compare as exact doubles, so "-10" and "-10.0" collide, while the same
        // model at another condensing temperature does not.
        const auto key = std::make_tuple(p.Range, p.Refrigerant, p.Model, p.Te, p.Tc);
        if (const auto [it, added] = seen.emplace(key, number); !added)
            throw EPlantCatalogue(where + "model " + p.Model +
                                  " already rated at these temperatures on line " +
                                  std::to_string(it->second));
        points.push_back(std::move(p));
    }
    return points;
}

std::vector<TRatingPoint> ReadPlantCatalogueFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) throw EPlantCatalogue("Cannot open the plant catalogue " + path);
    return ReadPlantCatalogue(in, path);
}

} // namespace kv
