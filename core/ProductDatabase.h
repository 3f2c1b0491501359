#pragma once
// The product database "Produce.dat": one section per product group, one key
// per product, whose value holds six fields: lowest and highest storage
// relative humidity (%), freezing point (°C), water content (%), heat of
// respiration (kJ/kg/day) and food type (1 to 5).
#include "core/TProductLoad.h"

#include <string>
#include <vector>

class CoreContext;

namespace kv {

/// Name of the product database in the data folder.
inline constexpr const char* kProductFileName = "Produce.dat";

/// Reads the six fields of `value` into the product's `FreezePoint`, `Water`,
/// `Respiration` and `Category` (food type − 1). False when any field could
/// not be converted (such a property is set to 0, the others are still read)
/// or lies outside its sound range (freezing point −60 to 90 °C, water 0 to
/// 100 %, respiration not negative, food type 1 to 5; limited to it).
bool ParseProduct(const std::string& value, TProductLoad& product);

/// Refreshes the product's properties from the database; false when the
/// database or the product is missing or its value does not parse.
bool LoadProductProperties(const CoreContext& context, TProductLoad& product);

/// Refreshes every product from the database and lists the products that
/// are missing or wrong. False only when the database does not exist.
bool CheckProducts(const CoreContext& context, std::vector<TProductLoad>& products);

/// Picture index of a product group (letter case ignored); 10 for any group
/// without a picture of its own.
int GroupPicture(const std::string& group);

} // namespace kv
