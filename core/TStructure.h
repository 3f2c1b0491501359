#pragma once
// A structure of the room: a wall, the floor or the roof (openings derive
// from the wall, see TLeak.h). Its area is a formula over the box's
// dimensions, its U-value and thickness come from the composite file.
#include "core/TStructInfo.h"

#include <cstdint>
#include <string>

class TBox;

/// Constructor tag for a structure about to be filled from a file: it takes
/// the texts and settings of its kind's current defaults as they stand (for
/// the values the file leaves out), but looks up no composite and evaluates
/// no formula, so U, thickness and area stay 0 until the reader refreshes
/// all structures at once (TBox::LoadComposites).
struct ForRead
{
    explicit ForRead() = default;
};

class TStructure
{
public:
    virtual ~TStructure() = default;
    TStructure(const TStructure&) = delete;
    TStructure& operator=(const TStructure&) = delete;

    /// Takes the values of a defaults record (composite, zone, area formula,
    /// sun), then U and thickness from the composite file and the area.
    void SetDefaults(const TStructInfo& info);
    /// Takes the values of a defaults record as they are: no composite look-up, no evaluation.
    virtual void TakeDefaultValues(const TStructInfo& info);
    /// Stores the values into a defaults record, formulas as text.
    virtual void GetDefaults(TStructInfo& info) const;
    /// Copies the values of another structure (of the same class).
    virtual void AssignStructure(const TStructure& other);
    /// Re-evaluates `Area` from the formula on the shared evaluator. Throws
    /// EMathError when the formula has no finite value.
    virtual void UpdateArea();

    /// Sets `Composite` and reads `U` and `Thickness` from the composite file.
    void SetComposite(const std::string& name);
    /// Sets the area formula, then `UpdateArea`.
    void SetAreaFormula(const std::string& text);

    TBox& box() const { return *m_box; }

    std::string AreaFormula;
    std::string Composite;
    std::string Caption;
    std::string Kind = "None";
    std::int32_t KindIndex = -1;
    std::string OutsideAir;
    double U = 0; ///< W/(m²·K), 0 when the composite is missing
    bool SunLit = false;
    std::uint8_t Orientation = 0; ///< 0 North/South, 1 East/West, 2 Horizontal
    std::uint8_t Surface = 0;     ///< 0 Dark, 1 Medium, 2 Light
    double Area = 0;              ///< m²
    double Thickness = 0;         ///< mm, 0 when the composite is missing

protected:
    TStructure(TBox& box, int kindIndex);
    /// Evaluates one formula on the shared evaluator (0 when it does not parse).
    double evaluateFormula(const std::string& text) const;
    /// Applies the current defaults of this structure's kind.
    void applyCurrentDefaults();
    /// Takes the current defaults of this structure's kind as they are.
    void takeCurrentDefaultValues();

private:
    TBox* m_box;
};

class TWall : public TStructure
{
public:
    explicit TWall(TBox& box);
    TWall(TBox& box, ForRead);

protected:
    TWall(TBox& box, int kindIndex) : TStructure(box, kindIndex) {}
};

class TFloor : public TStructure
{
public:
    explicit TFloor(TBox& box);
    TFloor(TBox& box, ForRead);
};

class TRoof : public TStructure
{
public:
    explicit TRoof(TBox& box);
    TRoof(TBox& box, ForRead);
};

namespace kv {

/// Sun temperature increment, K, of a sunlit face by orientation and colour.
double SunIncrement(int orientation, int surface);
/// "N/S", "E/W", "flat" (empty for other values).
const char* OrientationShortName(int orientation);
/// "dark", "medium", "light" (empty for other values).
const char* SurfaceName(int surface);
/// "dark", "med.", "light" (empty for other values).
const char* SurfaceShortName(int surface);

} // namespace kv
