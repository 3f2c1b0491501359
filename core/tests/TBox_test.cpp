#include "core/TBox.h"

#include "base/KvError.h"
#include "core/CoreContext.h"
#include "core/tests/CoreTestSupport.h"
#include "testsupport/WholeFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <typeinfo>

using kv::test::ReadFile;
using kv::test::WriteFile;

namespace {

class TBoxTest : public CoreTest
{
protected:
    TBoxTest() : box(*context)
    {
        box.RoomAir.Pressure = 101.325;
        box.SetDim("length", 6);
        box.SetDim("width", 6);
        box.SetDim("height", 3);
    }
    TBox box;
};

} // namespace

TEST_F(TBoxTest, VolumeFloorAreaAndAWallArea)
{
    EXPECT_DOUBLE_EQ(box.Volume(), 108);
    EXPECT_DOUBLE_EQ(box.FloorArea(), 36);
    TWall wall(box);
    EXPECT_DOUBLE_EQ(wall.Area, 18) << "the factory wall formula is length*height";
    wall.SetAreaFormula("2*width");
    EXPECT_DOUBLE_EQ(wall.Area, 12);
}

TEST_F(TBoxTest, SetDimRules)
{
    box.SetDim("depth", 0);
    EXPECT_EQ(box.Dims.at("depth"), 1) << "a new dimension of 0 becomes 1";
    box.SetDim("length", 0);
    EXPECT_EQ(box.Dims.at("length"), 6) << "0 never overwrites";
    box.SetDim("LENGTH", 7.5);
    EXPECT_EQ(box.Dims.at("length"), 7.5) << "names ignore letter case";
    EXPECT_EQ(box.Dims.size(), 4u);
    box.SetDim(std::string(40, 'a'), 2);
    EXPECT_EQ(box.Dims.count(std::string(32, 'a')), 1u);
    TEval& eval = context->eval;
    eval.SetExpression("length*depth");
    EXPECT_DOUBLE_EQ(eval.Evaluate(0), 7.5) << "dimensions are mirrored into the evaluator";
}

TEST_F(TBoxTest, UnknownDimensionIsReported)
{
    EXPECT_EQ(box.DimValue("depth"), 1);
    box.SetDimValue("depth", 5);
    EXPECT_EQ(box.Dims.count("depth"), 0u);
    ASSERT_EQ(reporter.messages.size(), 2u);
    EXPECT_EQ(reporter.messages[0].text, "Value for \"depth\" not found");
    EXPECT_EQ(reporter.messages[1].text, "Value for \"depth\" not found");
    box.SetHeight(4);
    EXPECT_EQ(box.Height(), 4);
}

TEST_F(TBoxTest, RegisterFormulaAddsUnknownNames)
{
    EXPECT_EQ(box.RegisterFormula("Length * Depth"), "length*depth");
    EXPECT_EQ(box.Dims.at("depth"), 1);
    EXPECT_EQ(box.Dims.at("length"), 6);
    box.RegisterFormula("sqrt(length)*height");
    EXPECT_EQ(box.Dims.count("sqrt"), 0u) << "function names are no dimensions";

    TWall round(box);
    round.SetAreaFormula(box.RegisterFormula("PI * sqr(width) / 4 + x"));
    EXPECT_EQ(box.Dims.count("pi"), 0u) << "the evaluator's constants are no dimensions";
    EXPECT_EQ(box.Dims.count("x"), 0u);
    EXPECT_EQ(box.Dims.count("sqr"), 0u);
    EXPECT_NEAR(round.Area, 3.141592653589793 * 9, 1e-12);
}

TEST_F(TBoxTest, PurgeDimsKeepsTheBaseDimensionsAndUsedOnes)
{
    box.Structures.clear();
    auto door = std::make_unique<TDoor>(box);
    door->SetSDHeight("doorh");
    box.AddStructure(std::move(door));
    auto wall = std::make_unique<TWall>(box);
    wall->SetAreaFormula("depth*height");
    box.AddStructure(std::move(wall));
    for (const char* name : {"depth", "doorh", "unused", "spare"})
        box.SetDim(name, 2);
    box.PurgeDims();
    std::vector<std::string> names;
    for (const auto& d : box.Dims)
        names.push_back(d.first);
    EXPECT_EQ(names, (std::vector<std::string>{"depth", "doorh", "height", "length", "width"}));
    EXPECT_FALSE(context->eval.HasVariable("spare"));
}

