#pragma once
// The calculation settings: program-wide assumptions of the load calculation
// and the starting values of a newly added product, kept in "Settings.ini",
// section "CalcSettings".
#include <cstdint>
#include <string>

class TReadWarnings;

/// The seventeen calculation settings with their defaults.
struct CalcSettings
{
    double RoomRH = 0.9;               ///< relative humidity of the room air, fraction
    double RoomVolLimit = 0.7;         ///< largest stored product volume / room volume
    double FanEfficiency = 0.65;       ///< unit-fan efficiency, fraction
    double FanPressure = 0.2;          ///< unit-fan pressure rise, kPa
    double FanStartFactor = 1.2;       ///< factor on the fan power
    double OtherBulkDensity = 630;     ///< kg/m³, food type 0 (other)
    double MeatBulkDensity = 590;      ///< kg/m³, food type 1
    double FishBulkDensity = 620;      ///< kg/m³, food type 2
    double VegetBulkDensity = 480;     ///< kg/m³, food type 3
    double WaterBulkDensity = 800;     ///< kg/m³, food type 4
    double LoTemp = -10;               ///< °C, at or below it the low-temperature air changes apply
    double LoTempAirChanges = 15;      ///< per hour, unit fans of a room at or below LoTemp
    double HiTempAirChanges = 50;      ///< per hour, unit fans of a warmer room
    bool SolveOnLoad = true;           ///< solve a project as soon as it is opened
    double EnteringProdTemp = 20;      ///< °C, entering temperature of a new product
    double DailyProdLoad = 500;        ///< kg/day, daily intake of a new product
    std::int32_t TotalProdMass = 1000; ///< kg, stored mass of a new product
};

namespace kv {

/// Section of the settings file that holds the settings.
inline constexpr const char* kCalcSettingsSection = "CalcSettings";
/// Name of the settings file in the program's folder.
inline constexpr const char* kSettingsFileName = "Settings.ini";

/// Reads the settings from `fileName` when it exists, otherwise resets them to
/// their defaults and writes the file.
void LoadSettings(CalcSettings& settings, const std::string& fileName, TReadWarnings* warnings = nullptr);

/// Reads every setting from `fileName`; a missing key takes its default. A
/// value that is not a number or lies outside the setting's sound range also
/// takes the default, and is noted in `warnings` (file, key, value read,
/// value used). The file is not changed.
void ReadSettings(CalcSettings& settings, const std::string& fileName, TReadWarnings* warnings = nullptr);

/// Sets every setting to its default, then writes them all. Throws the INI
/// layer's error when the file cannot be written.
void ResetSettings(CalcSettings& settings, const std::string& fileName);

/// Writes every setting, in the fixed key order, to `fileName` (created when
/// missing); other sections and keys of the file are kept.
void WriteSettings(const CalcSettings& settings, const std::string& fileName);

} // namespace kv
