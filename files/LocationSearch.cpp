#include "files/LocationSearch.h"

#include "base/IniText.h"
#include "base/TextEncoding.h"
#include "files/WorldLocations.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kv {

double GreatCircleKm(double lat1, double lon1, double lat2, double lon2)
{
    constexpr double rad = std::numbers::pi / 180.0;
    const double p1 = lat1 * rad;
    const double p2 = lat2 * rad;
    const double dl = (lon2 - lon1) * rad;
    // Vincenty's formula on the sphere: the central angle from the atan2 of the cross and dot
    // products, well-conditioned from the same point to the antipodes (haversine loses digits
    // near the antipodes, the law of cosines for short distances).
    const double x = std::cos(p2) * std::sin(dl);
    const double y = std::cos(p1) * std::sin(p2) - std::sin(p1) * std::cos(p2) * std::cos(dl);
    const double dot = std::sin(p1) * std::sin(p2) + std::cos(p1) * std::cos(p2) * std::cos(dl);
    return kEarthRadiusKm * std::atan2(std::hypot(x, y), dot);
}

std::vector<TNearLocation> NearestLocations(const std::vector<TWorldLocation>& places, double latitude,
                                            double longitude, std::size_t count)
{
    std::vector<TNearLocation> found;
    found.reserve(places.size());
    for (std::size_t i = 0; i < places.size(); ++i) {
        const TWorldLocation& p = places[i];
        if (!std::isfinite(p.Latitude) || !std::isfinite(p.Longitude)) continue;
        found.push_back({i, GreatCircleKm(latitude, longitude, p.Latitude, p.Longitude)});
    }
    const auto nearer = [](const TNearLocation& a, const TNearLocation& b) {
        return a.DistanceKm != b.DistanceKm ? a.DistanceKm < b.DistanceKm : a.Record < b.Record;
    };
    count = std::min(count, found.size());
    std::partial_sort(found.begin(), found.begin() + static_cast<std::ptrdiff_t>(count), found.end(), nearer);
    found.resize(count);
    return found;
}

std::vector<std::size_t> FindLocations(const std::vector<TWorldLocation>& places, std::string_view text)
{
    const std::string wanted = UpperCase(Trim(text));
    std::vector<std::size_t> found;
    std::string upper;
    for (std::size_t i = 0; i < places.size(); ++i) {
        upper.clear();
        AppendUpperCase(upper, places[i].Name);
        if (upper.find(wanted) != std::string::npos) found.push_back(i);
    }
    return found;
}

} // namespace kv
