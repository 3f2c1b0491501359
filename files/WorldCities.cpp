#include "files/WorldCities.h"

#include "base/FileBytes.h"
#include "base/IniText.h"
#include "base/NumText.h"
#include "base/TextEncoding.h"
#include "core/ReadWarnings.h"

#include <cmath>
#include <limits>

namespace kv {

namespace {

std::vector<std::string_view> splitTabs(std::string_view line)
{
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    for (std::size_t tab; (tab = line.find('\t', start)) != std::string_view::npos; start = tab + 1)
        fields.push_back(line.substr(start, tab - start));
    fields.push_back(line.substr(start));
    return fields;
}

/// Upper-case text with the accented Latin letters as their plain letters ("ZÜRICH" gives
/// "ZURICH"), so that a town typed without its accents is still found.
std::string foldAccents(std::string_view upper)
{
    // Base letters of U+00C0..U+00FF and of Latin Extended-A, U+0100..U+017F.
    static constexpr std::string_view latin1 =
        "AAAAAAACEEEEIIIIDNOOOOO*OUUUUYTSAAAAAAACEEEEIIIIDNOOOOO/OUUUUYTY";
    static constexpr std::string_view extendedA =
        "AAAAAACCCCCCCCDDDDEEEEEEEEEEGGGGGGGGHHHHIIIIIIIIIIIIJJKKKLLLLLLLLLLNNNNNNNNNOOOOOOOORRRRRRSSSSSSSSTT"
        "TTTTUUUUUUUUUUUUWWYYYZZZZZZS";
    static_assert(latin1.size() == 64 && extendedA.size() == 128);
    std::string out;
    out.reserve(upper.size());
    for (std::size_t i = 0; i < upper.size(); ++i) {
        const auto b0 = static_cast<unsigned char>(upper[i]);
        const auto b1 = i + 1 < upper.size() ? static_cast<unsigned char>(upper[i + 1]) : 0u;
        if (b0 >= 0xC3 && b0 <= 0xC5 && (b1 & 0xC0) == 0x80) {
            const unsigned code = ((b0 & 0x1Fu) << 6) | (b1 & 0x3Fu);
            if (code >= 0xC0 && code <= 0x17F) {
                out += code < 0x100 ? latin1[code - 0xC0] : extendedA[code - 0x100];
                ++i;
                continue;
            }
        }
        out += upper[i];
    }
    return out;
}

bool readAngle(std::string_view text, double limit, double& out)
{
    return ParseDouble(text, out) && std::fabs(out) <= limit;
}

} // namespace

bool TCityList::Load(const std::string& path, TReadWarnings* warnings)
{
    m_cities.clear();
    m_upperNames.clear();
    std::string bytes;
    std::string why;
    if (!ReadFileBytes(path, bytes, kMaxFileBytes, &why)) {
        if (warnings) warnings->AddText(path + " cannot be read (" + why + ")");
        return false;
    }
    Parse(bytes, warnings, path);
    return true;
}

void TCityList::Parse(std::string_view text, TReadWarnings* warnings, const std::string& source)
{
    m_cities.clear();
    m_upperNames.clear();
    std::size_t skipped = 0;
    std::size_t badElevations = 0;
    for (const std::string& raw : SplitLines(ValidUtf8(text))) {
        if (raw.empty() || raw.front() == '#') continue;
        const std::vector<std::string_view> f = splitTabs(raw);
        TCity c;
        if (f.size() < 5 || Trim(f[0]).empty() || !readAngle(f[3], 90, c.Latitude) ||
            !readAngle(f[4], 180, c.Longitude)) {
            ++skipped;
            continue;
        }
        c.Name = std::string(Trim(f[0]));
        c.AsciiName = std::string(Trim(f[1]));
        c.Country = std::string(Trim(f[2]));
        c.Elevation = std::numeric_limits<double>::quiet_NaN();
        if (f.size() > 5 && !Trim(f[5]).empty() && !ParseDouble(f[5], c.Elevation)) {
            c.Elevation = std::numeric_limits<double>::quiet_NaN();
            ++badElevations;
        }
        m_upperNames.push_back(foldAccents(UpperCase(c.Name)) + '\t' + foldAccents(UpperCase(c.AsciiName)));
        m_cities.push_back(std::move(c));
    }
    const std::string prefix = source.empty() ? std::string() : source + ": ";
    if (warnings && skipped)
        warnings->AddText(prefix + std::to_string(skipped) +
                          " lines without a name or a sound position left out");
    if (warnings && badElevations)
        warnings->AddText(prefix + std::to_string(badElevations) +
                          " elevations that are not numbers taken as unknown");
}

std::vector<std::size_t> TCityList::Find(std::string_view text) const
{
    std::string_view name = Trim(text);
    std::string_view country;
    if (const auto comma = name.rfind(','); comma != std::string_view::npos) {
        country = Trim(name.substr(comma + 1));
        name = Trim(name.substr(0, comma));
    }
    const std::string wanted = foldAccents(UpperCase(name));
    std::vector<std::size_t> exact, partial;
    if (wanted.empty()) return exact;
    for (std::size_t i = 0; i < m_cities.size(); ++i) {
        const std::string& upper = m_upperNames[i];
        if (upper.find(wanted) == std::string::npos) continue;
        if (!country.empty() && !SameText(m_cities[i].Country, country)) continue;
        const std::size_t tab = upper.find('\t');
        const bool same = std::string_view(upper).substr(0, tab) == wanted ||
                          std::string_view(upper).substr(tab + 1) == wanted;
        (same ? exact : partial).push_back(i);
    }
    exact.insert(exact.end(), partial.begin(), partial.end());
    return exact;
}

} // namespace kv
