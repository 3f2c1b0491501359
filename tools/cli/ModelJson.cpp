#include "tools/cli/ModelJson.h"

#include "core/TKelvista.h"
#include "tools/cli/JsonWriter.h"

namespace {

template <typename T> void field(JsonWriter& json, const char* name, const T& value)
{
    json.key(name);
    json.value(value);
}

void writeStructure(JsonWriter& json, const TStructure& s)
{
    json.beginObject();
    field(json, "AreaFormula", s.AreaFormula);
    field(json, "Composite", s.Composite);
    field(json, "Caption", s.Caption);
    field(json, "Kind", s.Kind);
    field(json, "KindIndex", s.KindIndex);
    field(json, "OutsideAir", s.OutsideAir);
    field(json, "U", s.U);
    field(json, "SunLit", s.SunLit);
    field(json, "Orientation", s.Orientation);
    field(json, "Surface", s.Surface);
    field(json, "Area", s.Area);
    field(json, "Thickness", s.Thickness);
    if (const auto* leak = dynamic_cast<const TLeak*>(&s)) {
        field(json, "SDHeight", leak->SDHeight);
        field(json, "SDWidth", leak->SDWidth);
        field(json, "LeakType", leak->LeakType);
        field(json, "AirChanges", leak->AirChanges);
        field(json, "StripCurtain", leak->StripCurtain);
        field(json, "Usage", leak->Usage);
        field(json, "NPassages", leak->NPassages);
        field(json, "SecsPerPassage", leak->SecsPerPassage);
        field(json, "MinsStandsOpen", leak->MinsStandsOpen);
        field(json, "Height", leak->Height);
        field(json, "Width", leak->Width);
    }
    json.endObject();
}

void writeBox(JsonWriter& json, const TBox& box)
{
    json.beginObject();
    field(json, "Name", box.Name);
    json.key("RoomAir");
    WritePsyStateJson(json, box.RoomAir);
    json.key("Structures");
    json.beginArray();
    for (const auto& s : box.Structures)
        writeStructure(json, *s);
    json.endArray();
    json.key("Zones");
    json.beginObject();
    for (const auto& [name, state] : box.Zones) {
        json.key(name);
        WritePsyStateJson(json, state);
    }
    json.endObject();
    json.key("Dims");
    json.beginObject();
    for (const auto& [name, value] : box.Dims)
        field(json, name.c_str(), value);
    json.endObject();
    json.endObject();
}

void writeProducts(JsonWriter& json, const std::vector<TProductLoad>& products)
{
    json.beginArray();
    for (const TProductLoad& p : products) {
        json.beginObject();
        field(json, "Group", p.Group);
        field(json, "Name", p.Name);
        field(json, "EnterTemp", p.EnterTemp);
        field(json, "DailyRate", p.DailyRate);
        field(json, "StoredMass", p.StoredMass);
        field(json, "BulkDensity", p.BulkDensity);
        field(json, "FreezePoint", p.FreezePoint);
        field(json, "Water", p.Water);
        field(json, "Respiration", p.Respiration);
        field(json, "Category", p.Category);
        json.endObject();
    }
    json.endArray();
}

void writeEquipItems(JsonWriter& json, const std::vector<TEquipItem>& items)
{
    json.beginArray();
    for (const TEquipItem& item : items) {
        json.beginObject();
        field(json, "Caption", item.Caption);
        field(json, "Power", item.Power);
        field(json, "Usage", item.Usage);
        json.endObject();
    }
    json.endArray();
}

void writeLoads(JsonWriter& json, const TKelvista& p)
{
    field(json, "FabricLoad", p.FabricLoad);
    field(json, "InfiltrationLoad", p.InfiltrationLoad);
    field(json, "CoolingLoad", p.CoolingLoad);
    field(json, "FreezingLoad", p.FreezingLoad);
    field(json, "RespirationLoad", p.RespirationLoad);
    field(json, "PeopleLoad", p.PeopleLoad);
    field(json, "VentLoad", p.VentLoad);
    field(json, "LightLoad", p.LightLoad);
    field(json, "EquipLoad", p.EquipLoad);
    field(json, "SubTotal", p.SubTotal);
    field(json, "DefrostLoad", p.DefrostLoad);
    field(json, "FanLoad", p.FanLoad);
    field(json, "TotalLoad", p.TotalLoad);
    field(json, "PlantDuty", p.PlantDuty);
}

} // namespace

void WritePsyStateJson(JsonWriter& json, const TPsyState& s)
{
    json.beginObject();
    field(json, "Pressure", s.Pressure);
    field(json, "DryBulb", s.DryBulb);
    field(json, "WetBulb", s.WetBulb);
    field(json, "Enthalpy", s.Enthalpy);
    field(json, "Humidity", s.Humidity);
    field(json, "RelHumidity", s.RelHumidity);
    field(json, "DewPoint", s.DewPoint);
    field(json, "VapPressure", s.VapPressure);
    field(json, "SatPressure", s.SatPressure);
    field(json, "Density", s.Density);
    field(json, "SpecificHeat", s.SpecificHeat);
    field(json, "Extra1", s.Extra1);
    field(json, "Extra2", s.Extra2);
    field(json, "Extra3", s.Extra3);
    field(json, "Flow", s.Flow);
    json.endObject();
}

void WriteModelFields(JsonWriter& json, const TKelvista& p)
{
    field(json, "Place", p.Place);
    json.key("Box");
    writeBox(json, *p.Box);
    json.key("Products");
    writeProducts(json, p.Products);
    field(json, "PullDownTime", p.PullDownTime);
    field(json, "PullDownSecs", p.PullDownSecs);
    field(json, "LightPower", p.LightPower);
    field(json, "LightHours", p.LightHours);
    field(json, "LightRate", p.LightRate);
    field(json, "LightBasis", p.LightBasis);
    field(json, "EquipPower", p.EquipPower);
    field(json, "EquipHours", p.EquipHours);
    field(json, "EquipRate", p.EquipRate);
    field(json, "EquipBasis", p.EquipBasis);
    field(json, "UseBreakdown", p.UseBreakdown);
    json.key("EquipItems");
    writeEquipItems(json, p.EquipItems);
    field(json, "PeopleCount", p.PeopleCount);
    field(json, "PeopleHours", p.PeopleHours);
    field(json, "VentFlow", p.VentFlow);
    json.key("VentAir");
    WritePsyStateJson(json, p.VentAir);
    field(json, "DefrostPercent", p.DefrostPercent);
    field(json, "DefrostBasis", p.DefrostBasis);
    field(json, "DefrostTime", p.DefrostTime);
    field(json, "DefrostCycles", p.DefrostCycles);
    field(json, "DefaultAirChanges", p.DefaultAirChanges);
    field(json, "AirChanges", p.AirChanges);
    field(json, "AirFlow", p.AirFlow);
    field(json, "FanBasis", p.FanBasis);
    field(json, "RunTime", p.RunTime);
    field(json, "SafetyFactor", p.SafetyFactor);
    field(json, "Solved", p.Solved);
    field(json, "ProductVolumeRatio", p.ProductVolumeRatio);
    field(json, "Version", p.Version);
    writeLoads(json, p);
}

std::string ModelJson(const TKelvista& project)
{
    JsonWriter json;
    json.beginObject();
    WriteModelFields(json, project);
    json.endObject();
    return json.text() + "\n";
}
