#pragma once
// Choosing a model from the rating catalogue for a duty at an evaporating and a
// condensing temperature.
#include "PlantCatalogue.h"

#include <optional>
#include <string>
#include <vector>

namespace kv {

/// The capacity, kW, of one model at `te`, `tc` (°C), interpolated bilinearly between
/// the four rating points around them; empty when the model lacks one of those points
/// (the temperatures lie outside its rated points, or its grid has a hole there).
/// `points` are the rating points of that one model.
std::optional<double> RatedCapacity(const std::vector<const TRatingPoint*>& points, double te, double tc);

/// The text naming the smallest model of the range (any range when `range` is empty)
/// and refrigerant (names compare without regard to case) whose capacity at `te`, `tc`
/// meets `duty` (kW), or saying why no model does.
std::string SelectPlantModel(const std::vector<TRatingPoint>& catalogue, const std::string& range,
                             const std::string& refrigerant, double te, double tc, double duty);

} // namespace kv
