#include "core/TKelvista.h"

#include "base/NumText.h"
#include "core/CalcCheck.h"
#include "core/CoreContext.h"
#include "core/ProductDatabase.h"

#include <exception>

namespace {

TPsyState stateOf(double pressure, double dryBulb, double second, int mode)
{
    TPsyState state{};
    psy::SetState(state, pressure, dryBulb, second, mode);
    return state;
}

} // namespace

TKelvista::TKelvista(CoreContext& context, const std::string& version)
    : Box(std::make_unique<TBox>(context)), Version(version), m_context(&context)
{
    Reset();
}

void TKelvista::resetBox()
{
    TBox& box = *Box;
    // Each new structure looks up its composite: one check of the file serves them all.
    const IniFileCache::Hold composites(m_context->dataFiles);
    box.Clear();
    box.Name = "Cold Room 1";
    const char* wallFormulas[] = {"length*height", "length*height", "width*height", "width*height"};
    for (const char* formula : wallFormulas) {
        auto wall = std::make_unique<TWall>(box);
        wall->SetAreaFormula(formula);
        box.AddStructure(std::move(wall));
    }
    auto floor = std::make_unique<TFloor>(box);
    floor->SetAreaFormula("length*width");
    box.AddStructure(std::move(floor));
    auto roof = std::make_unique<TRoof>(box);
    roof->SetAreaFormula("length*width");
    box.AddStructure(std::move(roof));
    box.AddStructure(std::make_unique<TDoor>(box));

    box.SetZone("Ambient", "");
    box.SetDim("length", 6);
    box.SetDim("width", 6);
    box.SetDim("height", 3);
    for (const auto& s : box.Structures) {
        if (!box.Zones.count(s->OutsideAir)) box.SetZone(s->OutsideAir, "");
        box.RegisterFormula(s->AreaFormula);
    }
}

void TKelvista::Reset()
{
    const CalcSettings& settings = m_context->settings;
    Place = "undefined";
    PullDownTime = 24;
    PullDownSecs = 86400;
    Products.clear();
    Box->RoomAir = stateOf(101.325, 5, settings.RoomRH, 3);
    RunTime = 18;
    TotalLoad = 0.1;
    PlantDuty = 0.1;
    SafetyFactor = 10;
    DefrostPercent = 5;
    DefrostBasis = kv::kDefrostPercent;
    DefrostTime = 0;
    DefrostCycles = 0;
    FabricLoad = InfiltrationLoad = CoolingLoad = FreezingLoad = RespirationLoad = 0;
    PeopleLoad = VentLoad = LightLoad = EquipLoad = SubTotal = DefrostLoad = FanLoad = 0;
    ProductVolumeRatio = 0;
    resetBox();

    LightPower = 60;
    LightHours = 4;
    LightBasis = kv::kBasisSpec;
    SyncLights();
    LightBasis = kv::kBasisRate;

    EquipPower = 10;
    EquipHours = 6;
    EquipBasis = kv::kBasisSpec;
    UseBreakdown = false;
    EquipItems.clear();
    SyncEquip();

    PeopleCount = 1;
    PeopleHours = 4;
    VentFlow = 0;
    VentAir = stateOf(Box->RoomAir.Pressure, 32, 21, 0);

    DefaultAirChanges = false;
    DefaultFanAirChanges();
    FanFromAirChanges();
    AirFlowFromFan();
    FanBasis = kv::kFanAirChange;
    Solved = false;
}

void TKelvista::runLoadSteps()
{
    CalcFabric();
    CalcInfiltration();
    CalcCooling();
    CalcFreezing();
    CalcRespiration();
    CalcPeople();
    CalcVent();
    CalcLights();
    CalcEquip();
    CalcSubTotal();
    CalcDefrost();
    CalcFans();
    CalcTotal();
    CalcPlantDuty();
}

bool TKelvista::Solve()
{
    Reporter& reporter = m_context->reporter();
    // A solve that does not complete never leaves the project marked solved:
    // its loads no longer belong to the input.
    Solved = false;
    const long long secs = static_cast<long long>(PullDownTime) * 3600;
    if (secs > std::numeric_limits<std::int32_t>::max() || secs < std::numeric_limits<std::int32_t>::min()) {
        reporter.showMessage(MessageKind::Error, "Arithmetic error: the pull-down time is out of range");
        return false;
    }
    PullDownSecs = static_cast<std::int32_t>(secs);
    if (!kv::CheckProducts(*m_context, Products)) return false;
    try {
        if (!Box->LoadComposites(true)) return false;
        runLoadSteps();
        const bool tooMuch = CheckProductVolume();
        Solved = true;
        if (tooMuch)
            reporter.showMessage(MessageKind::Warning, "Warning: Product volume is " +
                                                           kv::FormatGeneral(ProductVolumeRatio, 2) +
                                                           " times the room volume");
    } catch (const std::exception& e) {
        reporter.showMessage(MessageKind::Error, e.what());
        return false;
    }
    return true;
}

// Specific heats of a food from its water content (per cent by mass), kJ/(kg·K): Siebel's
// equations, as the ASHRAE Handbook—Refrigeration gives them in "Thermal Properties of Foods"
// (ch. 19 of recent editions): cu = 3.349 xw + 0.837 above the initial freezing
// point and cf = 1.256 xw + 0.837 below it, xw the water mass fraction; with the water in
// per cent the factors are 0.0335 and 0.0126 (rounded).
double TKelvista::CpAbove(double water)
{
    return 0.0335 * water + 0.837;
}

double TKelvista::CpBelow(double water)
{
    return 0.0126 * water + 0.837;
}

void TKelvista::DefaultBulkDensity(int index)
{
    if (index < 0 || index >= static_cast<int>(Products.size())) return;
    const CalcSettings& s = m_context->settings;
    const double densities[] = {s.OtherBulkDensity, s.MeatBulkDensity, s.FishBulkDensity, s.VegetBulkDensity,
                                s.WaterBulkDensity};
    TProductLoad& product = Products[index];
    if (product.Category < 5) product.BulkDensity = densities[product.Category];
}

bool TKelvista::CheckProductVolume()
{
    double volume = 0;
    for (const TProductLoad& p : Products)
        volume += p.StoredMass / p.BulkDensity;
    ProductVolumeRatio = kv::CheckedValue(volume / Box->Volume(), "the product volume");
    return ProductVolumeRatio > m_context->settings.RoomVolLimit + 0.01;
}

void TKelvista::SetPressure(double p)
{
    Box->RoomAir = stateOf(p, RoomTemp(), m_context->settings.RoomRH, 3);
    VentAir = stateOf(p, VentAir.DryBulb, VentAir.WetBulb, 0);
}

void TKelvista::UpdateZonePressures()
{
    const double p = Box->RoomAir.Pressure;
    for (auto& zone : Box->Zones)
        zone.second = stateOf(p, zone.second.DryBulb, zone.second.WetBulb, 0);
}
