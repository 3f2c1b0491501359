#include "core/TLeak.h"

#include "core/TBox.h"

void TLeak::TakeDefaultValues(const TStructInfo& info)
{
    TWall::TakeDefaultValues(info);
    SDHeight = info.SDHeight;
    SDWidth = info.SDWidth;
    LeakType = info.LeakType;
    AirChanges = info.AirChanges;
    StripCurtain = info.StripCurtain;
    Usage = info.Usage;
    NPassages = info.NPassages;
    SecsPerPassage = info.SecsPerPassage;
    MinsStandsOpen = info.MinsStandsOpen;
}

void TLeak::GetDefaults(TStructInfo& info) const
{
    TWall::GetDefaults(info);
    info.SDHeight = SDHeight;
    info.SDWidth = SDWidth;
    info.LeakType = LeakType;
    info.AirChanges = AirChanges;
    info.StripCurtain = StripCurtain;
    info.Usage = Usage;
    info.NPassages = NPassages;
    info.SecsPerPassage = SecsPerPassage;
    info.MinsStandsOpen = MinsStandsOpen;
}

void TLeak::AssignStructure(const TStructure& other)
{
    TWall::AssignStructure(other);
    const auto* leak = dynamic_cast<const TLeak*>(&other);
    if (!leak) return;
    SDHeight = leak->SDHeight;
    SDWidth = leak->SDWidth;
    LeakType = leak->LeakType;
    AirChanges = leak->AirChanges;
    StripCurtain = leak->StripCurtain;
    Usage = leak->Usage;
    NPassages = leak->NPassages;
    SecsPerPassage = leak->SecsPerPassage;
    MinsStandsOpen = leak->MinsStandsOpen;
}

void TLeak::UpdateArea()
{
    // Both values are taken before either is stored, so a formula without a
    // finite value leaves the opening as it was.
    const double height = evaluateFormula(SDHeight);
    const double width = evaluateFormula(SDWidth);
    Height = height;
    Width = width;
    Area = Height * Width;
}

void TLeak::SetSDHeight(const std::string& text)
{
    SDHeight = text;
    UpdateArea();
}

void TLeak::SetSDWidth(const std::string& text)
{
    SDWidth = text;
    UpdateArea();
}

namespace kv {

double OpenTimeFraction(const TLeak& leak)
{
    const double openSecs =
        static_cast<double>(leak.NPassages) * leak.SecsPerPassage + 60.0 * leak.MinsStandsOpen;
    return openSecs / 86400.0;
}

} // namespace kv

TDoor::TDoor(TBox& box) : TLeak(box, skDoor)
{
    applyCurrentDefaults();
}

TDoor::TDoor(TBox& box, ForRead) : TLeak(box, skDoor)
{
    takeCurrentDefaultValues();
}

TWindow::TWindow(TBox& box) : TLeak(box, skWindow)
{
    applyCurrentDefaults();
}

TWindow::TWindow(TBox& box, ForRead) : TLeak(box, skWindow)
{
    takeCurrentDefaultValues();
}
