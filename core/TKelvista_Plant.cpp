// The plant side of the calculation: defrost heaters, unit fans, total load,
// plant duty and running time.
#include "core/TKelvista.h"

#include "core/CalcCheck.h"
#include "core/CoreContext.h"

#include <cmath>

using kv::CheckedValue;

namespace {

constexpr std::int32_t kMaxDefrostCycles = 96; ///< defrosts per day at most
constexpr double kDefaultDefrostTime = 6;      ///< min, when none is set

} // namespace

void TKelvista::CalcDefrost()
{
    switch (DefrostBasis) {
    case kv::kDefrostPercent:
        DefrostFromPercent();
        break;
    case kv::kDefrostPower:
        DefrostFromPower();
        break;
    case kv::kDefrostTime:
        DefrostFromTime();
        break;
    default:
        break;
    }
}

// Defrost heaters. The heat a defrost leaves in the room is taken as a share of the heat
// load (DefrostPercent; 5 % for a new project, a value of the program with no published
// source), or as a given heater load, or from the defrost time and cycles: the load of
// SubTotal for DefrostTime minutes DefrostCycles times a day, spread over the running hours.
void TKelvista::DefrostFromPercent()
{
    const double load = CheckedValue(DefrostPercent / 100 * SubTotal, "the defrost load");
    DefrostLoad = load < 0 ? 0 : load;
    DefrostCyclesFromLoad();
}

void TKelvista::DefrostFromPower()
{
    if (SubTotal > 0) {
        DefrostPercent = CheckedValue(100 * DefrostLoad / SubTotal, "the defrost percentage");
        DefrostCyclesFromLoad();
    } else {
        DefrostPercent = 0.1;
    }
}

void TKelvista::DefrostFromTime()
{
    if (!(SubTotal > 0)) return;
    const double load = CheckedValue(SubTotal * DefrostTime * DefrostCycles / (RunTime * 60),
                                     "the defrost load (check the running time)");
    DefrostPercent = CheckedValue(100 * load / SubTotal, "the defrost percentage");
    DefrostLoad = load;
}

void TKelvista::DefrostCyclesFromLoad()
{
    if (!(SubTotal > 0)) return;
    double time = DefrostTime == 0 ? kDefaultDefrostTime : DefrostTime;
    const double cycles = CheckedValue(60 * RunTime * DefrostLoad / (SubTotal * time),
                                       "the defrost cycles (check the defrost time)");
    std::int32_t count = 0;
    // Whole cycles are compared with the limit: 96.5 cycles are 96 of the given time.
    if (std::trunc(cycles) > kMaxDefrostCycles) {
        count = kMaxDefrostCycles;
        time = CheckedValue(60 * RunTime * DefrostLoad / (kMaxDefrostCycles * SubTotal), "the defrost time");
    } else {
        count = kv::CheckedTrunc(cycles, "the defrost cycles");
    }
    DefrostTime = time;
    DefrostCycles = count;
}

// Default unit-fan air changes per hour: the program's settings for rooms above and at or
// below LoTemp (50 and 15 as shipped; values of the program, not from a published table).
void TKelvista::DefaultFanAirChanges()
{
    const CalcSettings& s = m_context->settings;
    AirChanges = RoomTemp() > s.LoTemp ? s.HiTempAirChanges : s.LoTempAirChanges;
}

// Unit-fan motor power from the air moved against the fan pressure rise, the fan's air power
// over its efficiency: P = V̇ × Δp / η, times the start factor; kW with V̇ in m³/s and Δp in
// kPa. Pressure rise, efficiency and start factor are settings (0.2 kPa, 0.65 and 1.2 as
// shipped), values of the program, not from a published source.
void TKelvista::FanFromAirChanges()
{
    const CalcSettings& s = m_context->settings;
    FanLoad =
        CheckedValue(Box->Volume() * AirChanges * s.FanPressure * s.FanStartFactor / (s.FanEfficiency * 3600),
                     "the fan load (check the fan efficiency)");
}

void TKelvista::FanFromAirFlow()
{
    const CalcSettings& s = m_context->settings;
    FanLoad = CheckedValue(AirFlow * s.FanPressure * s.FanStartFactor / s.FanEfficiency,
                           "the fan load (check the fan efficiency)");
}

void TKelvista::AirFlowFromFan()
{
    const CalcSettings& s = m_context->settings;
    AirFlow = CheckedValue(FanLoad * s.FanEfficiency / (s.FanPressure * s.FanStartFactor),
                           "the fan air flow (check the fan pressure)");
}

void TKelvista::AirChangesFromFan()
{
    const CalcSettings& s = m_context->settings;
    AirChanges =
        CheckedValue(FanLoad * s.FanEfficiency * 3600 / (Box->Volume() * s.FanPressure * s.FanStartFactor),
                     "the fan air changes (check the room volume)");
}

void TKelvista::CalcFans()
{
    if (DefaultAirChanges) {
        DefaultFanAirChanges();
        FanFromAirChanges();
        AirFlowFromFan();
        return;
    }
    switch (FanBasis) {
    case kv::kFanAirChange:
        FanFromAirChanges();
        AirFlowFromFan();
        break;
    case kv::kFanAirFlow:
        FanFromAirFlow();
        AirChangesFromFan();
        break;
    case kv::kFanPower:
        AirFlowFromFan();
        AirChangesFromFan();
        break;
    default:
        break;
    }
}

void TKelvista::CalcTotal()
{
    const double total = CheckedValue(SubTotal + FanLoad + DefrostLoad, "the total load");
    TotalLoad = total > 0 ? total : 1.0;
}

// Plant duty: the daily heat (TotalLoad for 24 h) removed in the running hours, with the
// safety factor (per cent) added.
void TKelvista::CalcPlantDuty()
{
    const double duty = CheckedValue(TotalLoad * 24 * (SafetyFactor / 100.0 + 1) / RunTime,
                                     "the plant duty (check the running time)");
    PlantDuty = duty > 0 ? duty : 0.0001;
}

void TKelvista::CalcRunTime()
{
    const double hours = CheckedValue(TotalLoad * 24 * (1 + SafetyFactor / 100.0) / PlantDuty,
                                      "the running time (check the plant duty)");
    RunTime = std::fabs(hours) < 1e-6 ? 1.0 : hours;
}
