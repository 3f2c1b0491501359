#pragma once
// The city list "Cities.tsv" of the shared data folder: the GeoNames places of
// 15,000 or more inhabitants, for finding the weather stations nearest to a
// city. UTF-8 text, one place a line, tab-separated: name, ASCII name (empty
// when the same), country code, latitude, longitude, elevation in m (empty
// when unknown); lines starting with "#" are comments. The most populous place
// comes first, so a search by name meets the best-known place first.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class TReadWarnings;

namespace kv {

inline constexpr const char* kCityListName = "Cities.tsv";

struct TCity
{
    std::string Name;      ///< UTF-8
    std::string AsciiName; ///< the name in ASCII letters; empty when the same as Name
    std::string Country;   ///< ISO 3166 two-letter code
    double Latitude = 0;   ///< degrees, north positive
    double Longitude = 0;  ///< degrees, east positive
    double Elevation = 0;  ///< m; NaN when unknown
};

class TCityList
{
public:
    /// Reads the list; false when the file cannot be read. A line without a name or with a
    /// position that is not a number within ±90° / ±180° is left out and counted in
    /// `warnings`; an elevation that is not a number is taken as unknown and counted too.
    bool Load(const std::string& path, TReadWarnings* warnings = nullptr);
    /// The same from the file's text.
    void Parse(std::string_view text, TReadWarnings* warnings = nullptr, const std::string& source = {});

    const std::vector<TCity>& Cities() const { return m_cities; }

    /// The places whose name or ASCII name contains `text` (letter case ignored), those whose
    /// name is the text itself first, each group in list order. "Paris, FR" keeps the places
    /// of that country code only.
    std::vector<std::size_t> Find(std::string_view text) const;

private:
    std::vector<TCity> m_cities;
    std::vector<std::string> m_upperNames; ///< per city: upper-case name, a tab, upper-case ASCII name; accents folded
};

} // namespace kv