TEST_F(TBoxTest, ZonesAndPurgeZones)
{
    box.SetZone("Ambient", "");
    EXPECT_NEAR(box.ZoneAir("Ambient").DryBulb, 32, 1e-9);
    EXPECT_NEAR(box.ZoneAir("ambient").WetBulb, 21, 1e-6);
    box.SetZone("Ambient", "");
    EXPECT_NEAR(box.ZoneAir("Ambient").DryBulb, 32, 1e-9) << "an empty text does not overwrite";
    box.SetZone("Ambient", "25/18");
    EXPECT_NEAR(box.ZoneAir("Ambient").DryBulb, 25, 1e-9);
    box.SetZone("Corridor", "10");
    EXPECT_NEAR(box.ZoneAir("Corridor").RelHumidity, 0.5, 1e-4);
    EXPECT_TRUE(reporter.messages.empty());

    const TPsyState fallback = box.ZoneAir("Loading dock");
    EXPECT_NEAR(fallback.DryBulb, 32, 1e-9);
    EXPECT_NEAR(fallback.WetBulb, 21, 1e-6);
    ASSERT_EQ(reporter.messages.size(), 1u);
    EXPECT_EQ(reporter.messages[0].text, "Loading dock air state not found, set to 32/21");

    box.Structures.clear();
    auto wall = std::make_unique<TWall>(box);
    wall->OutsideAir = "ambient";
    box.AddStructure(std::move(wall));
    box.PurgeZones();
    EXPECT_TRUE(box.Zones.empty()) << "zone names must match exactly";
}

TEST_F(TBoxTest, StructuresTakeTheCurrentDefaults)
{
    TDoor door(box);
    EXPECT_EQ(door.Kind, "Door");
    EXPECT_EQ(door.Caption, "Door");
    EXPECT_EQ(door.KindIndex, 3);
    EXPECT_EQ(door.Composite, "Polystyrene Panel (50mm)");
    EXPECT_EQ(door.U, 0.7);
    EXPECT_EQ(door.Thickness, 51);
    EXPECT_EQ(door.Height, 2);
    EXPECT_EQ(door.Width, 1);
    EXPECT_EQ(door.Area, 2) << "an opening's area is height x width";
    EXPECT_EQ(door.NPassages, 90);

    door.NPassages = 40;
    door.SetSDWidth("1.5");
    box.StoreAsDefault(door);
    TDoor next(box);
    EXPECT_EQ(next.NPassages, 40);
    EXPECT_EQ(next.Area, 3);
    box.RestoreFactoryDefault(next);
    EXPECT_EQ(TDoor(box).NPassages, 90);

    TWindow window(box);
    EXPECT_EQ(window.U, 5.8);
    EXPECT_EQ(window.Usage, 3);
    EXPECT_EQ(TFloor(box).KindIndex, 1);
    EXPECT_EQ(TRoof(box).Kind, "Roof");
}

