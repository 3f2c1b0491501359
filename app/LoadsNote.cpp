#include "app/LoadsNote.h"

#include "core/TKelvista.h"

TLoadFigures kv::LoadFiguresOf(const TKelvista& p)
{
    TLoadFigures f;
    f.FabricLoad = p.FabricLoad;
    f.InfiltrationLoad = p.InfiltrationLoad;
    f.VentLoad = p.VentLoad;
    f.CoolingLoad = p.CoolingLoad;
    f.FreezingLoad = p.FreezingLoad;
    f.RespirationLoad = p.RespirationLoad;
    f.PeopleLoad = p.PeopleLoad;
    f.LightLoad = p.LightLoad;
    f.EquipLoad = p.EquipLoad;
    f.DefrostLoad = p.DefrostLoad;
    f.FanLoad = p.FanLoad;
    f.TotalLoad = p.TotalLoad;
    return f;
}

double kv::LoadsSum(const TLoadFigures& l)
{
    return l.FabricLoad + l.InfiltrationLoad + l.VentLoad + l.CoolingLoad + l.FreezingLoad +
           l.RespirationLoad + l.PeopleLoad + l.LightLoad + l.EquipLoad + l.DefrostLoad + l.FanLoad;
}

std::string kv::LoadsBelowZeroNote(const TLoadFigures& loads)
{
    const double sum = kv::LoadsSum(loads);
    if (sum > 0) return {};
    const std::string total = "; the total is taken as " + kv::ClipboardLoadText(loads.TotalLoad) + " kW";
    if (sum == 0) return "The loads add up to zero" + total;
    return "The loads add up to less than zero: " + kv::ClipboardLoadText(sum) + " kW" + total;
}
