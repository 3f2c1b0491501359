#include "files/IniExport.h"

#include "base/FileBytes.h"
#include "base/KvError.h"
#include "base/NumText.h"
#include "base/ini/TBatchIniFile.h"
#include "core/MoistAir.h"
#include "core/TKelvista.h"
#include "files/FileLimits.h"
#include "files/KvdBox.h"

namespace {

/// The number as written; a value no file may hold is refused, naming its key.
std::string fixed(double value, int decimals, const std::string& key, bool zeroAllowed = true)
{
    return kv::WritableFixed(value, decimals, key, zeroAllowed);
}

std::string num(int v)
{
    return std::to_string(v);
}

/// One decimal, or as many more as it takes to give the same state to whoever reads it.
std::string airText1(const TPsyState& s)
{
    return kv::ExactAirText(s, 1);
}

double dimOr1(const TBox& box, const char* name)
{
    const auto it = box.Dims.find(name);
    return it != box.Dims.end() ? it->second : 1.0;
}

void writeHead(const TKelvista& k, const TProjectProperties& props, TCustomIniFile& ini)
{
    const TBox& box = *k.Box;
    ini.WriteString("Units", "Duty", "kW");
    ini.WriteString("Units", "ProdLoading", "kg/day");
    ini.WriteString("Units", "Temperature", "degC");
    ini.WriteString("Units", "Linear", "m");
    ini.WriteString("Units", "Area", "sqm");
    ini.WriteString("Units", "DecimalSeparator", ".");
    ini.WriteString("Units", "ThousandSeparator", ",");
    ini.WriteString("Proj", "Name", props.ProjectName);
    ini.WriteString("Proj", "Place", k.Place);
    ini.WriteString("Proj", "Barometer", fixed(box.RoomAir.Pressure, 3, "Barometer", false));
    const auto ambient = box.Zones.find("Ambient");
    ini.WriteString("Proj", "Ambient", ambient != box.Zones.end() ? airText1(ambient->second) : "32.0/21.0");
    ini.WriteString("Room", "Length", fixed(dimOr1(box, "length"), 3, "Length", false));
    ini.WriteString("Room", "Width", fixed(dimOr1(box, "width"), 3, "Width", false));
    ini.WriteString("Room", "Height", fixed(dimOr1(box, "height"), 3, "Height", false));
    ini.WriteString("Room", "Temp", fixed(box.RoomAir.DryBulb, 2, "Temp"));
    ini.WriteString("File", "Name", "Kelvista");
    ini.WriteString("File", "Version", k.Version);
}

void writeLoads(const TKelvista& k, TCustomIniFile& ini)
{
    ini.WriteString("Load", "Solved", k.Solved ? "True" : "False");
    const std::pair<const char*, double> loads[] = {
        {"Wall", k.FabricLoad},      {"Infiltr", k.InfiltrationLoad}, {"Vent", k.VentLoad},
        {"Pulldown", k.CoolingLoad}, {"Freezing", k.FreezingLoad},    {"Lights", k.LightLoad},
        {"People", k.PeopleLoad},    {"Equip", k.EquipLoad},          {"FanMotor", k.FanLoad},
        {"Defrost", k.DefrostLoad}};
    for (const auto& [key, value] : loads)
        ini.WriteString("Load", key, fixed(value, 3, key));
    ini.WriteString("Plant", "Duty", fixed(k.PlantDuty, 3, "Duty"));
    ini.WriteString("Plant", "RunTime", fixed(k.RunTime, 2, "RunTime"));
    ini.WriteString("Plant", "sf", num(k.SafetyFactor));
}

void writeBox(const TBox& box, TCustomIniFile& ini)
{
    ini.WriteString("Struct", "Count", num(static_cast<int>(box.Structures.size())));
    for (std::size_t i = 0; i < box.Structures.size(); ++i) {
        const TStructure& s = *box.Structures[i];
        const std::string n = std::to_string(i);
        ini.WriteString("Struct", "Item" + n, kv::StructLineText(s));
        ini.WriteString("Struct", "Sun" + n, kv::SunLineText(s));
        if (const auto* leak = dynamic_cast<const TLeak*>(&s))
            ini.WriteString("Struct", "Leak" + n, kv::LeakLineText(*leak));
    }
    for (const auto& [name, state] : box.Zones)
        ini.WriteString("Zones", name, kv::AirStateText(state));
    for (const auto& [name, value] : box.Dims)
        ini.WriteString("Dims", name, fixed(value, 3, name, false));
}

void writeProducts(const TKelvista& k, TCustomIniFile& ini)
{
    ini.WriteFloat("Prod", "pdtime", k.PullDownTime);
    ini.WriteString("Prod", "Count", num(static_cast<int>(k.Products.size())));
    for (std::size_t i = 0; i < k.Products.size(); ++i) {
        const TProductLoad& p = k.Products[i];
        const std::string n = std::to_string(i);
        ini.WriteString("Prod", "Group" + n, p.Group);
        ini.WriteString("Prod", "Name" + n, p.Name);
        ini.WriteString("Prod", "Rate" + n, fixed(p.DailyRate, 3, "Rate" + n));
        ini.WriteString("Prod", "Mass" + n, num(p.StoredMass));
        ini.WriteString("Prod", "Temp" + n, fixed(p.EnterTemp, 1, "Temp" + n));
        ini.WriteString("Prod", "rho" + n, fixed(p.BulkDensity, 1, "rho" + n));
        ini.WriteString("Prod", "water" + n, fixed(p.Water, 1, "water" + n));
        ini.WriteString("Prod", "respir" + n, fixed(p.Respiration, 1, "respir" + n));
        ini.WriteString("Prod", "ptype" + n, num(p.Category));
    }
}

/// Throws EKvError when `fileName` exists but is not a text file the INI layer
/// can edit (UTF-16 or UTF-32, or binary): rewriting it would drop its content.
void refuseNonText(const std::string& fileName)
{
    std::string bytes;
    if (!kv::ReadFileBytes(fileName, bytes)) return; // missing or unreadable: the write says so
    const bool utf16Mark = bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF");
    // Text of the INI layer never holds a NUL byte; UTF-16 and binary files do.
    if (utf16Mark || bytes.find('\0') != std::string::npos)
        throw EKvError("Cannot write file " + fileName +
                       ": it is not a text file (UTF-16 or binary) and would lose its content");
}

} // namespace