TEST_F(TBoxTest, StructuresForReadTakeTheDefaultValuesAndGetTheRestFromTheRefresh)
{
    // The user's own defaults, so that nothing comes from the factory set by chance.
    TStructInfo& wall = context->structDefaults.Current[skWall];
    wall.composite = "Cold Room Slab (150mm)";
    wall.SArea = "2*width";
    wall.SunLit = true;
    wall.Surface = 2;
    TStructInfo& door = context->structDefaults.Current[skDoor];
    door.SDHeight = "height-0.5";
    door.NPassages = 40;
    door.StripCurtain = true;
    for (int kind = -1; kind <= kv::kStructKindCount; ++kind) {
        SCOPED_TRACE(kind);
        const std::unique_ptr<TStructure> read = kv::NewStructureForRead(box, kind);
        const int expectedKind = kind >= 0 && kind < kv::kStructKindCount ? kind : skWall;
        EXPECT_EQ(read->KindIndex, expectedKind) << "any other kind is a wall";
        EXPECT_EQ(kv::DefaultsKindOf(*read), expectedKind);
        EXPECT_EQ(read->Kind, kv::StructKindName(expectedKind));
        EXPECT_EQ(read->Caption, read->Kind);
        TStructInfo taken;
        read->GetDefaults(taken);
        EXPECT_EQ(taken, context->structDefaults.Current[expectedKind]);
        EXPECT_EQ(read->U, 0) << "no composite looked up";
        EXPECT_EQ(read->Thickness, 0);
        EXPECT_EQ(read->Area, 0) << "no formula evaluated";

        // After the refresh it is the structure the ordinary constructor builds.
        box.Structures.clear();
        box.AddStructure(kv::NewStructureForRead(box, expectedKind));
        ASSERT_TRUE(box.LoadComposites(true));
        const TStructure& refreshed = *box.Structures[0];
        const std::unique_ptr<TStructure> full = kv::NewStructure(box, expectedKind);
        const TStructure& built = *full;
        EXPECT_EQ(typeid(refreshed), typeid(built));
        EXPECT_EQ(refreshed.U, built.U);
        EXPECT_EQ(refreshed.Thickness, built.Thickness);
        EXPECT_DOUBLE_EQ(refreshed.Area, built.Area);
        EXPECT_GT(refreshed.Area, 0);
        if (const auto* leak = dynamic_cast<const TLeak*>(&refreshed)) {
            EXPECT_EQ(leak->Height, dynamic_cast<const TLeak&>(built).Height);
            EXPECT_EQ(leak->Width, dynamic_cast<const TLeak&>(built).Width);
        }
    }
}

TEST_F(TBoxTest, CompositeWithoutLoSumsItsLayersAndWritesItBack)
{
    TWall wall(box);
    wall.SetComposite("Panel Without Lo");
    EXPECT_EQ(wall.U, 0.5);
    EXPECT_DOUBLE_EQ(wall.Thickness, 80.5) << "the material name may hold commas";
    EXPECT_NE(ReadFile(dataFile("composition.dat")).find("Lo=80.5"), std::string::npos);
    wall.SetComposite("No Such Panel");
    EXPECT_EQ(wall.U, 0);
    EXPECT_EQ(wall.Thickness, 0);
    wall.SetComposite("Empty Composite");
    EXPECT_EQ(wall.U, 0);
    EXPECT_EQ(wall.Thickness, 0);
}

TEST_F(TBoxTest, EditsOfTheCompositeFileAreSeenAtOnce)
{
    TWall wall(box);
    EXPECT_EQ(wall.U, 0.7);
    std::string text = ReadFile(dataFile("composition.dat"));
    text.replace(text.find("Uo=0.7"), 6, "Uo=0.9");
    WriteFile(dataFile("composition.dat"), text);
    wall.SetComposite(wall.Composite);
    EXPECT_EQ(wall.U, 0.9);
    EXPECT_TRUE(box.LoadComposites(true));
    EXPECT_EQ(wall.U, 0.9);
}

TEST_F(TBoxTest, LoadCompositesListsMissingOnesOnce)
{
    for (const char* name : {"Zeta Panel", "Polystyrene Panel (50mm)", "Alpha Panel", "zeta panel"}) {
        auto wall = std::make_unique<TWall>(box);
        wall->Composite = name;
        wall->U = 9;
        box.AddStructure(std::move(wall));
    }
    box.SetDim("height", 4);
    EXPECT_FALSE(box.LoadComposites(true));
    ASSERT_EQ(reporter.lists.size(), 1u);
    EXPECT_EQ(reporter.lists[0].title, "Warning");
    EXPECT_EQ(reporter.lists[0].heading, "Composites are missing or corrupted...");
    EXPECT_EQ(reporter.lists[0].items, (std::vector<std::string>{"Alpha Panel", "Zeta Panel"}));
    EXPECT_EQ(box.Structures[0]->U, 0);
    EXPECT_EQ(box.Structures[1]->U, 0.7);
    EXPECT_EQ(box.Structures[1]->Area, 24) << "areas are evaluated again";

    reporter.clear();
    EXPECT_FALSE(box.LoadComposites(false));
    EXPECT_TRUE(reporter.lists.empty());
}

