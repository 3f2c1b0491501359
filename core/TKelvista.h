#pragma once
// The project: one cold room with its box, the products brought into it, the
// internal gains, the plant settings and the loads solved from them. Loads
// are in kW, user-entered powers in W, temperatures in °C, masses in kg.
#include "core/TBox.h"
#include "core/TEquipItem.h"
#include "core/TProductLoad.h"
#include "core/psy/Psychro.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CoreContext;

namespace kv {

/// Forms of a value with two linked forms: which one the user gave.
inline constexpr std::uint8_t kBasisRate = 0; ///< W/m² given, power derived
inline constexpr std::uint8_t kBasisSpec = 1; ///< power given, W/m² derived
inline constexpr std::uint8_t kDefrostPercent = 0;
inline constexpr std::uint8_t kDefrostPower = 1;
inline constexpr std::uint8_t kDefrostTime = 2;
inline constexpr std::uint8_t kFanAirChange = 0;
inline constexpr std::uint8_t kFanAirFlow = 1;
inline constexpr std::uint8_t kFanPower = 2;

} // namespace kv

class TKelvista
{
public:
    /// A new project (`Reset` applied) whose version text is `version`.
    TKelvista(CoreContext& context, const std::string& version);
    TKelvista(const TKelvista&) = delete;
    TKelvista& operator=(const TKelvista&) = delete;

    /// The new-project values.
    void Reset();
    /// The whole load calculation; the only operation that sets `Solved`.
    /// Failures are reported through the context's reporter; returns `Solved`.
    bool Solve();

    // Steps of the solve. Each throws EMathError, leaving its results as they
    // were, when a result would not be a finite number.
    void CalcFabric();
    void CalcInfiltration();
    void CalcCooling();
    void CalcFreezing();
    void CalcRespiration();
    void CalcPeople();
    void CalcVent();
    void CalcLights();
    void CalcEquip();
    void CalcSubTotal();
    void CalcDefrost();
    void CalcFans();
    void CalcTotal();
    void CalcPlantDuty();
    /// Running time, h/day, for a plant duty given by the user.
    void CalcRunTime();

    void SyncLights();
    void SyncEquip();
    void SumBreakdown();
    void DefaultFanAirChanges();
    void FanFromAirChanges();
    void FanFromAirFlow();
    void AirFlowFromFan();
    void AirChangesFromFan();
    void DefrostFromPercent();
    void DefrostFromPower();
    void DefrostFromTime();
    void DefrostCyclesFromLoad();

    /// Specific heat above freezing, kJ/(kg·K), of a product of `water` % water.
    static double CpAbove(double water);
    /// Specific heat below freezing, kJ/(kg·K).
    static double CpBelow(double water);
    /// Sets the bulk density of product `index` from its category.
    void DefaultBulkDensity(int index);
    /// Stored product volume / room volume into `ProductVolumeRatio`; true
    /// when it exceeds the allowed fraction.
    bool CheckProductVolume();
    /// Solves the room air and the ventilation air again at pressure `p`, kPa.
    void SetPressure(double p);
    /// Solves every zone again at the room air's pressure.
    void UpdateZonePressures();

    CoreContext& context() const { return *m_context; }
    /// t_room, °C.
    double RoomTemp() const { return Box->RoomAir.DryBulb; }

    std::string Place;
    std::unique_ptr<TBox> Box;
    std::vector<TProductLoad> Products;
    std::int32_t PullDownTime = 24;    ///< h
    std::int32_t PullDownSecs = 86400; ///< s
    double LightPower = 0;             ///< W
    std::int32_t LightHours = 0;       ///< h/day
    double LightRate = 0;              ///< W/m²
    std::uint8_t LightBasis = kv::kBasisRate;
    double EquipPower = 0;       ///< W
    std::int32_t EquipHours = 0; ///< h/day
    double EquipRate = 0;        ///< W/m²
    std::uint8_t EquipBasis = kv::kBasisSpec;
    bool UseBreakdown = false;
    std::vector<TEquipItem> EquipItems;
    std::int32_t PeopleCount = 0;
    std::int32_t PeopleHours = 0; ///< h/day
    double VentFlow = 0;          ///< l/s per person
    TPsyState VentAir{};
    double DefrostPercent = 0; ///< % of SubTotal
    std::uint8_t DefrostBasis = kv::kDefrostPercent;
    double DefrostTime = 0;         ///< min per defrost
    std::int32_t DefrostCycles = 0; ///< per day, at most 96
    bool DefaultAirChanges = false;
    double AirChanges = 0; ///< per hour, unit fans
    double AirFlow = 0;    ///< m³/s, unit fans
    std::uint8_t FanBasis = kv::kFanAirChange;
    double RunTime = 18;            ///< h/day
    std::int32_t SafetyFactor = 10; ///< %
    bool Solved = false;
    double ProductVolumeRatio = 0;
    std::string Version;
    double FabricLoad = 0;
    double InfiltrationLoad = 0;
    double CoolingLoad = 0;
    double FreezingLoad = 0;
    double RespirationLoad = 0;
    double PeopleLoad = 0;
    double VentLoad = 0;
    double LightLoad = 0;
    double EquipLoad = 0;
    double SubTotal = 0;
    double DefrostLoad = 0;
    double FanLoad = 0;
    double TotalLoad = 0.1;
    double PlantDuty = 0.1;

private:
    void resetBox();
    void runLoadSteps();
    CoreContext* m_context;
};
