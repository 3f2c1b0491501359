#include "base/NumText.h"
#include "examples/ExampleProjects.h"
#include "files/KvdProject.h"
#include "files/KvdReader.h"
#include "files/KvdWriter.h"
#include "files/RawRecords.h"
#include "files/XmlProject.h"

#include "ProjectFixture.h"
#include "testsupport/WholeFile.h"

#include <cmath>

using kv::test::ReadFile;
using kv::test::WriteFile;

namespace {

class KvdProjectTest : public ProjectTest
{
protected:
    kv::TKvdContent decode(const std::string& data) { return kv::DecodeKvd(data, *context, "test"); }
    double evalVariable(const std::string& name)
    {
        context->eval.SetExpression(name);
        return context->eval.Evaluate(0);
    }
};

TEST_F(KvdProjectTest, ExamplesRoundTripFieldForFieldAndByteForByte)
{
    for (auto make : {&MakeChillerExample, &MakeFreezerExample}) {
        TExampleProject ex = make(*context);
        SCOPED_TRACE(ex.Project->Box->Name);
        const std::string first = kv::EncodeKvd(*ex.Project, ex.Properties);
        kv::TKvdContent back = decode(first);
        EXPECT_EQ(back.Version, 1);
        EXPECT_EQ(back.Properties, ex.Properties);
        EXPECT_FALSE(back.Project->Solved);
        ExpectSameProject(*ex.Project, *back.Project, Fidelity::Binary);
        EXPECT_EQ(kv::EncodeKvd(*back.Project, back.Properties), first);

        ASSERT_TRUE(ex.Project->Solve());
        ASSERT_TRUE(back.Project->Solve());
        // Air states travel as air text that reads back the same state.
        ExpectSameLoads(*ex.Project, *back.Project, 0.001);
    }
}

TEST_F(KvdProjectTest, CommittedExamplesAreStableAndMatchTheirXmlTwins)
{
    for (const char* name : {"chiller-fruit", "freezer-meat"}) {
        SCOPED_TRACE(name);
        const std::string base = std::string(KV_SOURCE_DIR) + "/examples/" + name;
        kv::TKvdContent kvd = kv::ReadKvdFile(base + ".kvd", *context, "t");
        // Written again, the project gives the committed bytes back.
        EXPECT_EQ(kv::EncodeKvd(*kvd.Project, kvd.Properties), ReadFile(base + ".kvd"));
        auto xml = newProject();
        TProjectProperties props;
        ASSERT_TRUE(kv::ImportFromXml(*xml, props, base + ".kvx"));
        EXPECT_EQ(props, kvd.Properties);
        ExpectSameProject(*kvd.Project, *xml, Fidelity::Xml);
        ASSERT_TRUE(kvd.Project->Solve());
        ASSERT_TRUE(xml->Solve());
        ExpectSameLoads(*kvd.Project, *xml, 0.001);
    }
}

/// Room air, a zone and the ventilation air set by relative humidity, as the moist-air window
/// sets them: wet bulbs with every decimal a double holds.
void setAirByHumidity(TKelvista& k)
{
    const double p = k.Box->RoomAir.Pressure;
    psy::SetState(k.Box->RoomAir, p, 2, 0.9, pmDbRh);
    psy::SetState(k.Box->Zones.begin()->second, p, 27.3, 0.55, pmDbRh);
    psy::SetState(k.VentAir, p, 31.7, 0.45, pmDbRh);
}

TEST_F(KvdProjectTest, SaveAndReopenKeepsTheShownValues)
{
    // Air text with two decimals turned 90 % into 89.9 % and moved the loads.
    TExampleProject ex = MakeChillerExample(*context);
    setAirByHumidity(*ex.Project);
    ASSERT_TRUE(ex.Project->Solve());
    kv::TKvdContent back = decode(kv::EncodeKvd(*ex.Project, ex.Properties));
    ASSERT_TRUE(back.Project->Solve());
    EXPECT_EQ(kv::FormatFixed(back.Project->Box->RoomAir.RelHumidity * 100, 1), "90.0");
    EXPECT_EQ(back.Project->Box->RoomAir.WetBulb, ex.Project->Box->RoomAir.WetBulb);
    EXPECT_NEAR(back.Project->VentAir.RelHumidity, 0.45, 1e-12);
    ExpectSameLoads(*ex.Project, *back.Project, 1e-9);
}

/// A version 0 file written value by value, as the older program wrote it.
std::string versionZeroFile()
{
    kv::KvdWriter w;
    w.writeString("Kelvista 3.00 data file...");
    for (const char* text : {"Old store", "42", "line one\r\nline two\r\n", "Author", "Company"})
        w.writeString(text);
    w.writeDate(36585.5);
    w.writeString("Old box");
    w.writeFloat(101.325);
    w.writeString("2.00/1.00");
    w.writeListBegin();
    for (const char* caption : {"Doors", "Dor", "Cold store"}) {
        w.writeString(""); // older files have no kind
        w.writeString(caption);
        w.writeString("Polystyrene Panel (50mm)");
        w.writeString("length*height");
        w.writeString("Ambient");
        w.writeBoolean(false);
        w.writeInteger(0);
        w.writeInteger(1);
        if (std::string(caption) != "Cold store") {
            w.writeInteger(0);
            w.writeFloat(0);
            w.writeString("2");
            w.writeString("1");
            w.writeBoolean(true);
            w.writeInteger(0);
            w.writeInteger(90);
            w.writeInteger(10);
            w.writeInteger(10);
        }
    }
    w.writeListEnd();
    w.writeListBegin();
    w.writeString("Ambient");
    w.writeString("30.00/20.00");
    w.writeListEnd();
    w.writeListBegin();
    for (const auto& [name, value] : {std::pair{"length", 0.0}, {"width", 5.0}, {"height", 3.0}}) {
        w.writeString(name);
        w.writeFloat(value);
    }
    w.writeListEnd();
    w.writeListBegin(); // no products: tag 1, then tag 0
    w.writeListEnd();
    w.writeInteger(24);     // PullDownTime
    w.writeFloat(60);       // LightPower
    w.writeInteger(4);      // LightHours
    w.writeFloat(2);        // LightRate
    w.writeInteger(1);      // LightBasis
    w.writeFloat(50);       // EquipPower
    w.writeInteger(6);      // EquipHours
    w.writeInteger(1);      // PeopleCount
    w.writeInteger(4);      // PeopleHours
    w.writeFloat(0);        // VentFlow
    w.writeString("32/21"); // VentAir
    w.writeFloat(0);        // DefrostLoad
    w.writeFloat(5);        // DefrostPercent
    w.writeInteger(0);      // DefrostBasis
    w.writeFloat(0.5);      // FanLoad
    w.writeBoolean(true);   // DefaultAirChanges
    w.writeFloat(40);       // AirChanges
    w.writeFloat(1.2);      // AirFlow
    w.writeInteger(0);      // FanBasis
    w.writeFloat(18);       // RunTime
    w.writeInteger(10);     // SafetyFactor
    return w.data();
}

TEST_F(KvdProjectTest, VersionZeroFileBuiltByteByByte)
{
    kv::TKvdContent c = decode(versionZeroFile());
    EXPECT_EQ(c.Version, 0);
    EXPECT_EQ(c.Properties,
              (TProjectProperties{"Old store", "42", "line one\nline two", "Author", "Company", 36585.5}));
    const TKelvista& k = *c.Project;
    const TBox& box = *k.Box;
    EXPECT_EQ(box.Name, "Old box");
    EXPECT_NEAR(box.RoomAir.DryBulb, 2, 1e-9);
    ASSERT_EQ(box.Structures.size(), 3u);
    // "Doors": Soundex D620 is not D600, but the caption holds "doo"; "Dor": D600.
    EXPECT_NE(dynamic_cast<const TDoor*>(box.Structures[0].get()), nullptr);
    EXPECT_NE(dynamic_cast<const TDoor*>(box.Structures[1].get()), nullptr);
    const TStructure& third = *box.Structures[2];
    EXPECT_EQ(typeid(third), typeid(TWall));
    EXPECT_EQ(box.Structures[0]->Kind, "Door");
    EXPECT_EQ(box.Structures[2]->Caption, "Cold store");
    // A stored 0 is outside the dimension's range: the smallest length, said so.
    EXPECT_EQ(box.Dims.at("length"), 0.01);
    EXPECT_EQ(c.Warnings.Text(), "Dimension \"length\": 0 m read, 0.01 m used\n");
    EXPECT_GT(box.Structures[2]->U, 0); // composites refreshed after the dimensions
    EXPECT_DOUBLE_EQ(box.Structures[2]->Area, 0.01 * 3);
    EXPECT_TRUE(k.Products.empty());
    EXPECT_FALSE(k.UseBreakdown);
    EXPECT_TRUE(k.EquipItems.empty());
    EXPECT_EQ(k.DefrostTime, 0);
    EXPECT_EQ(k.DefrostCycles, 0);
    EXPECT_EQ(k.EquipBasis, kv::kBasisSpec);
    EXPECT_DOUBLE_EQ(k.EquipRate, 50.0 / (0.01 * 5));
    EXPECT_EQ(k.PullDownSecs, 24 * 3600);
    EXPECT_TRUE(k.DefaultAirChanges);
    EXPECT_FALSE(k.Solved);
}

TEST_F(KvdProjectTest, SignatureIsComparedWithoutCase)
{
    TExampleProject ex = MakeChillerExample(*context);
    std::string data = kv::EncodeKvd(*ex.Project, ex.Properties);
    const std::string upper = "KELVISTA 3.30 DATA FILE...";
    data.replace(2, upper.size(), upper);
    EXPECT_EQ(decode(data).Version, 1);
    data.replace(2, 8, "Kelvisto");
    EXPECT_THROW(decode(data), kv::EReadError);
}

TEST_F(KvdProjectTest, EmptyFirstTextsStillReadBackAsRecords)
{
    // An equipment line with a power but no description, and a product with no
    // group, must not end their lists early.
    auto k = newProject();
    k->Products = {{"", "Unknown", 5, 100, 1000, 400, -1, 80, 0, 0},
                   {"Fruit", "Apples, Red Delicious", 10, 200, 2000, 350, -1.5, 85, 0.67, 3}};
    k->UseBreakdown = true;
    k->EquipItems = {{"", 250, 8}, {"Fan heater", 2000, 2}};
    kv::TKvdContent back = decode(kv::EncodeKvd(*k, {}));
    ASSERT_EQ(back.Project->Products.size(), 2u);
    EXPECT_EQ(back.Project->Products[0].Group, "");
    EXPECT_EQ(back.Project->Products[0].Name, "Unknown");
    EXPECT_EQ(back.Project->Products[1].Name, "Apples, Red Delicious");
    ASSERT_EQ(back.Project->EquipItems.size(), 2u);
    EXPECT_EQ(back.Project->EquipItems[0].Caption, "");
    EXPECT_EQ(back.Project->EquipItems[0].Power, 250);
    EXPECT_EQ(back.Project->EquipItems[1].Caption, "Fan heater");
    EXPECT_EQ(back.Project->DefrostTime, k->DefrostTime);
}

TEST_F(KvdProjectTest, FileErrorsGiveTheUsersMessages)
{
    const std::string missing = dir.file("missing.kvd");
    try {
        kv::ReadKvdFile(missing, *context, "t");
        FAIL();
    } catch (const kv::EFileNotFound& e) {
        EXPECT_EQ(std::string(e.what()), missing + " not found");
    }
    const std::string bad = dir.file("bad.kvd");
    WriteFile(bad, "\x06\x03"
                   "abc");
    try {
        kv::ReadKvdFile(bad, *context, "t");
        FAIL();
    } catch (const kv::EFileNotFound&) {
        FAIL();
    } catch (const EKvError& e) {
        EXPECT_EQ(std::string(e.what()), "Error reading file " + bad);
    }
}

TEST_F(KvdProjectTest, FailedSaveKeepsTheOldFile)
{
    TExampleProject ex = MakeChillerExample(*context);
    const std::string path = dir.file("room.kvd");
    kv::WriteKvdFile(path, *ex.Project, ex.Properties);
    const std::string before = ReadFile(path);
    ex.Project->LightPower = std::nan("");
    EXPECT_THROW(kv::WriteKvdFile(path, *ex.Project, ex.Properties), EKvError);
    EXPECT_EQ(ReadFile(path), before);
}

TEST_F(KvdProjectTest, EvaluatorGetsTheOpenProjectsDimensionsBack)
{
    TExampleProject open = MakeChillerExample(*context);  // length 8
    TExampleProject other = MakeFreezerExample(*context); // length 12
    const std::string data = kv::EncodeKvd(*other.Project, other.Properties);
    kv::MirrorDims(*open.Project);
    EXPECT_THROW(decode(data.substr(0, data.size() - 20)), EKvError);
    EXPECT_EQ(evalVariable("length"), 12);
    kv::MirrorDims(*open.Project);
    EXPECT_EQ(evalVariable("length"), 8);
}

} // namespace