TEST_F(TBoxTest, ACorruptedUValueIsListedAndZeroUsed)
{
    box.AddStructure(std::make_unique<TWall>(box));
    const std::string name = box.Structures.back()->Composite;
    const std::string good = ReadFile(dataFile("composition.dat"));
    for (const char* bad : {"nan", "abc", "-1", "inf"}) {
        SCOPED_TRACE(bad);
        std::string text = good;
        text.replace(text.find("Uo=0.7"), 6, std::string("Uo=") + bad);
        WriteFile(dataFile("composition.dat"), text);
        reporter.clear();
        EXPECT_FALSE(box.LoadComposites(true)) << "the solve does not run on it";
        ASSERT_EQ(reporter.lists.size(), 1u);
        EXPECT_EQ(reporter.lists[0].items,
                  (std::vector<std::string>{name + ": Uo \"" + bad + "\" read, 0 used"}));
        EXPECT_EQ(box.Structures.back()->U, 0);
    }
}

TEST_F(TBoxTest, AFormulaWithoutFiniteValueLeavesEveryStructureItsComposite)
{
    box.AddStructure(std::make_unique<TWall>(box));
    box.Structures[0]->AreaFormula = "sqrt(0-length)";
    box.AddStructure(std::make_unique<TFloor>(box));
    for (const auto& s : box.Structures)
        s->U = s->Thickness = 9;
    EXPECT_THROW(box.LoadComposites(false), EMathError);
    EXPECT_EQ(box.Structures[0]->U, 0.7);
    EXPECT_EQ(box.Structures[1]->U, 0.4) << "composites are read before any area";
    EXPECT_EQ(box.Structures[1]->Thickness, 150);
}

TEST_F(TBoxTest, LoadCompositesWithoutTheFile)
{
    std::filesystem::remove(dataFile("composition.dat"));
    box.AddStructure(std::make_unique<TWall>(box));
    box.Structures[0]->U = 3;
    EXPECT_FALSE(box.LoadComposites(true));
    EXPECT_EQ(box.Structures[0]->U, 3) << "nothing changes";
    ASSERT_EQ(reporter.messages.size(), 1u);
    EXPECT_EQ(reporter.messages[0].text,
              dataFile("composition.dat") + " not found. Set correct path or re-install program.");
}

TEST_F(TBoxTest, AFormulaWithoutFiniteValueRaises)
{
    TWall wall(box);
    EXPECT_THROW(wall.SetAreaFormula("sqrt(0-length)"), EKvError);
    EXPECT_EQ(wall.Area, 18) << "the area keeps its last value";
    wall.SetAreaFormula("length*(");
    EXPECT_EQ(wall.Area, 0) << "a formula that does not parse gives 0";
}

TEST_F(TBoxTest, AssignCopiesClassesZonesAndDimensions)
{
    box.Name = "Store";
    box.SetZone("Ambient", "30/20");
    box.AddStructure(std::make_unique<TWall>(box));
    box.AddStructure(std::make_unique<TFloor>(box));
    box.AddStructure(std::make_unique<TRoof>(box));
    auto door = std::make_unique<TDoor>(box);
    door->StripCurtain = true;
    door->Caption = "Main door";
    box.AddStructure(std::move(door));
    box.AddStructure(std::make_unique<TWindow>(box));
    box.SetDim("depth", 2.5);

    TBox copy(*context);
    copy.Assign(box);
    EXPECT_EQ(copy.Name, "Store");
    ASSERT_EQ(copy.Structures.size(), 5u);
    EXPECT_NE(dynamic_cast<TFloor*>(copy.Structures[1].get()), nullptr);
    EXPECT_NE(dynamic_cast<TRoof*>(copy.Structures[2].get()), nullptr);
    auto* d = dynamic_cast<TDoor*>(copy.Structures[3].get());
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->StripCurtain);
    EXPECT_EQ(d->Caption, "Main door");
    EXPECT_NE(dynamic_cast<TWindow*>(copy.Structures[4].get()), nullptr);
    EXPECT_NEAR(copy.ZoneAir("Ambient").DryBulb, 30, 1e-9);
    EXPECT_EQ(copy.Dims.at("depth"), 2.5);

    copy.Clear();
    EXPECT_TRUE(copy.Structures.empty());
    EXPECT_TRUE(copy.Dims.empty());
    EXPECT_FALSE(context->eval.HasVariable("depth"));
}
