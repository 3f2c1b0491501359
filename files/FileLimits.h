#pragma once
// The size of a project the files take in and write out. A real cold room
// has a few dozen structures, a handful of zones, dimensions and products;
// these limits leave a margin of thousands while keeping the memory and time
// of reading and solving the largest accepted file bounded. Readers refuse a
// file beyond them and writers refuse to write one, so that whatever is
// written reads back.
#include "base/KvError.h"

#include <cstddef>
#include <string>

class TKelvista;

namespace kv {

/// Most structures (walls, floors, roofs, doors, windows) of one project.
inline constexpr std::size_t kMaxStructures = 100000;
/// Most adjacent zones of one project.
inline constexpr std::size_t kMaxZones = 10000;
/// Most dimensions of one project.
inline constexpr std::size_t kMaxDims = 10000;
/// Most product lines of one project.
inline constexpr std::size_t kMaxProducts = 10000;
/// Most lines of the equipment breakdown of one project.
inline constexpr std::size_t kMaxEquipItems = 10000;
/// Largest binary project file, bytes (64 MiB).
inline constexpr std::size_t kMaxKvdBytes = std::size_t(64) << 20;
/// Largest XML project file, bytes (48 MiB): the parsed document takes up to
/// about 17 times its text, so this keeps a read under 1 GB.
inline constexpr std::size_t kMaxKvxBytes = std::size_t(48) << 20;

/// Throws ELimitError ("More than 100000 structures: a project holds at most
/// 100000") when `count` exceeds `limit`; `what` is the plural noun.
void CheckLimit(std::size_t count, std::size_t limit, const char* what);

/// Throws ELimitError when the project has more structures, zones,
/// dimensions, products or equipment lines than a file may hold.
void CheckProjectLimits(const TKelvista& project);

/// Throws ELimitError when a file's `size` in bytes exceeds `limit`.
void CheckFileSize(std::size_t size, std::size_t limit);

/// `value` in fixed notation with `decimals` digits, as a file holds it.
/// Throws ELimitError naming `field` when the value is infinite, NaN or
/// underflowed (subnormal), or, unless `zeroAllowed`, when a value that is
/// not zero would be written as zero: whatever is written must read back.
std::string WritableFixed(double value, int decimals, const std::string& field, bool zeroAllowed = true);

/// Throws ELimitError naming `field` when `value` is infinite, NaN or underflowed.
double WritableNumber(double value, const std::string& field);

} // namespace kv
