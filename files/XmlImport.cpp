#include "files/XmlProject.h"

#include "base/DateTime.h"
#include "base/KvError.h"
#include "core/CoreContext.h"
#include "core/MoistAir.h"
#include "core/ProjectCheck.h"
#include "core/TKelvista.h"
#include "files/FileLimits.h"

#include <algorithm>
#include <climits>
#include <filesystem>
#include <strings.h>

namespace {

using Node = TXMLFile::Node;

bool sameNoCase(const std::string& a, const char* b)
{
    return ::strcasecmp(a.c_str(), b) == 0;
}

/// An attribute that the model keeps in a byte; out-of-range values keep `def`.
std::uint8_t attrByte(TXMLFile& x, Node e, const char* name, std::uint8_t def)
{
    const int v = x.GetAttrInt(e, name, def);
    return v >= 0 && v <= 255 ? static_cast<std::uint8_t>(v) : def;
}

std::uint8_t readByte(TXMLFile& x, Node parent, const char* name, std::uint8_t def)
{
    const int v = x.ReadInt(parent, name, def);
    return v >= 0 && v <= 255 ? static_cast<std::uint8_t>(v) : def;
}

void readFileProps(TXMLFile& x, Node root, TProjectProperties& p)
{
    Node fp = root.child("fileprops");
    p.ProjectName = x.ReadText(fp, "projectname", p.ProjectName);
    p.ProjectNumber = x.ReadText(fp, "projectnumber", p.ProjectNumber);
    p.Description =
        kv::DescriptionFromXml(x.ReadText(fp, "description", kv::DescriptionToXml(p.Description)));
    p.Author = x.ReadText(fp, "author", p.Author);
    p.Company = x.ReadText(fp, "company", p.Company);
    kv::ParseDmyDate(x.ReadText(fp, "date", ""), p.Date);
}

std::string dimField(const std::string& name)
{
    return "Dimension \"" + name + "\"";
}

void readSiteAndRoom(TXMLFile& x, Node root, TKelvista& k, TReadWarnings& w)
{
    TBox& box = *k.Box;
    Node site = root.child("site");
    k.Place = x.GetAttrText(site, "place", k.Place);
    const double pa = kv::CheckValue(x.ReadFloat(site, "pa", box.RoomAir.Pressure), kv::range::Barometer, w);
    if (pa != box.RoomAir.Pressure) k.SetPressure(pa);
    Node room = root.child("room");
    box.Name = x.GetAttrText(room, "name", box.Name);
    for (const char* dim : {"length", "width", "height"}) {
        const auto it = box.Dims.find(dim);
        // Checked before SetDim, which would keep the old value for a 0 without a word.
        if (it != box.Dims.end())
            box.SetDim(dim, kv::CheckValue(x.ReadFloat(room, dim, it->second), kv::range::Dimension, w,
                                           dimField(dim)));
    }
    box.RoomAir = kv::ReadAirState(x, room, "roomair", box.RoomAir.Pressure, box.RoomAir, kv::range::RoomTemp,
                                   "Room air", w);
}

void readInternal(TXMLFile& x, Node root, TKelvista& k, TReadWarnings& w)
{
    Node in = root.child("internal");
    Node people = in.child("people");
    k.PeopleCount = x.ReadInt(people, "count", k.PeopleCount);
    k.PeopleHours = x.ReadInt(people, "time", k.PeopleHours);
    k.VentFlow = x.ReadFloat(people, "ventflow", k.VentFlow);
    k.VentAir = kv::ReadAirState(x, in, "ventair", k.Box->RoomAir.Pressure, k.VentAir, kv::range::VentAirTemp,
                                 "Ventilation air", w);
    Node lights = in.child("lights");
    k.LightPower = x.GetAttrFloat(lights, "power", k.LightPower / 1000) * 1000;
    k.LightHours = x.ReadInt(lights, "time", k.LightHours);
    k.LightRate = x.ReadFloat(lights, "rate", k.LightRate);
    k.LightBasis = readByte(x, lights, "basis", k.LightBasis);
    Node equip = in.child("equip");
    k.EquipPower = x.GetAttrFloat(equip, "power", k.EquipPower / 1000) * 1000;
    k.EquipHours = x.ReadInt(equip, "time", k.EquipHours);
    k.EquipRate = x.ReadFloat(equip, "rate", k.EquipRate);
    k.EquipBasis = readByte(x, equip, "basis", k.EquipBasis);
    Node breakdown = equip.child("breakdown");
    k.UseBreakdown = x.GetAttrBool(breakdown, "active", k.UseBreakdown);
    for (Node item : breakdown.children("item")) {
        TEquipItem e;
        e.Caption = x.GetAttrText(item, "caption", e.Caption);
        e.Power = x.GetAttrFloat(item, "power", e.Power);
        e.Usage = x.GetAttrInt(item, "usage", e.Usage);
        k.EquipItems.push_back(e);
    }
}

void readPlantAndLoads(TXMLFile& x, Node root, TKelvista& k)
{
    Node plant = root.child("plant");
    k.PlantDuty = x.GetAttrFloat(plant, "duty", k.PlantDuty);
    Node defrost = plant.child("defrost");
    k.DefrostLoad = x.GetAttrFloat(defrost, "power", k.DefrostLoad);
    k.DefrostPercent = x.ReadFloat(defrost, "percent", k.DefrostPercent);
    k.DefrostBasis = readByte(x, defrost, "basis", k.DefrostBasis);
    k.DefrostTime = x.ReadFloat(defrost, "time", k.DefrostTime);
    k.DefrostCycles = x.GetAttrInt(defrost.child("time"), "count", k.DefrostCycles);
    Node fan = plant.child("unitfan");
    k.FanLoad = x.GetAttrFloat(fan, "power", k.FanLoad);
    k.DefaultAirChanges = x.ReadBool(fan, "default", k.DefaultAirChanges);
    k.AirChanges = x.ReadFloat(fan, "ach", k.AirChanges);
    k.AirFlow = x.ReadFloat(fan, "airflow", k.AirFlow);
    k.FanBasis = readByte(x, fan, "basis", k.FanBasis);
    k.RunTime = x.ReadFloat(plant, "runtime", k.RunTime);
    k.SafetyFactor = x.ReadInt(plant, "sf", k.SafetyFactor);

    Node load = root.child("load");
    k.TotalLoad = x.GetAttrFloat(load, "sum", k.TotalLoad);
    const std::pair<const char*, double*> loads[] = {
        {"wall", &k.FabricLoad},       {"vent", &k.VentLoad},          {"pulldown", &k.CoolingLoad},
        {"freezing", &k.FreezingLoad}, {"respir", &k.RespirationLoad}, {"lights", &k.LightLoad},
        {"people", &k.PeopleLoad},     {"equip", &k.EquipLoad},        {"fanmotor", &k.FanLoad},
        {"defrost", &k.DefrostLoad}};
    for (const auto& [name, value] : loads)
        *value = x.ReadFloat(load, name, *value);
}

/// The structure kind a type attribute names (in any case); a wall for any other text.
int kindIndexOf(const std::string& type)
{
    for (const int k : {skFloor, skRoof, skDoor, skWindow})
        if (sameNoCase(type, kv::StructKindName(k))) return k;
    return skWall;
}

void readLeak(TXMLFile& x, Node l, TLeak& leak)
{
    leak.LeakType = attrByte(x, l, "type", leak.LeakType);
    leak.AirChanges = x.GetAttrFloat(l, "ach", leak.AirChanges);
    leak.SDHeight = x.GetAttrText(l, "height", leak.SDHeight);
    leak.SDWidth = x.GetAttrText(l, "width", leak.SDWidth);
    leak.StripCurtain = x.GetAttrBool(l, "curtain", leak.StripCurtain);
    leak.Usage = attrByte(x, l, "usage", leak.Usage);
    leak.NPassages = x.GetAttrInt(l, "npasses", leak.NPassages);
    leak.SecsPerPassage = x.GetAttrInt(l, "passtime", leak.SecsPerPassage);
    leak.MinsStandsOpen = x.GetAttrInt(l, "timeopen", leak.MinsStandsOpen);
}

std::unique_ptr<TStructure> readStructure(TXMLFile& x, Node item, TBox& box)
{
    Node wall = item.child("wall");
    const std::string type = x.GetAttrText(wall, "type", "Wall");
    // A value the file leaves out keeps the user's default; U, thickness and
    // the areas are refreshed for all structures at once after the read.
    std::unique_ptr<TStructure> s = kv::NewStructureForRead(box, kindIndexOf(type));
    s->Kind = type;
    s->Caption = x.GetAttrText(wall, "caption", s->Caption);
    s->Composite = x.GetAttrText(wall, "composite", s->Composite);
    s->AreaFormula = x.GetAttrText(wall, "area", s->AreaFormula);
    s->OutsideAir = x.GetAttrText(wall, "outside", s->OutsideAir);
    Node sun = item.child("sun");
    s->SunLit = x.GetAttrBool(sun, "sunlit", s->SunLit);
    s->Orientation = attrByte(x, sun, "orientation", s->Orientation);
    s->Surface = attrByte(x, sun, "surface", s->Surface);
    if (auto* leak = dynamic_cast<TLeak*>(s.get())) readLeak(x, item.child("leak"), *leak);
    return s;
}

void readBox(TXMLFile& x, Node root, TBox& box, TReadWarnings& w)
{
    Node st = root.child("struct");
    if (st) {
        // The count is a claim of the file: never more structures than items.
        const int count = std::max(0, x.GetAttrInt(st, "count", 0));
        box.Structures.clear();
        for (Node item : st.children("item")) {
            if (static_cast<int>(box.Structures.size()) >= count) break;
            box.AddStructure(readStructure(x, item, box));
        }
    }
    for (Node zone : st.child("zones").children()) {
        if (zone.type() != pugi::node_element) continue;
        const std::string name = zone.name();
        const std::string text = zone.text().get();
        const std::string field = "Zone \"" + name + "\" air";
        try {
            if (text.empty())
                box.SetZone(name, text);
            else
                box.Zones[name] = kv::ReadAirText(text, box.RoomAir.Pressure, kv::range::ZoneTemp, field, w);
        } catch (const EConvertError&) {
            // Air text that is not a number: the zone keeps its value (a new one "32/21").
            box.SetZone(name, "");
            w.Add(field, "\"" + text + "\"", kv::AirText(box.Zones[name], "%g") + " °C");
        }
    }
    for (Node dim : st.child("dims").children()) {
        if (dim.type() != pugi::node_element) continue;
        // The element's own text: looking it up by name again would take
        // quadratic time over the dimensions.
        const double value = x.ElementFloat(dim, 0);
        box.SetDim(dim.name(), kv::CheckValue(value, kv::range::Dimension, w, dimField(dim.name())));
    }
}

void readProducts(TXMLFile& x, Node root, TKelvista& k)
{
    Node prod = root.child("prod");
    if (!prod) return;
    const int count = std::max(0, x.GetAttrInt(prod, "count", 0));
    const int pullDown = x.GetAttrInt(prod, "pdtime", k.PullDownTime);
    // The time is also kept in seconds, which must fit the same integer.
    if (pullDown >= -INT32_MAX / 3600 && pullDown <= INT32_MAX / 3600) k.PullDownTime = pullDown;
    k.Products.clear();
    for (Node item : prod.children("item")) {
        if (static_cast<int>(k.Products.size()) >= count) break;
        TProductLoad p;
        p.Group = x.GetAttrText(item, "group", p.Group);
        p.Name = x.GetAttrText(item, "name", p.Name);
        p.StoredMass = x.ReadInt(item, "mass", p.StoredMass);
        p.DailyRate = x.ReadFloat(item, "rate", p.DailyRate);
        p.EnterTemp = x.ReadFloat(item, "ti", p.EnterTemp);
        p.BulkDensity = x.ReadFloat(item, "rho", p.BulkDensity);
        k.Products.push_back(p);
    }
}

std::size_t countElements(Node parent, const char* name = nullptr)
{
    std::size_t n = 0;
    for (Node e : parent.children())
        if (e.type() == pugi::node_element && (!name || std::string_view(e.name()) == name)) ++n;
    return n;
}

/// Throws ELimitError when the file holds more than a project may; checked
/// before the project is touched, so a refused file changes nothing.
void checkLimits(TXMLFile& x, Node root)
{
    using namespace kv;
    Node st = root.child("struct");
    const auto claimed = static_cast<std::size_t>(std::max(0, x.GetAttrInt(st, "count", 0)));
    CheckLimit(std::min(claimed, countElements(st, "item")), kMaxStructures, "structures");
    CheckLimit(countElements(st.child("zones")), kMaxZones, "zones");
    CheckLimit(countElements(st.child("dims")), kMaxDims, "dimensions");
    Node prod = root.child("prod");
    const auto products = static_cast<std::size_t>(std::max(0, x.GetAttrInt(prod, "count", 0)));
    CheckLimit(std::min(products, countElements(prod, "item")), kMaxProducts, "products");
    CheckLimit(countElements(root.child("internal").child("equip").child("breakdown"), "item"),
               kMaxEquipItems, "equipment lines");
}

} // namespace

