#pragma once
// Searches over the places of a world locations database: by name and by
// distance from a point on the Earth.
#include <cstddef>
#include <string_view>
#include <vector>

namespace kv {

struct TWorldLocation;

/// Mean radius of the Earth, km (IUGG mean radius R1).
inline constexpr double kEarthRadiusKm = 6371.0088;

/// Great-circle distance between two points, km, on a sphere of the mean radius (within about
/// 0.5 % of the distance on the ellipsoid). Angles in degrees.
double GreatCircleKm(double lat1, double lon1, double lat2, double lon2);

/// A place found and its distance from the point searched, km.
struct TNearLocation
{
    std::size_t Record = 0;
    double DistanceKm = 0;
};

/// The `count` places nearest to the point, nearest first (equal distances in record order).
/// Places whose position is not a finite number are passed over.
std::vector<TNearLocation> NearestLocations(const std::vector<TWorldLocation>& places, double latitude,
                                            double longitude, std::size_t count);

/// The numbers of the places whose name contains `text`, letter case ignored, in record order.
std::vector<std::size_t> FindLocations(const std::vector<TWorldLocation>& places, std::string_view text);

} // namespace kv
