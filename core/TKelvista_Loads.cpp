// The heat gains of the room: fabric, air, product, people, lighting, equipment. The load
// components and their formulas follow the refrigeration load calculation of the ASHRAE
// Handbook—Refrigeration, chapter "Refrigerated-Facility Loads" (ch. 24 of recent editions),
// and its chapter "Thermal Properties of Foods" (ch. 19) for the product properties.
#include "core/TKelvista.h"

#include "core/CalcCheck.h"
#include "core/CoreContext.h"

#include <algorithm>
#include <cmath>

using kv::CheckedValue;
using kv::ZeroRule;

namespace {

constexpr double kSecsPerDay = 86400;
/// Latent heat of fusion of water, kJ/kg. A food's latent heat is its water fraction times
/// this value (ASHRAE Handbook—Refrigeration, "Thermal Properties of Foods").
constexpr double kLatentHeatWater = 333.6;

} // namespace

// Transmission through walls, floor, roof and openings: q = U A Δt. A sunlit outside face
// adds the sun allowance of SunIncrement to Δt, as that chapter's transmission load does.
void TKelvista::CalcFabric()
{
    const double tRoom = RoomTemp();
    double sum = 0;
    for (const auto& s : Box->Structures) {
        double dt = Box->ZoneAir(s->OutsideAir).DryBulb - tRoom;
        if (s->SunLit) dt += kv::SunIncrement(s->Orientation, s->Surface);
        sum += s->U * s->Area * dt * 0.001;
    }
    FabricLoad = ZeroRule(CheckedValue(sum, "the transmission load"));
}

// Infiltration air load: dry-air mass flow through each opening (TBox::LeakMassFlow) times
// the enthalpy difference between the zone air and the room air.
void TKelvista::CalcInfiltration()
{
    const double roomEnthalpy = Box->RoomAir.Enthalpy;
    double sum = 0;
    for (const auto& s : Box->Structures) {
        auto* leak = dynamic_cast<TLeak*>(s.get());
        if (!leak) continue;
        const double flow = Box->LeakMassFlow(*leak);
        sum += flow * (Box->ZoneAir(leak->OutsideAir).Enthalpy - roomEnthalpy);
    }
    InfiltrationLoad = ZeroRule(CheckedValue(sum, "the infiltration load"));
}

// Product cooling, sensible heat only: m c Δt spread over the pull-down time, with Siebel's
// specific heats (CpAbove above the freezing point, CpBelow below it). A product that crosses
// its freezing point is taken in two parts, each with its own specific heat; the latent heat
// is CalcFreezing's.
void TKelvista::CalcCooling()
{
    const double tRoom = RoomTemp();
    const double secs = PullDownSecs;
    double sum = 0;
    for (const TProductLoad& p : Products) {
        const double ca = CpAbove(p.Water);
        const double cb = CpBelow(p.Water);
        const double m = p.DailyRate;
        if (tRoom >= p.FreezePoint)
            sum += ca * (p.EnterTemp - tRoom) * m / secs;
        else if (p.EnterTemp >= p.FreezePoint)
            sum += ca * (p.EnterTemp - p.FreezePoint) * m / secs + cb * (p.FreezePoint - tRoom) * m / secs;
        else
            sum += cb * (p.EnterTemp - tRoom) * m / secs;
    }
    CoolingLoad = ZeroRule(CheckedValue(sum, "the product cooling load (check the pull-down time)"));
}

// Product freezing (or thawing): m L over the pull-down time, with L = water fraction × 333.6
// kJ/kg, counted only when the product crosses its freezing point in the room.
void TKelvista::CalcFreezing()
{
    const double tRoom = RoomTemp();
    const double secs = PullDownSecs;
    double sum = 0;
    for (const TProductLoad& p : Products) {
        const double latent = p.Water / 100 * kLatentHeatWater;
        if (tRoom < p.FreezePoint && p.FreezePoint <= p.EnterTemp)
            sum += p.DailyRate * latent / secs;
        else if (p.EnterTemp <= p.FreezePoint && p.FreezePoint < tRoom)
            sum -= p.DailyRate * latent / secs;
    }
    FreezingLoad = ZeroRule(CheckedValue(sum, "the product freezing load (check the pull-down time)"));
}

