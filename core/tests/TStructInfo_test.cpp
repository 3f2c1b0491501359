#include "core/TStructInfo.h"
#include "core/TStructure.h"

#include <gtest/gtest.h>

#include <map>

namespace {

/// A settings store in memory.
class MapStore : public DefaultsStore
{
public:
    bool readValue(const std::string& section, const std::string& key, std::string& value) const override
    {
        const auto it = values.find(section + "\\" + key);
        if (it == values.end()) return false;
        value = it->second;
        return true;
    }
    void writeValue(const std::string& section, const std::string& key, const std::string& value) override
    {
        values[section + "\\" + key] = value;
    }
    std::map<std::string, std::string> values;
};

} // namespace

TEST(TStructInfo, FactoryDefaults)
{
    const auto& f = kv::FactoryStructDefaults();
    struct Row
    {
        int kind;
        const char* composite;
        const char* area;
        const char* height;
        const char* width;
        int usage, passages, secs, mins;
    };
    const Row rows[] = {
        {skWall, "Polystyrene Panel (50mm)", "length*height", "", "", 0, 0, 0, 0},
        {skFloor, "Cold Room Slab (150mm)", "length*width", "", "", 0, 0, 0, 0},
        {skRoof, "Polystyrene Panel (50mm)", "length*width", "", "", 0, 0, 0, 0},
        {skDoor, "Polystyrene Panel (50mm)", "0", "2", "1", 0, 90, 10, 10},
        {skWindow, "Glass Sheet (6mm)", "0", "1", "1", 3, 0, 0, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(kv::StructKindName(r.kind));
        const TStructInfo& i = f[r.kind];
        EXPECT_EQ(i.composite, r.composite);
        EXPECT_EQ(i.SOutsideAir, "Ambient");
        EXPECT_EQ(i.SArea, r.area);
        EXPECT_FALSE(i.SunLit);
        EXPECT_EQ(i.Orientation, 0);
        EXPECT_EQ(i.Surface, 1);
        EXPECT_EQ(i.SDHeight, r.height);
        EXPECT_EQ(i.SDWidth, r.width);
        EXPECT_EQ(i.LeakType, 0);
        EXPECT_EQ(i.AirChanges, 0);
        EXPECT_FALSE(i.StripCurtain);
        EXPECT_EQ(i.Usage, r.usage);
        EXPECT_EQ(i.NPassages, r.passages);
        EXPECT_EQ(i.SecsPerPassage, r.secs);
        EXPECT_EQ(i.MinsStandsOpen, r.mins);
    }
    EXPECT_EQ(TStructDefaults().Current, f);
}

TEST(TStructInfo, StoreWritesTheKindPrefixedKeysAndLoadReadsThemBack)
{
    TStructDefaults d;
    d.Current[skDoor].AirChanges = 2.5;
    d.Current[skDoor].StripCurtain = true;
    d.Current[skWall].SunLit = true;
    d.Current[skWindow].composite = "Double Glazing";
    MapStore store;
    kv::StoreStructDefaults(d, store);
    EXPECT_EQ(store.values.at("Box\\Wallcomposite"), "Polystyrene Panel (50mm)");
    EXPECT_EQ(store.values.at("Box\\WallSunLit"), "1");
    EXPECT_EQ(store.values.at("Box\\DoorAirChanges"), "2.5");
    EXPECT_EQ(store.values.at("Box\\DoorMinsStandsOpen"), "10");
    EXPECT_EQ(store.values.count("Box\\WallSDHeight"), 0u) << "only doors and windows keep opening values";
    EXPECT_EQ(store.values.count("Box\\FloorNPassages"), 0u);
    EXPECT_EQ(store.values.size(), 3u * 6 + 2u * 15);

    TStructDefaults back;
    kv::LoadStructDefaults(back, store);
    EXPECT_EQ(back.Current, d.Current);
}

TEST(TStructInfo, AbsentOrUnreadableValuesKeepWhatIsThere)
{
    MapStore store;
    store.values["Box\\DoorNPassages"] = "many";
    store.values["Box\\DoorSecsPerPassage"] = "20";
    store.values["Box\\WallOrientation"] = "300";
    store.values["Box\\WindowAirChanges"] = "1,5";
    TStructDefaults d;
    kv::LoadStructDefaults(d, store);
    EXPECT_EQ(d.Current[skDoor].NPassages, 90);
    EXPECT_EQ(d.Current[skDoor].SecsPerPassage, 20);
    EXPECT_EQ(d.Current[skWall].Orientation, 0);
    EXPECT_EQ(d.Current[skWindow].AirChanges, 0);
}

TEST(TStructure, SunIncrementsAndShortNames)
{
    const double table[3][3] = {{3, 3, 2}, {5, 4, 3}, {11, 9, 5}};
    for (int o = 0; o < 3; ++o)
        for (int s = 0; s < 3; ++s)
            EXPECT_EQ(kv::SunIncrement(o, s), table[o][s]) << o << "," << s;
    EXPECT_EQ(kv::SunIncrement(3, 0), 0);
    EXPECT_STREQ(kv::OrientationShortName(0), "N/S");
    EXPECT_STREQ(kv::OrientationShortName(1), "E/W");
    EXPECT_STREQ(kv::OrientationShortName(2), "flat");
    EXPECT_STREQ(kv::SurfaceName(1), "medium");
    EXPECT_STREQ(kv::SurfaceShortName(1), "med.");
    EXPECT_STREQ(kv::SurfaceShortName(2), "light");
}
