#include "core/TStructure.h"

#include "base/KvError.h"
#include "base/ini/TMemIniFile.h"
#include "core/CompositeFile.h"
#include "core/CoreContext.h"
#include "core/TBox.h"

#include <cmath>

TStructure::TStructure(TBox& box, int kindIndex) : m_box(&box)
{
    Kind = kv::StructKindName(kindIndex);
    Caption = Kind;
    KindIndex = kindIndex;
}

void TStructure::applyCurrentDefaults()
{
    SetDefaults(m_box->context().structDefaults.Current[KindIndex]);
}

void TStructure::takeCurrentDefaultValues()
{
    TakeDefaultValues(m_box->context().structDefaults.Current[KindIndex]);
}

void TStructure::SetDefaults(const TStructInfo& info)
{
    TakeDefaultValues(info);
    SetComposite(Composite);
    UpdateArea();
}

void TStructure::TakeDefaultValues(const TStructInfo& info)
{
    Composite = info.composite;
    OutsideAir = info.SOutsideAir;
    AreaFormula = info.SArea;
    SunLit = info.SunLit;
    Orientation = info.Orientation;
    Surface = info.Surface;
}

void TStructure::GetDefaults(TStructInfo& info) const
{
    info.composite = Composite;
    info.SOutsideAir = OutsideAir;
    info.SArea = AreaFormula;
    info.SunLit = SunLit;
    info.Orientation = Orientation;
    info.Surface = Surface;
}

void TStructure::AssignStructure(const TStructure& other)
{
    Caption = other.Caption;
    SetComposite(other.Composite);
    U = other.U;
    OutsideAir = other.OutsideAir;
    AreaFormula = other.AreaFormula;
    Area = other.Area;
    SunLit = other.SunLit;
    Orientation = other.Orientation;
    Surface = other.Surface;
}

double TStructure::evaluateFormula(const std::string& text) const
{
    return m_box->EvaluateFormula(text);
}

void TStructure::UpdateArea()
{
    Area = evaluateFormula(AreaFormula);
}

void TStructure::SetComposite(const std::string& name)
{
    Composite = name;
    const std::string fileName = m_box->compositeFileName();
    kv::CompositeValues values;
    if (const auto file = m_box->context().dataFiles.file(fileName))
        kv::ReadCompositeValues(*file, fileName, name, values);
    U = values.U;
    Thickness = values.Thickness;
}

void TStructure::SetAreaFormula(const std::string& text)
{
    AreaFormula = text;
    UpdateArea();
}

TWall::TWall(TBox& box) : TStructure(box, skWall)
{
    applyCurrentDefaults();
}

TWall::TWall(TBox& box, ForRead) : TStructure(box, skWall)
{
    takeCurrentDefaultValues();
}

TFloor::TFloor(TBox& box) : TStructure(box, skFloor)
{
    applyCurrentDefaults();
}

TFloor::TFloor(TBox& box, ForRead) : TStructure(box, skFloor)
{
    takeCurrentDefaultValues();
}

TRoof::TRoof(TBox& box) : TStructure(box, skRoof)
{
    applyCurrentDefaults();
}

TRoof::TRoof(TBox& box, ForRead) : TStructure(box, skRoof)
{
    takeCurrentDefaultValues();
}
namespace kv {

double SunIncrement(int orientation, int surface)
{
    // Allowance for sun effect, K added to the temperature difference of a sunlit surface
    // (dark, medium, light colour): the table of the ASHRAE Handbook—Refrigeration,
    // "Refrigerated-Facility Loads". Its east and west wall columns give the E/W row, its flat
    // roof column the flat row, and its south wall column the N/S row (the wall facing the
    // equator, north or south by hemisphere).
    static constexpr double table[3][3] = {{3, 3, 2}, {5, 4, 3}, {11, 9, 5}};
    if (orientation < 0 || orientation > 2 || surface < 0 || surface > 2) return 0;
    return table[orientation][surface];
}

const char* OrientationShortName(int orientation)
{
    static const char* const names[] = {"N/S", "E/W", "flat"};
    return orientation >= 0 && orientation < 3 ? names[orientation] : "";
}

const char* SurfaceName(int surface)
{
    static const char* const names[] = {"dark", "medium", "light"};
    return surface >= 0 && surface < 3 ? names[surface] : "";
}

const char* SurfaceShortName(int surface)
{
    static const char* const names[] = {"dark", "med.", "light"};
    return surface >= 0 && surface < 3 ? names[surface] : "";
}

} // namespace kv
