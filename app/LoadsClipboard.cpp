#include "app/LoadsClipboard.h"

#include "base/NumText.h"

#include <cmath>
#include <vector>

std::string kv::ClipboardLoadText(double kW)
{
    return kW > 100 ? kv::FormatGeneral(kW, 4) : kv::FormatFixed(kW, 3);
}

namespace {

std::string shareText(double load, double total)
{
    // A project with no load at all has no shares: show 0.0 rather than a NaN.
    if (total == 0 || !std::isfinite(load / total)) return "0.0";
    return kv::FormatFixed(100.0 * load / total, 1);
}

} // namespace

std::string kv::LoadsClipboardText(const TLoadFigures& l)
{
    struct Line
    {
        const char* caption;
        const double* load;
    };
    const std::vector<Line> lines = {
        {"Fabric", nullptr},
        {"  Transmission", &l.FabricLoad},
        {"Outside Air", nullptr},
        {"  Infiltration", &l.InfiltrationLoad},
        {"  Ventilation", &l.VentLoad},
        {"Product", nullptr},
        {"  Cooling", &l.CoolingLoad},
        {"  Freezing", &l.FreezingLoad},
        {"  Respiration", &l.RespirationLoad},
        {"Internal", nullptr},
        {"  People", &l.PeopleLoad},
        {"  Lighting", &l.LightLoad},
        {"  Equipment", &l.EquipLoad},
        {"Plant", nullptr},
        {"  Defrost", &l.DefrostLoad},
        {"  BlowerFan", &l.FanLoad},
    };
    std::string text = "Kelvista Load Summary\r\n\r\nDescription\tkW\t%\r\n\r\n";
    for (const Line& line : lines) {
        text += line.caption;
        if (line.load)
            text += "\t" + kv::ClipboardLoadText(*line.load) + "\t" + shareText(*line.load, l.TotalLoad);
        text += "\r\n";
    }
    text += "\r\nTotal Load\t" + kv::ClipboardLoadText(l.TotalLoad) + "\tkW";
    return text;
}
