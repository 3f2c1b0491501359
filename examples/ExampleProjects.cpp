#include "examples/ExampleProjects.h"

#include "base/DateTime.h"
#include "core/CoreContext.h"
#include "core/TKelvista.h"

namespace {

struct WallSpec
{
    const char* kind;
    const char* caption;
    const char* composite;
    const char* area;
    const char* zone;
    bool sunLit;
};

void addStructure(TBox& box, const WallSpec& w)
{
    std::unique_ptr<TStructure> s;
    const std::string kind = w.kind;
    if (kind == "Floor")
        s = std::make_unique<TFloor>(box);
    else if (kind == "Roof")
        s = std::make_unique<TRoof>(box);
    else
        s = std::make_unique<TWall>(box);
    s->Caption = w.caption;
    s->SetComposite(w.composite);
    s->SetAreaFormula(box.RegisterFormula(w.area));
    s->OutsideAir = w.zone;
    s->SunLit = w.sunLit;
    s->Orientation = 1;
    s->Surface = 1;
    box.AddStructure(std::move(s));
}

TDoor& addDoor(TBox& box, const char* caption, const char* composite, const char* zone)
{
    auto door = std::make_unique<TDoor>(box);
    door->Caption = caption;
    door->SetComposite(composite);
    door->OutsideAir = zone;
    TDoor& ref = *door;
    box.AddStructure(std::move(door));
    return ref;
}

void setRoom(TKelvista& k, const char* name, double tRoom, double length, double width, double height)
{
    TBox& box = *k.Box;
    box.Clear();
    box.Name = name;
    psy::SetState(box.RoomAir, 101.325, tRoom, k.context().settings.RoomRH, pmDbRh);
    box.SetDim("length", length);
    box.SetDim("width", width);
    box.SetDim("height", height);
    box.SetZone("Ambient", "32/21");
    box.SetZone("Ground", "15/11.92");
    box.SetZone("Loft", "35/21.54");
}

TProductLoad product(const char* group, const char* name, double enter, double rate, int mass, double rho)
{
    TProductLoad p;
    p.Group = group;
    p.Name = name;
    p.EnterTemp = enter;
    p.DailyRate = rate;
    p.StoredMass = mass;
    p.BulkDensity = rho;
    return p;
}

/// The date both examples carry, 15 January 2026.
TDateTime exampleDate()
{
    TDateTime date = 0;
    kv::TryEncodeDate(2026, 1, 15, date);
    return date;
}

} // namespace

TExampleProject MakeChillerExample(CoreContext& context)
{
    TExampleProject ex{std::make_unique<TKelvista>(context, "Kelvista example"), {}};
    TKelvista& k = *ex.Project;
    k.Place = "Example site";
    setRoom(k, "Fruit chiller", 2, 8, 6, 4);
    TBox& box = *k.Box;
    box.SetZone("Corridor", "15/10.5");
    const char* wall = "Polyurethane Panel (100mm)";
    addStructure(box, {"Wall", "North wall", wall, "length*height", "Ambient", false});
    addStructure(box, {"Wall", "South wall", wall, "length*height", "Corridor", false});
    addStructure(box, {"Wall", "East wall", wall, "width*height", "Corridor", false});
    addStructure(box, {"Wall", "West wall", wall, "width*height", "Ambient", true});
    addStructure(box, {"Floor", "Floor", "Cold Room Slab (150mm)", "length*width", "Ground", false});
    addStructure(box, {"Roof", "Ceiling", "Polyurethane Roof Panel (100mm)", "length*width", "Loft", false});
    TDoor& door = addDoor(box, "Corridor door", "Cold Room Door (PUR 80mm)", "Corridor");
    door.SetSDHeight("2.4");
    door.SetSDWidth("1.5");
    door.StripCurtain = true;
    door.NPassages = 60;
    door.SecsPerPassage = 15;
    door.MinsStandsOpen = 10;

    k.Products.push_back(product("Fruit", "Apples, Red Delicious", 18, 2000, 24000, 350));
    k.PeopleCount = 2;
    k.PeopleHours = 3;
    k.UseBreakdown = true;
    k.EquipItems = {{"Forklift charger", 1200, 6}, {"Ripening control panel", 150, 24}};
    k.LightBasis = kv::kBasisRate;
    k.LightRate = 10;
    k.LightHours = 6;
    k.SyncLights();
    ex.Properties = {"Fruit chiller",     "EX-001", "Apples stored at 2 C.\nDoor to a corridor at 15 C.",
                     "Kelvista examples", "",       exampleDate()};
    return ex;
}

TExampleProject MakeFreezerExample(CoreContext& context)
{
    TExampleProject ex{std::make_unique<TKelvista>(context, "Kelvista example"), {}};
    TKelvista& k = *ex.Project;
    k.Place = "Example site";
    setRoom(k, "Meat freezer", -20, 12, 10, 6);
    TBox& box = *k.Box;
    box.SetZone("Dock", "10/7.85");
    const char* wall = "Polyurethane Panel (150mm)";
    addStructure(box, {"Wall", "North wall", wall, "length*height", "Ambient", false});
    addStructure(box, {"Wall", "South wall", wall, "length*height", "Dock", false});
    addStructure(box, {"Wall", "East wall", wall, "width*height", "Ambient", true});
    addStructure(box, {"Wall", "West wall", wall, "width*height", "Ambient", false});
    addStructure(
        box, {"Floor", "Heated floor", "Freezer Slab (150mm), 150mm XPS", "length*width", "Ground", false});
    addStructure(box, {"Roof", "Ceiling", "Polyurethane Roof Panel (150mm)", "length*width", "Loft", false});
    TDoor& door = addDoor(box, "Dock door", "Freezer Door (PUR 150mm)", "Dock");
    door.SetSDHeight("3");
    door.SetSDWidth("2.5");
    door.StripCurtain = true;
    door.NPassages = 100;
    door.SecsPerPassage = 20;
    door.MinsStandsOpen = 15;

    k.Products.push_back(product("Beef", "Carcass, choice", 2, 4000, 60000, 500));
    k.PullDownTime = 20;
    k.PullDownSecs = k.PullDownTime * 3600;
    k.PeopleCount = 2;
    k.PeopleHours = 4;
    k.DefrostBasis = kv::kDefrostTime;
    k.DefrostTime = 25;
    k.DefrostCycles = 4;
    k.RunTime = 20;
    ex.Properties = {"Meat freezer",      "EX-002", "Beef carcasses frozen in store at -20 C.",
                     "Kelvista examples", "",       exampleDate()};
    return ex;
}
