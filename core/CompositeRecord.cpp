#include "core/CompositeRecord.h"

#include "base/IniText.h"
#include "base/NumText.h"
#include "base/ini/TBatchIniFile.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace kv {

namespace {

bool SameName(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

/// A value of 0 … hi read from `text`; an empty text is 0. Anything else is brought into that range
/// and `fault` says so ("abc" read, 0 used).
double CheckedValue(std::string_view text, double hi, std::string& fault)
{
    fault.clear();
    const std::string_view t = Trim(text);
    if (t.empty()) return 0;
    double v = 0;
    if (!ParseDouble(t, v)) {
        fault = "\"" + std::string(t) + "\" read, 0 used";
        return 0;
    }
    if (v < 0) {
        fault = "\"" + std::string(t) + "\" read, 0 used";
        return 0;
    }
    if (v > hi) {
        fault = "\"" + std::string(t) + "\" read, " + FloatToText(hi) + " used";
        return hi;
    }
    return v;
}

} // namespace

std::vector<MaterialProps> ReadMaterials(const TCustomIniFile& file, std::vector<std::string>* faults)
{
    std::vector<std::string> names;
    file.ReadSections(names);
    std::vector<MaterialProps> materials;
    materials.reserve(names.size());
    for (const std::string& name : names) {
        MaterialProps m;
        m.Name = name;
        struct Key
        {
            const char* ident;
            double* value;
            double hi;
        };
        // A layer is at most kMaxLayerThickness thick; the properties have no upper bound of their own.
        const Key keys[] = {{"L", &m.L, kMaxLayerThickness},
                            {"k", &m.k, 1e300},
                            {"ro", &m.ro, 1e300},
                            {"cp", &m.cp, 1e300},
                            {"R", &m.R, 1e300}};
        for (const Key& key : keys) {
            std::string fault;
            *key.value = CheckedValue(file.ReadString(name, key.ident, ""), key.hi, fault);
            if (!fault.empty() && faults)
                faults->push_back("Material \"" + name + "\": " + key.ident + " " + fault);
        }
        materials.push_back(std::move(m));
    }
    return materials;
}

const MaterialProps* FindMaterial(const std::vector<MaterialProps>& materials, std::string_view name)
{
    const auto it = std::find_if(materials.begin(), materials.end(),
                                 [&](const MaterialProps& m) { return SameName(m.Name, name); });
    return it == materials.end() ? nullptr : &*it;
}

CompositeLayer LayerOf(const MaterialProps& material, double L)
{
    CompositeLayer layer{material.Name, L, material.R, material.k, material.ro, material.cp};
    layer.R = LayerResistance(L, material.k, material.R);
    return layer;
}

LayerLineParts SplitLayerLine(std::string_view line)
{
    const auto comma = line.rfind(',');
    if (comma == std::string_view::npos) return {std::string(Trim(line)), std::string()};
    return {std::string(Trim(line.substr(0, comma))), std::string(Trim(line.substr(comma + 1)))};
}

std::string LayerLineText(std::string_view material, double L)
{
    const std::string_view name = Trim(material);
    return (name.empty() ? std::string("None") : std::string(name)) + ", " + FormatFixed(L, 1);
}

std::vector<StoredLayer> ReadCompositeLayers(const TCustomIniFile& file, std::string_view name,
                                             std::vector<std::string>* faults)
{
    std::vector<StoredLayer> layers;
    if (Trim(name).empty() || !file.SectionExists(name)) return layers;
    const std::string section(name);
    const std::string countText = file.ReadString(section, "Count", "0");
    long long count = 0;
    // More layer lines than the section could hold is no sound count: the lines present are read.
    if (!ParseInt(Trim(countText), count) || count < 0 || count > 100000) {
        std::vector<std::string> keys;
        file.ReadSection(section, keys);
        count = std::count_if(keys.begin(), keys.end(), [](const std::string& k) {
            return k.size() > 4 && SameName(std::string_view(k).substr(0, 4), "Line");
        });
        if (faults)
            faults->push_back("Composite \"" + section + "\": Count \"" + countText + "\" read, " +
                              std::to_string(count) + " used");
    }
    for (long long i = 1; i <= count; ++i) {
        const std::string key = "Line" + std::to_string(i);
        const LayerLineParts parts = SplitLayerLine(file.ReadString(section, key, ""));
        std::string fault;
        const double L = CheckedValue(parts.Thickness, kMaxLayerThickness, fault);
        if (!fault.empty() && faults)
            faults->push_back("Composite \"" + section + "\": " + key + " thickness " + fault);
        layers.push_back({parts.Material, L});
    }
    return layers;
}

std::vector<CompositeLayer> LayersWithMaterials(const std::vector<StoredLayer>& stored,
                                                const std::vector<MaterialProps>& materials,
                                                std::vector<std::string>& missing)
{
    std::vector<CompositeLayer> layers;
    layers.reserve(stored.size());
    for (const StoredLayer& s : stored) {
        if (const MaterialProps* m = FindMaterial(materials, s.Material)) {
            layers.push_back(LayerOf(*m, s.L));
            continue;
        }
        layers.push_back({s.Material, s.L, 0, 0, 0, 0});
        const bool noted = std::any_of(missing.begin(), missing.end(),
                                       [&](const std::string& n) { return SameName(n, s.Material); });
        if (!noted) missing.push_back(s.Material);
    }
    return layers;
}

void WriteCompositeSection(TCustomIniFile& file, std::string_view name, const CompositeResult& shown,
                           const std::vector<CompositeLayer>& layers)
{
    file.EraseSection(name);
    file.WriteFloat(name, "Uo", shown.Uo);
    file.WriteFloat(name, "Cw", shown.Cw);
    file.WriteFloat(name, "e", shown.Fraction);
    file.WriteFloat(name, "Lo", shown.Lo);
    std::vector<const CompositeLayer*> used;
    for (const CompositeLayer& layer : layers)
        if (!Trim(layer.Material).empty() || layer.L != 0) used.push_back(&layer);
    file.WriteInteger(name, "Count", static_cast<int>(used.size()));
    for (std::size_t i = 0; i < used.size(); ++i)
        file.WriteString(name, "Line" + std::to_string(i + 1), LayerLineText(used[i]->Material, used[i]->L));
}

CompositeNameFault CheckCompositeName(std::string_view name)
{
    if (Trim(name).empty()) return CompositeNameFault::Blank;
    if (name.find('_') != std::string_view::npos) return CompositeNameFault::Underscore;
    if (name.find_first_of("[]") != std::string_view::npos || Trim(name).size() != name.size())
        return CompositeNameFault::NotASection;
    return CompositeNameFault::None;
}

CompositeResult RoundedAsShown(const CompositeResult& result)
{
    CompositeResult shown = result;
    double v = 0;
    if (ParseDouble(FormatGeneral(result.Uo, 5), v)) shown.Uo = v;
    if (ParseDouble(FormatFixed(result.Cw, 1), v)) shown.Cw = v;
    if (ParseDouble(FormatFixed(result.Lo, 1), v)) shown.Lo = v;
    if (ParseDouble(FormatFixed(result.Fraction, 1), v)) shown.Fraction = v;
    return shown;
}

int RefreshCompositeFile(const std::string& path, const std::vector<MaterialProps>& materials,
                         const std::function<CompositeResult(const CompositeResult&)>& shown,
                         std::vector<std::string>& missing, std::vector<std::string>* faults)
{
    // Every write below only changes the parsed lines; UpdateFile replaces the file at the end.
    TBatchIniFile file(path);
    std::vector<std::string> names;
    file.ReadSections(names);
    std::vector<std::string> done;
    for (const std::string& name : names) {
        // A name repeated in the file is one composite (the first section answers).
        if (std::any_of(done.begin(), done.end(), [&](const std::string& d) { return SameName(d, name); }))
            continue;
        done.push_back(name);
        std::vector<CompositeLayer> layers =
            LayersWithMaterials(ReadCompositeLayers(file, name, faults), materials, missing);
        const CompositeResult result = ComputeComposite(layers);
        WriteCompositeSection(file, name, shown(result), layers);
    }
    file.UpdateFile();
    return static_cast<int>(done.size());
}

} // namespace kv
