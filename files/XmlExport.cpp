#include "files/XmlProject.h"

#include "base/DateTime.h"
#include "base/FileBytes.h"
#include "base/KvError.h"
#include "base/NumText.h"
#include "core/MoistAir.h"
#include "core/TKelvista.h"
#include "files/FileLimits.h"
#include "files/KvdBox.h"

namespace {

using Node = TXMLFile::Node;

const char* basisText(int basis, std::initializer_list<const char*> names)
{
    int i = 0;
    for (const char* n : names)
        if (i++ == basis) return n;
    return "";
}

void checkNames(const TBox& box)
{
    for (const auto& zone : box.Zones)
        if (!kv::IsXmlName(zone.first))
            throw EKvError("Cannot export to XML: the zone name \"" + zone.first +
                           "\" is not a valid XML name");
    for (const auto& dim : box.Dims)
        if (!kv::IsXmlName(dim.first))
            throw EKvError("Cannot export to XML: the dimension name \"" + dim.first +
                           "\" is not a valid XML name");
}

void writeFileProps(TXMLFile& x, Node root, const TProjectProperties& p)
{
    Node fp = x.AddElement(root, "fileprops");
    x.WriteText(fp, "projectname", false, p.ProjectName);
    x.WriteText(fp, "projectnumber", false, p.ProjectNumber);
    x.WriteText(fp, "description", false, kv::DescriptionToXml(p.Description));
    x.WriteText(fp, "author", false, p.Author);
    x.WriteText(fp, "company", false, p.Company);
    x.WriteText(fp, "date", false, kv::FormatDmyDate(p.Date));
}

TPsyState zoneState(const TBox& box, const std::string& name)
{
    const auto it = box.Zones.find(name);
    return it != box.Zones.end() ? it->second : kv::ParseAirState("32/21", 0.5, box.RoomAir.Pressure);
}

std::string dimField(const std::string& name)
{
    return "Dimension \"" + name + "\"";
}

double dimOr1(const TBox& box, const std::string& name)
{
    const auto it = box.Dims.find(name);
    return it != box.Dims.end() ? it->second : 1.0;
}

void writeSiteAndRoom(TXMLFile& x, Node root, const TKelvista& k)
{
    const TBox& box = *k.Box;
    Node site = x.AddElement(root, "site");
    x.SetAttr(site, "place", k.Place);
    x.SetAttr(x.WriteText(site, "pa", false,
                          kv::WritableFixed(box.RoomAir.Pressure, 3, "Barometric pressure", false)),
              "units", "kPa");
    kv::WriteAirState(x, site, "ambient", 3, zoneState(box, "ambient"));
    Node room = x.AddElement(root, "room");
    x.SetAttr(room, "name", box.Name);
    for (const char* dim : {"length", "width", "height"})
        x.WriteText(room, dim, false, kv::WritableFixed(dimOr1(box, dim), 3, dimField(dim), false));
    kv::WriteAirState(x, room, "roomair", 3, box.RoomAir);
}

void writeInternal(TXMLFile& x, Node root, const TKelvista& k)
{
    Node in = x.AddElement(root, "internal");
    Node people = x.AddElement(in, "people");
    x.SetAttr(people, "power", kv::WritableFixed(k.PeopleLoad, 3, "People load"));
    x.WriteInt(people, "count", false, k.PeopleCount);
    x.WriteInt(people, "time", false, k.PeopleHours);
    x.WriteFloat(people, "ventflow", false, 3, k.VentFlow);
    kv::WriteAirState(x, in, "ventair", 0, k.VentAir);

    Node lights = x.AddElement(in, "lights");
    x.SetAttr(lights, "power", kv::WritableFixed(k.LightPower / 1000, 3, "Light power"));
    x.WriteInt(lights, "time", false, k.LightHours);
    x.WriteFloat(lights, "rate", false, 3, k.LightRate);
    x.SetAttr(x.WriteInt(lights, "basis", false, k.LightBasis), "text",
              basisText(k.LightBasis, {"Rate", "Spec"}));

    Node equip = x.AddElement(in, "equip");
    x.SetAttr(equip, "power", kv::WritableFixed(k.EquipPower / 1000, 3, "Equipment power"));
    x.WriteInt(equip, "time", false, k.EquipHours);
    x.WriteFloat(equip, "rate", false, 3, k.EquipRate);
    x.SetAttr(x.WriteInt(equip, "basis", false, k.EquipBasis), "text",
              basisText(k.EquipBasis, {"Rate", "Spec"}));
    Node breakdown = x.AddElement(equip, "breakdown");
    x.SetAttr(breakdown, "active", k.UseBreakdown ? "true" : "false");
    for (const TEquipItem& item : k.EquipItems) {
        Node e = x.AddElement(breakdown, "item");
        x.SetAttr(
            e, "power",
            kv::XmlFloatText(kv::WritableNumber(item.Power, "Equipment \"" + item.Caption + "\" power")));
        x.SetAttr(e, "caption", item.Caption);
        x.SetAttr(e, "usage", std::to_string(item.Usage));
    }
}

void writePlant(TXMLFile& x, Node root, const TKelvista& k)
{
    Node plant = x.AddElement(root, "plant");
    x.SetAttr(plant, "duty", kv::WritableFixed(k.PlantDuty, 3, "Plant duty"));
    Node defrost = x.AddElement(plant, "defrost");
    x.SetAttr(defrost, "power", kv::WritableFixed(k.DefrostLoad, 3, "Defrost load"));
    x.WriteFloat(defrost, "percent", false, 3, k.DefrostPercent);
    x.SetAttr(x.WriteInt(defrost, "basis", false, k.DefrostBasis), "text",
              basisText(k.DefrostBasis, {"Percent", "Power", "Time"}));
    x.SetAttr(x.WriteFloat(defrost, "time", false, 3, k.DefrostTime), "count",
              std::to_string(k.DefrostCycles));
    Node fan = x.AddElement(plant, "unitfan");
    x.SetAttr(fan, "power", kv::WritableFixed(k.FanLoad, 3, "Fan load"));
    x.WriteBool(fan, "default", false, k.DefaultAirChanges);
    x.WriteFloat(fan, "ach", false, 3, k.AirChanges);
    x.WriteFloat(fan, "airflow", false, 3, k.AirFlow);
    x.SetAttr(x.WriteInt(fan, "basis", false, k.FanBasis), "text",
              basisText(k.FanBasis, {"AirChange", "AirFlow", "Power"}));
    x.WriteFloat(plant, "runtime", false, 2, k.RunTime);
    x.WriteInt(plant, "sf", false, k.SafetyFactor);
}

void writeLoads(TXMLFile& x, Node root, const TKelvista& k)
{
    Node load = x.AddElement(root, "load");
    x.SetAttr(load, "sum", kv::WritableFixed(k.TotalLoad, 3, "Total load"));
    x.SetAttr(load, "status", k.Solved ? "Solved" : "Unsolved");
    const std::pair<const char*, double> loads[] = {
        {"wall", k.FabricLoad},      {"infiltr", k.InfiltrationLoad}, {"vent", k.VentLoad},
        {"pulldown", k.CoolingLoad}, {"freezing", k.FreezingLoad},    {"respir", k.RespirationLoad},
        {"lights", k.LightLoad},     {"people", k.PeopleLoad},        {"equip", k.EquipLoad},
        {"fanmotor", k.FanLoad},     {"defrost", k.DefrostLoad}};
    for (const auto& [name, value] : loads)
        x.WriteFloat(load, name, false, 3, value);
}

void writeStructure(TXMLFile& x, Node item, const TStructure& s)
{
    Node wall = x.AddElement(item, "wall");
    x.SetAttr(wall, "type", s.Kind);
    x.SetAttr(wall, "caption", s.Caption);
    x.SetAttr(wall, "composite", s.Composite);
    x.SetAttr(wall, "area", s.AreaFormula);
    x.SetAttr(wall, "outside", s.OutsideAir);
    x.SetAttr(wall, "Uo", kv::XmlFloatText(kv::WritableNumber(s.U, "U-value of \"" + s.Caption + "\"")));
    x.SetAttr(wall, "CThick",
              kv::XmlFloatText(kv::WritableNumber(s.Thickness, "Thickness of \"" + s.Caption + "\"")));
    Node sun = x.AddElement(item, "sun");
    x.SetAttr(sun, "sunlit", s.SunLit ? "1" : "0");
    x.SetAttr(sun, "orientation", std::to_string(s.Orientation));
    x.SetAttr(sun, "surface", std::to_string(s.Surface));
    const auto* leak = dynamic_cast<const TLeak*>(&s);
    if (!leak) return;
    Node l = x.AddElement(item, "leak");
    x.SetAttr(l, "type", std::to_string(leak->LeakType));
    x.SetAttr(l, "ach", kv::WritableFixed(leak->AirChanges, 4, "Air changes of \"" + s.Caption + "\""));
    x.SetAttr(l, "height", leak->SDHeight);
    x.SetAttr(l, "width", leak->SDWidth);
    x.SetAttr(l, "curtain", leak->StripCurtain ? "1" : "0");
    x.SetAttr(l, "usage", std::to_string(leak->Usage));
    x.SetAttr(l, "npasses", std::to_string(leak->NPassages));
    x.SetAttr(l, "passtime", std::to_string(leak->SecsPerPassage));
    x.SetAttr(l, "timeopen", std::to_string(leak->MinsStandsOpen));
}

void writeStructures(TXMLFile& x, Node root, const TBox& box)
{
    Node st = x.AddElement(root, "struct");
    x.SetAttr(st, "count", std::to_string(box.Structures.size()));
    for (std::size_t i = 0; i < box.Structures.size(); ++i) {
        Node item = x.AddElement(st, "item");
        x.SetAttr(item, "index", std::to_string(i));
        writeStructure(x, item, *box.Structures[i]);
    }
    Node zones = x.AddElement(st, "zones");
    for (const auto& [name, state] : box.Zones)
        x.WriteText(zones, name, false, kv::AirStateText(state));
    Node dims = x.AddElement(st, "dims");
    for (const auto& [name, value] : box.Dims)
        x.WriteText(dims, name, false, kv::WritableFixed(value, 3, dimField(name), false));
}

void writeProducts(TXMLFile& x, Node root, const TKelvista& k)
{
    Node prod = x.AddElement(root, "prod");
    x.SetAttr(prod, "count", std::to_string(k.Products.size()));
    x.SetAttr(prod, "pdtime", std::to_string(k.PullDownTime));
    for (std::size_t i = 0; i < k.Products.size(); ++i) {
        const TProductLoad& p = k.Products[i];
        Node item = x.AddElement(prod, "item");
        x.SetAttr(item, "index", std::to_string(i));
        x.SetAttr(item, "group", p.Group);
        x.SetAttr(item, "name", p.Name);
        x.SetAttr(x.WriteInt(item, "mass", false, p.StoredMass), "units", "kg");
        x.SetAttr(x.WriteFloat(item, "rate", false, 3, p.DailyRate), "units", "kg/day");
        x.SetAttr(x.WriteFloat(item, "ti", false, 3, p.EnterTemp), "units", "degC");
        x.SetAttr(x.WriteFloat(item, "rho", false, 3, p.BulkDensity), "units", "kg/m3");
        Node props = x.AddElement(item, "props");
        x.SetAttr(props, "water",
                  kv::XmlFloatText(kv::WritableNumber(p.Water, "Water of \"" + p.Name + "\"")));
        x.SetAttr(props, "respir",
                  kv::XmlFloatText(kv::WritableNumber(p.Respiration, "Respiration of \"" + p.Name + "\"")));
        x.SetAttr(props, "ptype", std::to_string(p.Category));
    }
}

} // namespace

