#include "base/KvError.h"
#include "examples/ExampleProjects.h"
#include "files/XmlProject.h"

#include "ProjectFixture.h"
#include "testsupport/CommaLocale.h"
#include "testsupport/WholeFile.h"

#include <filesystem>

using kv::test::CommaLocale;
using kv::test::ReadFile;
using kv::test::WriteFile;

namespace {

class XmlProjectTest : public ProjectTest
{
protected:
    /// Imports an XML text into a new project.
    std::unique_ptr<TKelvista> importText(const std::string& xml, TProjectProperties* props = nullptr)
    {
        const std::string path = dir.file("in.kvx");
        WriteFile(path, xml);
        auto project = newProject();
        TProjectProperties p;
        EXPECT_TRUE(kv::ImportFromXml(*project, props ? *props : p, path));
        return project;
    }
};

TEST_F(XmlProjectTest, ExamplesRoundTripAndSolveAlike)
{
    for (auto make : {&MakeChillerExample, &MakeFreezerExample}) {
        TExampleProject ex = make(*context);
        SCOPED_TRACE(ex.Project->Box->Name);
        const std::string path = dir.file("ex.kvx");
        kv::ExportToXml(*ex.Project, ex.Properties, path);
        auto back = newProject();
        TProjectProperties props;
        ASSERT_TRUE(kv::ImportFromXml(*back, props, path));
        EXPECT_EQ(props, ex.Properties);
        ExpectSameProject(*ex.Project, *back, Fidelity::Xml);
        ASSERT_TRUE(ex.Project->Solve());
        ASSERT_TRUE(back->Solve());
        ExpectSameLoads(*ex.Project, *back, 0.001);
    }
}

TEST_F(XmlProjectTest, ExportAndImportKeepTheShownValues)
{
    // Air states set by relative humidity: "db" and "wb" with two decimals turned 90 % into
    // 89.9 % and moved the loads.
    TExampleProject ex = MakeChillerExample(*context);
    const double p = ex.Project->Box->RoomAir.Pressure;
    psy::SetState(ex.Project->Box->RoomAir, p, 2, 0.9, pmDbRh);
    psy::SetState(ex.Project->Box->Zones.begin()->second, p, 27.3, 0.55, pmDbRh);
    psy::SetState(ex.Project->VentAir, p, 31.7, 0.45, pmDbRh);
    ASSERT_TRUE(ex.Project->Solve());
    const std::string path = dir.file("rh.kvx");
    kv::ExportToXml(*ex.Project, ex.Properties, path);
    auto back = newProject();
    TProjectProperties props;
    ASSERT_TRUE(kv::ImportFromXml(*back, props, path));
    ASSERT_TRUE(back->Solve());
    EXPECT_NEAR(back->Box->RoomAir.RelHumidity, 0.9, 1e-12);
    EXPECT_NEAR(back->VentAir.RelHumidity, 0.45, 1e-12);
    ExpectSameLoads(*ex.Project, *back, 1e-9);
}

TEST_F(XmlProjectTest, OnlyTheRoomLengthGivesTheDefaultProjectWithThatLength)
{
    auto imported = importText("<datafile program=\"Kelvista\"><room><length>10</length></room></datafile>");
    auto expected = newProject();
    expected->Box->SetDim("length", 10);
    ExpectSameProject(*expected, *imported, Fidelity::Binary);
}

struct StructCase
{
    const char* name;
    const char* xml;
    const std::type_info& type;
    const char* kind;
    bool sunLit;
};

TEST_F(XmlProjectTest, StructureTypesAndFlags)
{
    const StructCase cases[] = {
        {"upper-case door", R"(<wall type="DOOR"/><sun sunlit="true"/>)", typeid(TDoor), "DOOR", true},
        {"sunlit 1", R"(<wall type="roof"/><sun sunlit="1"/>)", typeid(TRoof), "roof", true},
        {"sunlit 0", R"(<wall type="Floor"/><sun sunlit="0"/>)", typeid(TFloor), "Floor", false},
        {"unknown type", R"(<wall type="Partition"/>)", typeid(TWall), "Partition", false},
        {"window", R"(<wall type="window"/><leak height="1.2" width="0.8"/>)", typeid(TWindow), "window",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto k = importText(std::string("<DataFile program=\"KELVISTA\"><struct count=\"1\"><item>") + c.xml +
                            "</item></struct></DataFile>");
        ASSERT_EQ(k->Box->Structures.size(), 1u);
        const TStructure& s = *k->Box->Structures[0];
        EXPECT_EQ(typeid(s), c.type);
        EXPECT_EQ(s.Kind, c.kind);
        EXPECT_EQ(s.SunLit, c.sunLit);
    }
}

TEST_F(XmlProjectTest, ValuesLeftOutOfAStructureAreTheUsersDefaults)
{
    TStructInfo& door = context->structDefaults.Current[skDoor];
    door.composite = "Cold Room Slab (150mm)";
    door.SOutsideAir = "Corridor";
    door.SDHeight = "height-0.5";
    door.SDWidth = "1.5";
    door.NPassages = 40;
    door.StripCurtain = true;
    context->structDefaults.Current[skWall].SArea = "2*length";
    auto k = importText(R"x(<datafile program="Kelvista"><room><length>10</length></room>
        <struct count="2"><item><wall type="Door" caption="Dock door"/></item>
        <item><wall composite="Glass Sheet (6mm)"/><sun orientation="1"/></item></struct></datafile>)x");
    ASSERT_EQ(k->Box->Structures.size(), 2u);
    // What a new structure of the same box, built with the same defaults, holds.
    TDoor expectedDoor(*k->Box);
    TWall expectedWall(*k->Box);
    expectedWall.SetComposite("Glass Sheet (6mm)");
    expectedWall.Orientation = 1;
    const auto& readDoor = dynamic_cast<const TDoor&>(*k->Box->Structures[0]);
    EXPECT_EQ(readDoor.Caption, "Dock door");
    EXPECT_EQ(readDoor.Composite, expectedDoor.Composite);
    EXPECT_EQ(readDoor.OutsideAir, "Corridor");
    EXPECT_EQ(readDoor.U, expectedDoor.U);
    EXPECT_EQ(readDoor.Thickness, expectedDoor.Thickness);
    EXPECT_GT(readDoor.Thickness, expectedWall.Thickness) << "the composite of the door defaults";
    EXPECT_EQ(readDoor.SDHeight, expectedDoor.SDHeight);
    EXPECT_EQ(readDoor.Height, expectedDoor.Height);
    EXPECT_EQ(readDoor.Area, expectedDoor.Area);
    EXPECT_EQ(readDoor.NPassages, 40);
    EXPECT_TRUE(readDoor.StripCurtain);
    const TStructure& readWall = *k->Box->Structures[1];
    EXPECT_EQ(readWall.AreaFormula, "2*length");
    EXPECT_DOUBLE_EQ(readWall.Area, 20);
    EXPECT_EQ(readWall.U, expectedWall.U);
    EXPECT_EQ(readWall.Thickness, expectedWall.Thickness);
    EXPECT_EQ(readWall.Orientation, 1);
    EXPECT_EQ(readWall.Surface, expectedWall.Surface);
}

TEST_F(XmlProjectTest, CountLimitsTheItemsRead)
{
    auto k = importText(R"x(<datafile program="Kelvista"><struct count="2">
        <item><wall caption="a"/></item><item><wall caption="b"/></item><item><wall caption="c"/></item>
        <zones><Dock>10/8</Dock></zones><dims><depth>2.5</depth></dims></struct></datafile>)x");
    ASSERT_EQ(k->Box->Structures.size(), 2u);
    EXPECT_EQ(k->Box->Structures[1]->Caption, "b");
    EXPECT_NEAR(k->Box->ZoneAir("Dock").DryBulb, 10, 1e-9);
    EXPECT_EQ(k->Box->Dims.at("depth"), 2.5);
}

TEST_F(XmlProjectTest, AirStateFromRelativeHumidityWhenAsked)
{
    auto k = importText(R"(<datafile program="Kelvista"><room>
        <roomair db="-18.00" wb="0" rh="85.0"><keyname>3</keyname>3</roomair></room></datafile>)");
    EXPECT_NEAR(k->Box->RoomAir.DryBulb, -18, 1e-9);
    EXPECT_NEAR(k->Box->RoomAir.RelHumidity, 0.85, 1e-6);
}

TEST_F(XmlProjectTest, NamesThatCannotBeElementsStopTheExport)
{
    for (const char* what : {"zone", "dimension"}) {
        SCOPED_TRACE(what);
        TExampleProject ex = MakeChillerExample(*context);
        if (std::string(what) == "zone")
            ex.Project->Box->SetZone("Roof space", "30/20");
        else
            ex.Project->Box->SetDim("door height", 2);
        const std::string path = dir.file(std::string(what) + ".kvx");
        try {
            kv::ExportToXml(*ex.Project, ex.Properties, path);
            ADD_FAILURE();
        } catch (const EKvError& e) {
            EXPECT_NE(std::string(e.what()).find("is not a valid XML name"), std::string::npos) << e.what();
        }
        EXPECT_FALSE(std::filesystem::exists(path));
    }
}

TEST_F(XmlProjectTest, NumbersUseThePointUnderACommaLocale)
{
    CommaLocale comma;
    if (!comma.active()) GTEST_SKIP() << "de_DE.UTF-8 locale not installed";
    TExampleProject ex = MakeFreezerExample(*context);
    const std::string path = dir.file("de.kvx");
    kv::ExportToXml(*ex.Project, ex.Properties, path);
    EXPECT_NE(ReadFile(path).find("<pa units=\"kPa\">101.325</pa>"), std::string::npos);
    auto back = newProject();
    TProjectProperties props;
    ASSERT_TRUE(kv::ImportFromXml(*back, props, path));
    ExpectSameProject(*ex.Project, *back, Fidelity::Xml);
}

} // namespace
