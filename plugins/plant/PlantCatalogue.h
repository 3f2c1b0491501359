#pragma once
// The rating catalogue of the reference plant selection library: a CSV file of
// rating points, one line per model, evaporating and condensing temperature.
#include <istream>
#include <stdexcept>
#include <string>
#include <vector>

/// One rating point of a model.
struct TRatingPoint
{
    std::string Range;       ///< the product range the model belongs to
    std::string Refrigerant; ///< e.g. "R404A"
    std::string Model;       ///< the model's name within its range
    double Te = 0;           ///< evaporating temperature, °C
    double Tc = 0;           ///< condensing temperature, °C
    double Capacity = 0;     ///< refrigerating capacity, kW
    int Line = 0;            ///< line number in the catalogue, from 1
};

/// A catalogue line that cannot be read; the text names the file and the line.
class EPlantCatalogue : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

namespace kv {

/// Reads the rating points of a catalogue. Blank lines and lines starting with "#"
/// are skipped, as is a first line whose first field is "range" (a header). Every other
/// line holds six comma-separated fields: range, refrigerant, model, evaporating °C,
/// condensing °C, capacity kW. Throws EPlantCatalogue "Line N of <name>: <reason>" for a
/// line that does not fit, and for a model rated twice at the same temperatures.
std::vector<TRatingPoint> ReadPlantCatalogue(std::istream& in, const std::string& name);

/// The catalogue file at `path`; throws EPlantCatalogue when it cannot be opened.
std::vector<TRatingPoint> ReadPlantCatalogueFile(const std::string& path);

} // namespace kv
