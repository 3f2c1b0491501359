#include "core/CompositeFile.h"

#include "base/KvError.h"
#include "base/NumText.h"
#include "base/ini/TIniFile.h"
#include "base/ini/TMemIniFile.h"

#include <cmath>

namespace {

/// Thickness of one layer line "material, thickness": the text after the last
/// comma; a text that is not a number counts 0.
double layerThickness(const std::string& line)
{
    const auto comma = line.rfind(',');
    double value = 0;
    const std::string text = comma == std::string::npos ? line : line.substr(comma + 1);
    if (!kv::ParseDouble(text, value) || !std::isfinite(value)) return 0;
    return value;
}

} // namespace

namespace kv {

bool ReadCompositeValues(const TMemIniFile& file, const std::string& fileName, const std::string& name,
                         CompositeValues& values, std::string* fault)
{
    values = CompositeValues();
    if (fault) fault->clear();
    if (!file.SectionExists(name)) return false;
    const std::string uText = file.ReadString(name, "Uo", "");
    double u = 0;
    if (!uText.empty() && (!kv::ParseDouble(uText, u) || !std::isfinite(u) || u < 0)) {
        // A U-value that is not a number or is negative: 0, as for a missing composite, and said.
        u = 0;
        if (fault) *fault = "Uo \"" + uText + "\" read, 0 used";
    }
    values.U = u;
    values.Thickness = file.ReadFloat(name, "Lo", -1);
    if (values.Thickness >= 0) return true;
    const int count = file.ReadInteger(name, "Count", 0);
    double sum = 0;
    for (int i = 1; i <= count; ++i)
        sum += layerThickness(file.ReadString(name, "Line" + std::to_string(i), ""));
    values.Thickness = sum;
    // "Lo" is only a cache of the layer sum: a file we may not write (an
    // installed read-only copy) must not stop the calculation.
    try {
        TIniFile out(fileName);
        out.WriteFloat(name, "Lo", sum);
        out.UpdateFile();
    } catch (const EKvError&) {
    }
    return true;
}

} // namespace kv
