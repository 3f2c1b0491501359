#pragma once
// Reading the values of a wall composite from the composite file
// ("composition.dat"): the overall U-value "Uo" and the total thickness "Lo".
#include <string>

class TMemIniFile;

namespace kv {

/// Name of the composite file in the data folder.
inline constexpr const char* kCompositeFileName = "composition.dat";

/// U-value, W/(m²·K), and total thickness, mm, of one composite.
struct CompositeValues
{
    double U = 0;
    double Thickness = 0;
};

/// Reads composite `name` from `file` (a parsed copy of `fileName`). False
/// when the section does not exist (the values are then 0). When "Lo" is
/// absent or negative the thickness is the sum of the layers' thicknesses,
/// and that sum is written back to the file as "Lo". A "Uo" that is not a
/// number, not finite or negative gives U = 0 and `fault` (when given) says so
/// ("Uo \"abc\" read, 0 used"); otherwise `fault` is emptied.
bool ReadCompositeValues(const TMemIniFile& file, const std::string& fileName, const std::string& name,
                         CompositeValues& values, std::string* fault = nullptr);

} // namespace kv
