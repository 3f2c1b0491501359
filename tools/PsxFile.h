#pragma once
// The moist-air state file (.psx): exactly one state record, the fifteen
// values as little-endian 64-bit floats in record order, no header.
#include "core/psy/Psychro.h"

#include <string>

namespace kv {
/// Size of a state file, bytes.
inline constexpr std::size_t kPsxFileSize = 120;

/// Reads a state file; false (and `state` unchanged) when the file cannot be read, is not a
/// regular file of exactly 120 bytes or holds a value that is not a finite number.
bool ReadPsxFile(const std::string& fileName, TPsyState& state);
/// Writes a state file as every file is saved (kv::WriteFileAtomically: the old file stays until
/// the new one is complete); false when it cannot be written in full.
bool WritePsxFile(const std::string& fileName, const TPsyState& state);
} // namespace kv
