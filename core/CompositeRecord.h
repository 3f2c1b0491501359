#pragma once
// The stored forms of the composite designer's data: materials of the
// materials file ("materials.dat") and the layers and results of a composite
// in the composite file ("composition.dat"). Every value read is checked; a
// value that had to be changed is reported in a list of faults.
#include "core/CompositeDesign.h"

#include <string>
#include <string_view>
#include <vector>

class TCustomIniFile;

namespace kv {

/// Name of the materials file in the data folder.
inline constexpr const char* kMaterialFileName = "materials.dat";
/// Largest thickness of one layer, mm.
inline constexpr double kMaxLayerThickness = 10000;

/// One building material: the section of that name in the materials file.
struct MaterialProps
{
    std::string Name;
    double L = 0;  ///< default layer thickness, mm
    double k = 0;  ///< thermal conductivity, W/(m·K)
    double ro = 0; ///< density, kg/m³
    double cp = 0; ///< specific heat, kJ/(kg·K)
    double R = 0;  ///< resistance of one layer, m²·K/W; used when k is 0
};

/// The materials in file order. A missing key reads as 0; a value that is not a number or is
/// negative reads as 0 and a thickness beyond the largest layer as that largest one, each noted
/// in `faults` ("Material \"Cork\": k \"abc\" read, 0 used").
std::vector<MaterialProps> ReadMaterials(const TCustomIniFile& file, std::vector<std::string>* faults);
/// The material of that name (letter case ignored), or null.
const MaterialProps* FindMaterial(const std::vector<MaterialProps>& materials, std::string_view name);
/// A layer of `L` mm of the material, its R computed from k when k is not 0.
CompositeLayer LayerOf(const MaterialProps& material, double L);

/// The two parts of a layer line: the material's name is everything before the LAST comma (a
/// name may hold commas), the thickness the text after it; both trimmed.
struct LayerLineParts
{
    std::string Material;
    std::string Thickness;
};
LayerLineParts SplitLayerLine(std::string_view line);
/// "name, thickness" with the thickness "%0.1f" mm; an empty name is written "None".
std::string LayerLineText(std::string_view material, double L);

/// A layer as the composite file stores it.
struct StoredLayer
{
    std::string Material;
    double L = 0; ///< mm
};

/// The layers of composite `name` ("Count" lines "Line1" …); none when the section is missing. A
/// thickness that is not a number or is negative reads as 0, one beyond the largest layer as that
/// largest one, each noted in `faults`; so is a "Count" that is not a sound number of layers.
std::vector<StoredLayer> ReadCompositeLayers(const TCustomIniFile& file, std::string_view name,
                                             std::vector<std::string>* faults);

/// The layers with their materials' properties and the stored thicknesses; a material not in
/// `materials` gives a row of zeros with its name, and the name goes to `missing` (once).
std::vector<CompositeLayer> LayersWithMaterials(const std::vector<StoredLayer>& stored,
                                                const std::vector<MaterialProps>& materials,
                                                std::vector<std::string>& missing);

/// Replaces section `name` (erased first, so no key of an older version stays) by the results
/// "Uo", "Cw", "e", "Lo", "Count" and one "Line<n>" per layer, in that order. The results are
/// written as given: the caller passes them as it shows them. Layers without a material and
/// without thickness are left out. Nothing is flushed: the caller updates the file.
void WriteCompositeSection(TCustomIniFile& file, std::string_view name, const CompositeResult& shown,
                           const std::vector<CompositeLayer>& layers);

/// Why a composite name cannot be stored.
enum class CompositeNameFault
{
    None,
    Blank,       ///< empty
    Underscore,  ///< holds "_"
    NotASection, ///< holds "[" or "]", or begins or ends with a blank: no INI section could hold it
};
CompositeNameFault CheckCompositeName(std::string_view name);

} // namespace kv

#include <functional>

namespace kv {

/// The results rounded as the designer shows them in its metric units: Uo to 5 significant digits,
/// Cw, Lo and the fraction to one decimal.
CompositeResult RoundedAsShown(const CompositeResult& result);

/// Recomputes every composite of the composite file `path` from `materials` and replaces the file
/// in one step: the new text is built in memory and renamed over the old file, so a failure on the
/// way (an exception from `shown`, a file that cannot be written) leaves the old file as it was.
/// `shown` turns each result into the values to store. Materials not found go to `missing` (once
/// each), values read out of range to `faults`. Returns the number of composites written; throws
/// EIniFileException when the file cannot be written.
int RefreshCompositeFile(const std::string& path, const std::vector<MaterialProps>& materials,
                         const std::function<CompositeResult(const CompositeResult&)>& shown,
                         std::vector<std::string>& missing, std::vector<std::string>* faults);

} // namespace kv
