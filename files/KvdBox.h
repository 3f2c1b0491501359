#pragma once
// The box part of the binary project file: name, barometric pressure, room
// air, the structures with their openings, the zones and the dimensions.
#include "core/psy/Psychro.h"

#include <cstdint>
#include <memory>
#include <string>

class CoreContext;
class TBox;
class TReadWarnings;
class TStructure;

namespace kv {

class KvdReader;
class KvdWriter;

/// Air text of a state as the project files store it: dry bulb and wet bulb,
/// joined by "/", each with two decimals ("32.00/21.00") or as many more as it
/// takes to read back the same state (a wet bulb computed from 90 % relative
/// humidity would otherwise come back as 89.9 %).
std::string AirStateText(const TPsyState& state);

/// An integer value that the model keeps in a byte; anything outside 0 ... 255 is corrupt.
std::uint8_t ReadByte(KvdReader& r);

void WriteStructure(KvdWriter& w, const TStructure& s);
/// Reads one structure, choosing its class by the stored kind, or by the
/// caption when the kind is empty (older files). U, thickness and area are
/// left to the composite refresh that follows the dimensions.
std::unique_ptr<TStructure> ReadStructure(KvdReader& r, TBox& box);

void WriteBox(KvdWriter& w, const TBox& box);
/// A new box from the stream, composites and areas refreshed (without the
/// warning window). A pressure, air state or dimension outside its field's
/// range is brought into it and noted in `warnings`.
std::unique_ptr<TBox> ReadBox(KvdReader& r, CoreContext& context, TReadWarnings& warnings);

} // namespace kv
