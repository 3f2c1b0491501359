#include "core/CalcSettings.h"

#include "services/ini/NumText.h"
#include "services/ini/TIniFile.h"
#include "services/ini/TMemIniFile.h"

#include <filesystem>

namespace {

/// One float setting: its key, its place in the struct and the number of
/// decimals it is written with.
struct FloatKey
{
    const char* key;
    double CalcSettings::*value;
    int decimals;
};

// In the file's key order (the three typed keys follow at the end).
constexpr FloatKey kFloatKeys[] = {
    {"RoomRH", &CalcSettings::RoomRH, 2},
    {"RoomVolLimit", &CalcSettings::RoomVolLimit, 1},
    {"FanEfficiency", &CalcSettings::FanEfficiency, 2},
    {"FanPressure", &CalcSettings::FanPressure, 2},
    {"FanStartFactor", &CalcSettings::FanStartFactor, 2},
    {"OtherBulkDensity", &CalcSettings::OtherBulkDensity, 1},
    {"MeatBulkDensity", &CalcSettings::MeatBulkDensity, 1},
    {"FishBulkDensity", &CalcSettings::FishBulkDensity, 1},
    {"VegetBulkDensity", &CalcSettings::VegetBulkDensity, 1},
    {"WaterBulkDensity", &CalcSettings::WaterBulkDensity, 1},
    {"LoTemp", &CalcSettings::LoTemp, 1},
    {"LoTempAirChanges", &CalcSettings::LoTempAirChanges, 1},
    {"HiTempAirChanges", &CalcSettings::HiTempAirChanges, 1},
};

} // namespace

void LoadSettings(CalcSettings& settings, const std::string& fileName)
{
    if (std::filesystem::exists(fileName))
        ReadSettings(settings, fileName);
    else
        ResetSettings(settings, fileName);
}

void ReadSettings(CalcSettings& settings, const std::string& fileName)
{
    const CalcSettings defaults;
    TMemIniFile ini(fileName);
    const char* section = kCalcSettingsSection;
    for (const FloatKey& k : kFloatKeys)
        settings.*k.value = ini.ReadFloat(section, k.key, defaults.*k.value);
    settings.SolveOnLoad = ini.ReadBool(section, "SolveOnLoad", defaults.SolveOnLoad);
    settings.EnteringProdTemp = ini.ReadFloat(section, "EnteringProdTemp", defaults.EnteringProdTemp);
    settings.DailyProdLoad = ini.ReadFloat(section, "DailyProdLoad", defaults.DailyProdLoad);
    settings.TotalProdMass = ini.ReadInteger(section, "TotalProdMass", defaults.TotalProdMass);
}

void ResetSettings(CalcSettings& settings, const std::string& fileName)
{
    settings = CalcSettings();
    WriteSettings(settings, fileName);
}

void WriteSettings(const CalcSettings& settings, const std::string& fileName)
{
    TIniFile ini(fileName);
    const char* section = kCalcSettingsSection;
    for (const FloatKey& k : kFloatKeys)
        ini.WriteString(section, k.key, kv::FormatFixed(settings.*k.value, k.decimals));
    ini.WriteBool(section, "SolveOnLoad", settings.SolveOnLoad);
    ini.WriteFloat(section, "EnteringProdTemp", settings.EnteringProdTemp);
    ini.WriteFloat(section, "DailyProdLoad", settings.DailyProdLoad);
    ini.WriteInteger(section, "TotalProdMass", settings.TotalProdMass);
    ini.UpdateFile();
}
