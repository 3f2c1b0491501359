#include "core/CalcSettings.h"

#include "base/KvError.h"
#include "base/NumText.h"
#include "base/ini/TIniFile.h"
#include "base/ini/TMemIniFile.h"
#include "core/ReadWarnings.h"

#include <cmath>
#include <filesystem>

namespace {

/// One float setting: its key, its place in the struct, the number of
/// decimals it is written with and its sound range (a fraction cannot exceed
/// 1, an efficiency or a fan pressure cannot be 0, the bulk densities and
/// temperatures follow the product and room fields).
struct FloatKey
{
    const char* key;
    double CalcSettings::*value;
    int decimals;
    double lo;
    double hi;
};

// In the file's key order (the three typed keys follow at the end).
constexpr FloatKey kFloatKeys[] = {
    {"RoomRH", &CalcSettings::RoomRH, 2, 0.01, 1},
    {"RoomVolLimit", &CalcSettings::RoomVolLimit, 1, 0.01, 1},
    {"FanEfficiency", &CalcSettings::FanEfficiency, 2, 0.01, 1},
    {"FanPressure", &CalcSettings::FanPressure, 2, 0.001, 10},
    {"FanStartFactor", &CalcSettings::FanStartFactor, 2, 0.1, 10},
    {"OtherBulkDensity", &CalcSettings::OtherBulkDensity, 1, 1, 9000},
    {"MeatBulkDensity", &CalcSettings::MeatBulkDensity, 1, 1, 9000},
    {"FishBulkDensity", &CalcSettings::FishBulkDensity, 1, 1, 9000},
    {"VegetBulkDensity", &CalcSettings::VegetBulkDensity, 1, 1, 9000},
    {"WaterBulkDensity", &CalcSettings::WaterBulkDensity, 1, 1, 9000},
    {"LoTemp", &CalcSettings::LoTemp, 1, -60, 90},
    {"LoTempAirChanges", &CalcSettings::LoTempAirChanges, 1, 0, 300},
    {"HiTempAirChanges", &CalcSettings::HiTempAirChanges, 1, 0, 300},
    {"EnteringProdTemp", &CalcSettings::EnteringProdTemp, 0, -40, 100},
    {"DailyProdLoad", &CalcSettings::DailyProdLoad, 0, 0, 999000},
};
constexpr std::size_t kFormattedKeys = 13; ///< the first ones, written with their decimals

/// A number setting read with its range: the default, noted, when the text
/// is no number or lies outside.
double readChecked(const TMemIniFile& ini, const char* key, double def, double lo, double hi,
                   TReadWarnings* warnings, bool whole = false)
{
    const char* section = kv::kCalcSettingsSection;
    if (!ini.ValueExists(section, key)) return def;
    const std::string text = ini.ReadString(section, key, "");
    double v = 0;
    if (kv::ParseDouble(text, v) && v >= lo && v <= hi && (!whole || v == std::floor(v))) return v;
    // An empty value is as good as a missing one.
    if (warnings && !text.empty())
        warnings->Add(std::string(kv::kSettingsFileName) + " " + key, text,
                      kv::WarningNumber(def) + " (default)");
    return def;
}

} // namespace

namespace kv {

void LoadSettings(CalcSettings& settings, const std::string& fileName, TReadWarnings* warnings)
{
    std::error_code ec;
    const bool present = std::filesystem::exists(fileName, ec);
    // A path that cannot even be checked (a link loop, a folder without
    // permission) is neither read nor overwritten with the defaults.
    if (ec) throw EKvError(fileName + " cannot be read: " + ec.message());
    if (present)
        ReadSettings(settings, fileName, warnings);
    else
        ResetSettings(settings, fileName);
}

void ReadSettings(CalcSettings& settings, const std::string& fileName, TReadWarnings* warnings)
{
    const CalcSettings defaults;
    TMemIniFile ini(fileName);
    for (const FloatKey& k : kFloatKeys)
        settings.*k.value = readChecked(ini, k.key, defaults.*k.value, k.lo, k.hi, warnings);
    settings.SolveOnLoad = ini.ReadBool(kCalcSettingsSection, "SolveOnLoad", defaults.SolveOnLoad);
    settings.TotalProdMass = static_cast<std::int32_t>(
        readChecked(ini, "TotalProdMass", defaults.TotalProdMass, 0, 9000000, warnings, true));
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
    for (std::size_t i = 0; i < kFormattedKeys; ++i)
        ini.WriteString(section, kFloatKeys[i].key,
                        kv::FormatFixed(settings.*kFloatKeys[i].value, kFloatKeys[i].decimals));
    ini.WriteBool(section, "SolveOnLoad", settings.SolveOnLoad);
    ini.WriteFloat(section, "EnteringProdTemp", settings.EnteringProdTemp);
    ini.WriteFloat(section, "DailyProdLoad", settings.DailyProdLoad);
    ini.WriteInteger(section, "TotalProdMass", settings.TotalProdMass);
    ini.UpdateFile();
}

} // namespace kv
