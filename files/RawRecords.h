#pragma once
// The two lists of the binary project file that hold fixed-size memory
// images of records rather than tagged values: one 576-byte record per
// product in the room and one 272-byte record per equipment breakdown line.
// Texts in them are short strings (a length byte, then up to 255 bytes in the
// Windows Western code page); padding and unused text bytes are zeros.
#include "core/TEquipItem.h"
#include "core/TProductLoad.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace kv {

inline constexpr std::size_t kProductRecordSize = 576;
inline constexpr std::size_t kEquipRecordSize = 272;

// A list of raw records ends where the next byte is 0, and the first byte of
// a record is the length of its first text. A record whose first text is
// empty would therefore end the list early and misalign the rest of the file,
// so the writer stores an empty first text as one blank, and the reader takes
// a first text of exactly one blank back as empty.

/// The product's record; texts longer than 255 bytes are cut.
std::string EncodeProductRecord(const TProductLoad& product);
/// Throws EReadError when the size is wrong or a number is not finite.
TProductLoad DecodeProductRecord(std::string_view record);

std::string EncodeEquipRecord(const TEquipItem& item);
TEquipItem DecodeEquipRecord(std::string_view record);

} // namespace kv
