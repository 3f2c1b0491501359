#pragma once
// The cold room's box: its inside air, its structures and openings, the air
// zones beyond them and the dimension variables of the area formulas. The box
// mirrors every dimension into the shared evaluator so formulas see it.
#include "core/TLeak.h"
#include "core/TStructure.h"
#include "core/psy/Psychro.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class CoreContext;

namespace kv {

/// Orders names without regard to letter case (ASCII).
struct CaseLess
{
    bool operator()(const std::string& a, const std::string& b) const;
};

} // namespace kv

class TBox
{
public:
    explicit TBox(CoreContext& context);
    ~TBox();
    TBox(const TBox&) = delete;
    TBox& operator=(const TBox&) = delete;

    /// Frees the structures, removes the dimensions (and their evaluator variables) and the zones.
    void Clear();
    /// Becomes a copy of `other` (structures by class, zones, dimensions).
    void Assign(const TBox& other);
    /// Appends a structure; returns its index.
    int AddStructure(std::unique_ptr<TStructure> s);

    /// m³: length × width × height.
    double Volume() const;
    /// m²: length × width.
    double FloorArea() const;

    /// Value of a dimension; an unknown name is reported and reads as 1.
    double DimValue(const std::string& name) const;
    double Height() const { return DimValue("height"); }
    double Length() const { return DimValue("length"); }
    double Width() const { return DimValue("width"); }
    /// Overwrites an existing dimension (not its evaluator variable); an
    /// unknown name is reported and nothing changes.
    void SetDimValue(const std::string& name, double value);
    void SetHeight(double value) { SetDimValue("height", value); }
    void SetLength(double value) { SetDimValue("length", value); }
    void SetWidth(double value) { SetDimValue("width", value); }
    /// Adds or updates a dimension and its evaluator variable. A new
    /// dimension of 0 becomes 1; 0 never overwrites an existing one.
    void SetDim(const std::string& name, double value);

    /// Adds a zone parsed from air text ("32/21" when empty) at the room
    /// pressure, or overwrites an existing one when the text is not empty.
    void SetZone(const std::string& name, const std::string& airText);
    /// The zone's air; an unknown zone is reported and gives the air of "32/21".
    TPsyState ZoneAir(const std::string& name) const;

    /// Normalises a formula (no blanks, lower case), registers every name it
    /// uses as a dimension (new ones with value 1), except the evaluator's
    /// constants and "x", and returns the normalised text.
    std::string RegisterFormula(const std::string& text);
    /// Removes the dimensions no structure uses, except length, width and height.
    void PurgeDims();
    /// Removes the zones no structure names exactly as its outside air.
    void PurgeZones();

    /// Dry-air mass flow through an opening, kg/s averaged over the day;
    /// also sets the opening's equivalent `AirChanges`.
    double LeakMassFlow(TLeak& leak);
    /// Refreshes U, thickness and area of `structures` from the composite
    /// file; false when the file or a composite is missing.
    bool LoadComposites(const std::vector<TStructure*>& structures, bool showWarning);
    /// `LoadComposites` over all structures of the box.
    bool LoadComposites(bool showWarning);

    /// Stores the structure's values as the current defaults of its kind.
    void StoreAsDefault(const TStructure& s);
    /// Copies the factory defaults of the structure's kind over the current ones.
    void RestoreFactoryDefault(const TStructure& s);

    /// Value of a formula on the shared evaluator (0 when it does not parse).
    /// Throws EMathError when the value is not finite.
    double EvaluateFormula(const std::string& text);

    CoreContext& context() const { return *m_context; }
    /// Full path of the composite file.
    std::string compositeFileName() const;

    std::string Name;
    TPsyState RoomAir{};
    std::vector<std::unique_ptr<TStructure>> Structures;
    std::map<std::string, TPsyState, kv::CaseLess> Zones;
    std::map<std::string, double, kv::CaseLess> Dims;

private:
    CoreContext* m_context;
    /// While LoadComposites runs the dimensions do not change, so each
    /// distinct formula is parsed and evaluated once.
    std::map<std::string, double>* m_formulaMemo = nullptr;
};

namespace kv {

/// The defaults record kind of a structure, found by its class.
int DefaultsKindOf(const TStructure& s);

/// A new structure of the class of `kind` (TStructKind; a wall for any other
/// value), built for a reader to fill (see ForRead).
std::unique_ptr<TStructure> NewStructureForRead(TBox& box, int kind);

/// A new structure of the class of `kind` (a wall for any other value), with the
/// kind's defaults applied as the ordinary constructors do.
std::unique_ptr<TStructure> NewStructure(TBox& box, int kind);
} // namespace kv