namespace kv {

TPsyState ReadAirState(TXMLFile& file, TXMLFile::Node parent, const std::string& name, double pressure,
                       const TPsyState& def, const TFieldRange& range, const std::string& field,
                       TReadWarnings& warnings)
{
    Node e = parent ? parent.child(name.c_str()) : Node();
    if (!e) return def;
    const double db = file.GetAttrFloat(e, "db", def.DryBulb);
    if (file.ReadInt(e, "keyname", 0) != 3)
        return CheckedAirState(pressure, db, file.GetAttrFloat(e, "wb", def.WetBulb), range, field, warnings);
    // Dry bulb and relative humidity, each within its field.
    const double dryBulb = CheckValue(db, range, warnings, field);
    const double rh = CheckValue(file.GetAttrFloat(e, "rh", def.RelHumidity * 100), {"", 1, 100, "%"},
                                 warnings, field + " relative humidity");
    return CheckedAirState(pressure, dryBulb, psy::WetBulb(pressure, dryBulb, rh / 100, pmDbRh), range, field,
                           warnings);
}

bool ImportFromXml(TKelvista& project, TProjectProperties& props, const std::string& fileName,
                   TReadWarnings* warnings)
{
    try {
        std::error_code ec;
        const auto size = std::filesystem::file_size(fileName, ec);
        if (!ec) kv::CheckFileSize(size, kv::kMaxKvxBytes);
    } catch (const kv::ELimitError& e) {
        throw EKvError("Error reading file " + fileName + ": " + e.what());
    }
    TXMLFile x(fileName);
    Node root = x.Document.document_element();
    if (x.ReadStatus == xrsNotLoaded || !root) return false;
    if (!sameNoCase(root.name(), "datafile") || !sameNoCase(x.GetAttrText(root, "program", ""), "Kelvista"))
        throw EKvError("Not a Kelvista data file...");
    try {
        checkLimits(x, root);
    } catch (const kv::ELimitError& e) {
        throw EKvError("Error reading file " + fileName + ": " + e.what());
    }
    // The default box of the reset and the structures read all look up the
    // composite file: its date is checked once for the whole read.
    const IniFileCache::Hold composites(project.context().dataFiles);
    project.Reset();
    TReadWarnings w;
    readFileProps(x, root, props);
    readSiteAndRoom(x, root, project, w);
    readInternal(x, root, project, w);
    readPlantAndLoads(x, root, project);
    readBox(x, root, *project.Box, w);
    readProducts(x, root, project);
    project.PullDownSecs = project.PullDownTime * 3600;
    CheckProjectValues(project, w);
    if (warnings)
        for (const std::string& item : w.Items())
            warnings->AddText(item);
    try {
        project.Box->LoadComposites(false);
    } catch (const EMathError&) {
        // A formula without a finite value: the solve reports it.
    }
    return true;
}

} // namespace kv