namespace kv {

std::string StructLineText(const TStructure& s)
{
    return s.Kind + ", \"" + s.Caption + "\", \"" + s.Composite + "\", " + s.AreaFormula + ", \"" +
           s.OutsideAir + "\"";
}

std::string SunLineText(const TStructure& s)
{
    return num(s.SunLit ? 1 : 0) + ", " + num(s.Orientation) + ", " + num(s.Surface) + ", ";
}

std::string LeakLineText(const TLeak& leak)
{
    return num(leak.LeakType) + ", " + fixed(leak.AirChanges, 2, "Air changes") + ", " + leak.SDHeight +
           ", " + leak.SDWidth + ", " + num(leak.StripCurtain ? 1 : 0) + ", " + num(leak.Usage) + ", " +
           num(leak.NPassages) + ", " + num(leak.SecsPerPassage) + ", " + num(leak.MinsStandsOpen);
}

} // namespace kv

namespace kv {

void ExportToIni(const TKelvista& project, const TProjectProperties& props, TCustomIniFile& ini)
{
    writeHead(project, props, ini);
    writeLoads(project, ini);
    writeBox(*project.Box, ini);
    writeProducts(project, ini);
}

void ExportToIniFile(const TKelvista& project, const TProjectProperties& props, const std::string& fileName)
{
    // Edited in place: what the user keeps in the file besides the exported keys stays as it is.
    refuseNonText(fileName);
    TBatchIniFile ini(fileName);
    try {
        ExportToIni(project, props, ini);
    } catch (const kv::ELimitError& e) {
        throw EKvError("Cannot write file " + fileName + ": " + e.what());
    }
    ini.UpdateFile();
}

} // namespace kv
