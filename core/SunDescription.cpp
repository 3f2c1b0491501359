#include "core/SunDescription.h"

#include "core/TStructure.h"

namespace kv {

std::string SunDescription(const TStructure& s, bool shortForm)
{
    if (!s.SunLit) return shortForm ? "-" : "Not sunlit";
    const std::string orientation = OrientationShortName(s.Orientation);
    if (shortForm) return orientation + ", " + SurfaceShortName(s.Surface) + " surf.";
    return "Sunlit, " + orientation + ", " + SurfaceName(s.Surface) + " surface";
}

} // namespace kv
