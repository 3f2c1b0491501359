#pragma once
// The sun exposure of a structure in words, as the box designer's detail panel
// (long form) and the report's structure table (short form) show it.
#include <string>

class TStructure;

namespace kv {

/// Long form: "Not sunlit", or "Sunlit, " + orientation + ", " + colour + " surface"
/// ("Sunlit, flat, dark surface"). Short form: "-", or orientation + ", " + colour + " surf."
/// ("E/W, med. surf.").
std::string SunDescription(const TStructure& s, bool shortForm);

} // namespace kv
