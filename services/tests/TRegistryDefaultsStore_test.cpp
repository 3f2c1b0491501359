#include "services/TRegistry.h"
#include "services/TRegistryDefaultsStore.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class StructDefaultsTest : public ::testing::Test
{
protected:
    QTemporaryDir tmp;
    TRegistry shared{tmp.filePath("Common.conf")};
};

TEST_F(StructDefaultsTest, FactoryDefaultsUnderTheirNames)
{
    kv::SaveStructDefaults(TStructDefaults(), &shared);
    struct Case
    {
        const char* key;
        const char* text;
    };
    const Case cases[] = {
        {"Wallcomposite", "Polystyrene Panel (50mm)"},
        {"FloorSArea", "length*width"},
        {"RoofSOutsideAir", "Ambient"},
        {"WallSunLit", "0"},
        {"WallSurface", "1"},
        {"DoorSDHeight", "2"},
        {"DoorNPassages", "90"},
        {"DoorSecsPerPassage", "10"},
        {"DoorMinsStandsOpen", "10"},
        {"WindowUsage", "3"},
        {"Windowcomposite", "Glass Sheet (6mm)"},
        {"DoorStripCurtain", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(shared.ReadString("Box", c.key, "<absent>"), c.text);
    }
    // The opening fields belong to doors and windows only.
    EXPECT_FALSE(shared.ValueExists("Box", "WallSDHeight"));
    EXPECT_FALSE(shared.ValueExists("Box", "RoofNPassages"));
}

TEST_F(StructDefaultsTest, ChangedDefaultsComeBack)
{
    TStructDefaults d;
    d.Current[skWall].composite = "Brick, 230 mm";
    d.Current[skWall].SunLit = true;
    d.Current[skWall].Orientation = 2;
    d.Current[skDoor].AirChanges = 0.44348;
    d.Current[skDoor].StripCurtain = true;
    d.Current[skDoor].NPassages = 250;
    d.Current[skWindow].SDWidth = "width/4";
    kv::SaveStructDefaults(d, &shared);

    TStructDefaults back;
    kv::RestoreStructDefaults(back, &shared);
    EXPECT_EQ(back.Current, d.Current);
}

TEST_F(StructDefaultsTest, AbsentOrBadValuesKeepTheFactoryDefault)
{
    shared.WriteString("Box", "DoorNPassages", "many");
    shared.WriteString("Box", "DoorAirChanges", "1,5");
    shared.WriteString("Box", "RoofSArea", "length*width*1.1");
    TStructDefaults d;
    kv::RestoreStructDefaults(d, &shared);
    EXPECT_EQ(d.Current[skDoor].NPassages, 90);
    EXPECT_EQ(d.Current[skDoor].AirChanges, 0);
    EXPECT_EQ(d.Current[skRoof].SArea, "length*width*1.1");
    EXPECT_EQ(d.Current[skWall], kv::FactoryStructDefaults()[skWall]);
}

} // namespace