// Heat of respiration of fresh produce: the database value, kJ/(kg·day), times the mass that
// respires — the stored mass in a room above the freezing point, only the day's intake (until
// it freezes) in one below — over the seconds of a day.
void TKelvista::CalcRespiration()
{
    const double tRoom = RoomTemp();
    double sum = 0;
    for (const TProductLoad& p : Products) {
        if (p.Respiration == 0 || p.EnterTemp <= p.FreezePoint) continue;
        const double mass = tRoom > p.FreezePoint ? static_cast<double>(p.StoredMass) : p.DailyRate;
        sum += p.Respiration * mass / kSecsPerDay;
    }
    RespirationLoad = CheckedValue(sum, "the respiration load");
}

void TKelvista::CalcPeople()
{
    // Heat of a person at work in the refrigerated space, q = 272 - 6 t W with t the room
    // temperature in °C (ASHRAE Handbook—Refrigeration, "Refrigerated-Facility Loads", the
    // occupancy load); here in kW, averaged over the day by the hours spent in the room.
    const double perPerson = 0.272 - 0.006 * RoomTemp();
    PeopleLoad =
        CheckedValue(static_cast<double>(PeopleCount) * PeopleHours * perPerson / 24, "the people load");
}

void TKelvista::CalcVent()
{
    // Fresh air per person, l/s, times the hours gives the daily volume; its load is that mass
    // of air brought from the ventilation state to the room's enthalpy, spread over the day.
    const double dailyVolume = static_cast<double>(PeopleCount) * (VentFlow * 0.001 * 3600) * PeopleHours;
    const double load =
        dailyVolume * VentAir.Density * (VentAir.Enthalpy - Box->RoomAir.Enthalpy) / kSecsPerDay;
    VentLoad = CheckedValue(load, "the ventilation load");
}

void TKelvista::SyncLights()
{
    if (LightBasis == kv::kBasisRate)
        LightPower = CheckedValue(std::nearbyint(Box->FloorArea() * LightRate), "the lighting power");
    else if (LightBasis == kv::kBasisSpec)
        LightRate = CheckedValue(LightPower / Box->FloorArea(), "the lighting per floor area");
}

void TKelvista::SyncEquip()
{
    if (EquipBasis == kv::kBasisRate)
        EquipPower = CheckedValue(std::nearbyint(Box->FloorArea() * EquipRate), "the equipment power");
    else if (EquipBasis == kv::kBasisSpec)
        EquipRate = CheckedValue(EquipPower / Box->FloorArea(), "the equipment per floor area");
}

// Lighting, and equipment in CalcEquip: the electrical power turns into heat in the room,
// averaged over the day by the hours it runs.
void TKelvista::CalcLights()
{
    SyncLights();
    LightLoad = CheckedValue(LightPower * 0.001 * LightHours / 24, "the lighting load");
}

void TKelvista::SumBreakdown()
{
    double power = 0;
    double weighted = 0;
    for (const TEquipItem& item : EquipItems) {
        power += item.Power;
        weighted += item.Usage * item.Power;
    }
    CheckedValue(power, "the equipment breakdown");
    std::int32_t hours = 0;
    if (power != 0) {
        const double mean = CheckedValue(weighted / power, "the equipment breakdown");
        hours = mean >= 24 ? 24 : kv::CheckedTrunc(mean, "the equipment breakdown");
    }
    EquipPower = power;
    EquipHours = hours;
    EquipBasis = kv::kBasisSpec;
}

void TKelvista::CalcEquip()
{
    if (UseBreakdown) SumBreakdown();
    SyncEquip();
    EquipLoad = CheckedValue(EquipPower * 0.001 * EquipHours / 24, "the equipment load");
}

void TKelvista::CalcSubTotal()
{
    const double sum = FabricLoad + InfiltrationLoad + CoolingLoad + RespirationLoad + FreezingLoad +
                       PeopleLoad + VentLoad + LightLoad + EquipLoad;
    SubTotal = CheckedValue(sum, "the heat load");
}
