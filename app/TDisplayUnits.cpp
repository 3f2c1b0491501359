#include "app/TDisplayUnits.h"

#include "core/Units.h"
#include "services/TRegistry.h"

namespace {

struct Entry
{
    int TDisplayUnits::*unit;
    TUnitsType kind;
    const char* key;
};

const Entry kEntries[] = {
    {&TDisplayUnits::Area, utArea, "UnitsArea"},
    {&TDisplayUnits::SpecificHeat, utSpecificHeat, "UnitsHeatCapac"},
    {&TDisplayUnits::HeatOfRespir, utHeatOfRespir, "UnitsHeatofRespir"},
    {&TDisplayUnits::HeatTransCoeff, utHeatTransCoeff, "UnitsHeatTransCoeff"},
    {&TDisplayUnits::LengthSec, utLengthSec, "UnitsLengthSec"},
    {&TDisplayUnits::LengthBig, utLengthBig, "UnitsLengthBig"},
    {&TDisplayUnits::AirTemp, utTemperature, "UnitsAirTemp"},
    {&TDisplayUnits::DutyRate, utDutyRate, "UnitsDutyRate"},
};

} // namespace

void TDisplayUnits::Read(const TRegistry& store)
{
    for (const Entry& e : kEntries)
        this->*e.unit = kv::ClampUnit(e.kind, store.ReadInteger("Settings", e.key, this->*e.unit));
}

void TDisplayUnits::Write(TRegistry& store) const
{
    for (const Entry& e : kEntries)
        store.WriteInteger("Settings", e.key, this->*e.unit);
}

void TDisplayUnits::ApplySet(bool metric)
{
    for (const Entry& e : kEntries)
        this->*e.unit =
            metric ? kv::MetricUnit(e.kind, this->*e.unit) : kv::ImperialUnit(e.kind, this->*e.unit);
}

bool TDisplayUnits::InSet(bool metric) const
{
    for (const Entry& e : kEntries) {
        const int current = this->*e.unit;
        const int own = metric ? kv::MetricUnit(e.kind, current) : kv::ImperialUnit(e.kind, current);
        const int other = metric ? kv::ImperialUnit(e.kind, current) : kv::MetricUnit(e.kind, current);
        if (current == other && other != own) return false;
    }
    return true;
}
