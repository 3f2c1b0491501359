#include "files/FileLimits.h"

#include "base/NumText.h"
#include "base/RequireFinite.h"
#include "core/ReadWarnings.h"
#include "core/TKelvista.h"

#include <cmath>

namespace kv {

void CheckLimit(std::size_t count, std::size_t limit, const char* what)
{
    if (count > limit)
        throw ELimitError("More than " + std::to_string(limit) + " " + what + ": a project holds at most " +
                          std::to_string(limit));
}

void CheckProjectLimits(const TKelvista& project)
{
    CheckLimit(project.Box->Structures.size(), kMaxStructures, "structures");
    CheckLimit(project.Box->Zones.size(), kMaxZones, "zones");
    CheckLimit(project.Box->Dims.size(), kMaxDims, "dimensions");
    CheckLimit(project.Products.size(), kMaxProducts, "products");
    CheckLimit(project.EquipItems.size(), kMaxEquipItems, "equipment lines");
}

void CheckFileSize(std::size_t size, std::size_t limit)
{
    if (size > limit)
        throw ELimitError("The file is larger than " + std::to_string(limit >> 20) +
                          " MB, the largest project file taken");
}

double WritableNumber(double value, const std::string& field)
{
    RequireFinite(value, field);
    if (std::fpclassify(value) == FP_SUBNORMAL)
        throw ELimitError(field + " of " + WarningNumber(value) + " is too small to be written");
    return value;
}

std::string WritableFixed(double value, int decimals, const std::string& field, bool zeroAllowed)
{
    std::string text = FormatFixed(WritableNumber(value, field), decimals);
    double written = 0;
    if (!zeroAllowed && value != 0 && ParseDouble(text, written) && written == 0)
        throw ELimitError(field + " of " + WarningNumber(value) + " is too small to be written");
    return text;
}

} // namespace kv