namespace kv {

TXMLFile::Node WriteAirState(TXMLFile& file, TXMLFile::Node parent, const std::string& name, int code,
                             const TPsyState& state)
{
    Node e = file.WriteText(parent, name, false, std::to_string(code));
    // The state is rebuilt from these two, so they read back exactly (see AirStateText).
    file.SetAttr(e, "db", ExactTemperatureText(state.DryBulb, 2));
    file.SetAttr(e, "wb", ExactTemperatureText(state.WetBulb, 2));
    file.SetAttr(e, "ha", kv::WritableFixed(state.Enthalpy, 3, name + " enthalpy"));
    file.SetAttr(e, "wa", kv::WritableFixed(state.Humidity * 1000, 1, name + " humidity"));
    file.SetAttr(e, "rh", kv::WritableFixed(state.RelHumidity * 100, 1, name + " relative humidity"));
    file.SetAttr(e, "td", kv::WritableFixed(state.DewPoint, 3, name + " dew point"));
    return e;
}

void ExportToXml(const TKelvista& project, const TProjectProperties& props, const std::string& fileName,
                 TReadWarnings* warnings)
{
    checkNames(*project.Box);
    TXMLFile x("");
    x.FileName = fileName;
    std::string text;
    try {
        // What the reader would refuse is never written.
        kv::CheckProjectLimits(project);
        Node root = x.WriteHeader("datafile", "Kelvista", "4.0.0.0");
        x.SetAttr(root, "creator", "Vantorel");
        writeFileProps(x, root, props);
        writeSiteAndRoom(x, root, project);
        writeInternal(x, root, project);
        writePlant(x, root, project);
        writeLoads(x, root, project);
        writeStructures(x, root, *project.Box);
        writeProducts(x, root, project);
        text = x.SaveToString();
        kv::CheckFileSize(text.size(), kv::kMaxKvxBytes);
    } catch (const kv::ELimitError& e) {
        throw EKvError("Cannot write file " + fileName + ": " + e.what());
    }
    kv::SaveFileAtomically(fileName, text);
    if (warnings && x.ReplacedCharacters > 0)
        warnings->AddText("Control characters that an XML file cannot hold were written as blanks: " +
                          std::to_string(x.ReplacedCharacters));
}

} // namespace kv

namespace kv {

std::string DescriptionToXml(const std::string& description)
{
    std::string out;
    for (char ch : description) {
        if (ch == '\n')
            out += "%13%10";
        else if (ch != '\r')
            out += ch;
    }
    return out;
}

std::string DescriptionFromXml(const std::string& text)
{
    std::string out;
    std::size_t pos = 0;
    while (true) {
        const std::size_t at = text.find("%13%10", pos);
        out.append(text, pos, at == std::string::npos ? std::string::npos : at - pos);
        if (at == std::string::npos) return out;
        out += '\n';
        pos = at + 6;
    }
}

} // namespace kv
