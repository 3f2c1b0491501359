#pragma once
// Openings: a door or window is a piece of wall with an air leak. Its area is
// height × width, each a formula of its own.
#include "core/TStructure.h"

class TLeak : public TWall
{
public:
    void TakeDefaultValues(const TStructInfo& info) override;
    void GetDefaults(TStructInfo& info) const override;
    void AssignStructure(const TStructure& other) override;
    /// Height and width from their formulas, `Area` = height × width.
    void UpdateArea() override;

    /// Sets the height formula, then `UpdateArea`.
    void SetSDHeight(const std::string& text);
    /// Sets the width formula, then `UpdateArea`.
    void SetSDWidth(const std::string& text);

    std::string SDHeight;
    std::string SDWidth;
    std::uint8_t LeakType = 0; ///< 0 Automatic (door passages), 1 Manual (air changes)
    double AirChanges = 0;     ///< per hour: input for Manual, result for Automatic
    bool StripCurtain = false;
    std::uint8_t Usage = 0;          ///< 0 Normal, 1 Heavy, 2 Light, 3 Specified
    std::int32_t NPassages = 0;      ///< passages per day
    std::int32_t SecsPerPassage = 0; ///< s open per passage
    std::int32_t MinsStandsOpen = 0; ///< min per day standing open
    double Height = 0;               ///< m, value of SDHeight
    double Width = 0;                ///< m, value of SDWidth

protected:
    TLeak(TBox& box, int kindIndex) : TWall(box, kindIndex) {}
};

namespace kv {

/// Share of the day an automatic opening stands open: passages × seconds
/// plus the minutes standing open, over 86400 s. Not limited here: the
/// infiltration limits it to 1, the file readers report a value above 1.
double OpenTimeFraction(const TLeak& leak);

} // namespace kv

class TDoor : public TLeak
{
public:
    explicit TDoor(TBox& box);
    TDoor(TBox& box, ForRead);
};

class TWindow : public TLeak
{
public:
    explicit TWindow(TBox& box);
    TWindow(TBox& box, ForRead);
};
