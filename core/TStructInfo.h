#pragma once
// Default values of the five kinds of structure: the factory set fixed in the
// program and the current set the user may change. The current set is kept
// in the user's settings store (section "Box" of the shared key) through the
// small DefaultsStore seam, so the core does not know where it lives.
#include <array>
#include <cstdint>
#include <string>

/// The defaults of one kind of structure.
struct TStructInfo
{
    std::string composite;   ///< composite (construction) name
    std::string SOutsideAir; ///< zone beyond the structure
    std::string SArea;       ///< area formula
    bool SunLit = false;
    std::uint8_t Orientation = 0; ///< 0 North/South, 1 East/West, 2 Horizontal
    std::uint8_t Surface = 1;     ///< 0 Dark, 1 Medium, 2 Light
    std::string SDHeight;         ///< opening height formula
    std::string SDWidth;          ///< opening width formula
    std::uint8_t LeakType = 0;    ///< 0 Automatic, 1 Manual
    double AirChanges = 0;        ///< per hour
    bool StripCurtain = false;
    std::uint8_t Usage = 0; ///< 0 Normal, 1 Heavy, 2 Light, 3 Specified
    std::int32_t NPassages = 0;
    std::int32_t SecsPerPassage = 0;
    std::int32_t MinsStandsOpen = 0;

    bool operator==(const TStructInfo&) const = default;
};

/// Kinds of structure, in the order of their `KindIndex`.
enum TStructKind : int
{
    skWall = 0,
    skFloor = 1,
    skRoof = 2,
    skDoor = 3,
    skWindow = 4
};

namespace kv {

inline constexpr int kStructKindCount = 5;

/// "Wall", "Floor", "Roof", "Door" or "Window".
const char* StructKindName(int kind);

/// The factory defaults, fixed in the program.
const std::array<TStructInfo, kStructKindCount>& FactoryStructDefaults();

} // namespace kv

/// The current defaults, one record per kind; they start as the factory set.
struct TStructDefaults
{
    TStructDefaults() : Current(kv::FactoryStructDefaults()) {}
    std::array<TStructInfo, kv::kStructKindCount> Current;
};

/// Where the current defaults are kept between runs (the user's settings
/// store). Values are exchanged as text: flags "1"/"0", integers in decimal,
/// floats in the shortest form that reads back exactly.
class DefaultsStore
{
public:
    virtual ~DefaultsStore() = default;
    /// False when the value is absent.
    virtual bool readValue(const std::string& section, const std::string& key, std::string& value) const = 0;
    virtual void writeValue(const std::string& section, const std::string& key, const std::string& value) = 0;
};

namespace kv {

/// Section of the store that holds the defaults.
inline constexpr const char* kStructDefaultsSection = "Box";

/// Overlays the current defaults with the values found in `store` (keys such
/// as "Wallcomposite", "DoorNPassages"); an absent or unreadable value keeps
/// what `defaults` holds.
void LoadStructDefaults(TStructDefaults& defaults, const DefaultsStore& store);

/// Writes the current defaults into `store`.
void StoreStructDefaults(const TStructDefaults& defaults, DefaultsStore& store);

} // namespace kv
