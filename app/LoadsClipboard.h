#pragma once
// The load figures as tab-separated text for the clipboard, for pasting into
// a spreadsheet.
#include <string>

/// The loads of a solved project, kW.
struct TLoadFigures
{
    double FabricLoad = 0;
    double InfiltrationLoad = 0;
    double VentLoad = 0;
    double CoolingLoad = 0;
    double FreezingLoad = 0;
    double RespirationLoad = 0;
    double PeopleLoad = 0;
    double LightLoad = 0;
    double EquipLoad = 0;
    double DefrostLoad = 0;
    double FanLoad = 0;
    double TotalLoad = 0;
};

namespace kv {
/// Lines joined by CR LF (none after the last), tabs between columns.
std::string LoadsClipboardText(const TLoadFigures& loads);

/// A load in kW as the clipboard writes it: "%0.4g" above 100, "%0.3f" otherwise.
std::string ClipboardLoadText(double kW);
} // namespace kv
