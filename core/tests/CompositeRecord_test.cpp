#include "core/CompositeRecord.h"

#include "base/ini/TBatchIniFile.h"
#include "base/ini/TMemIniFile.h"
#include "testsupport/CommaLocale.h"
#include "testsupport/TempFolder.h"
#include "testsupport/WholeFile.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TEST(CompositeRecord, LayerLineSplitsAtTheLastComma)
{
    struct Case
    {
        const char* line;
        const char* material;
        const char* thickness;
    } cases[] = {
        {"Steel sheet, 0.5", "Steel sheet", "0.5"},
        {"Inside surface resistance, horizontal flow, 0.0", "Inside surface resistance, horizontal flow",
         "0.0"},
        {"Cork,,12", "Cork,", "12"},
        {"  Brick  ,  110.0 ", "Brick", "110.0"},
        {"Brick", "Brick", ""},
        {", 25", "", "25"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const kv::LayerLineParts parts = kv::SplitLayerLine(c.line);
        EXPECT_EQ(parts.Material, c.material);
        EXPECT_EQ(parts.Thickness, c.thickness);
    }
}

TEST(CompositeRecord, LayerLineTextUsesOneDecimalAndAPoint)
{
    kv::test::CommaLocale comma;
    EXPECT_EQ(kv::LayerLineText("Brick", 110), "Brick, 110.0");
    EXPECT_EQ(kv::LayerLineText("Steel sheet", 0.55), "Steel sheet, 0.6");
    EXPECT_EQ(kv::LayerLineText("", 0), "None, 0.0");
    EXPECT_EQ(kv::LayerLineText("  ", 12.04), "None, 12.0");
}

TEST(CompositeRecord, MaterialsAreCheckedAndMissingKeysReadZero)
{
    kv::test::TempFolder dir;
    kv::test::WriteFile(dir.file("materials.dat"), "[Cork]\nL=50\nk=0.04\nro=120\ncp=1.8\n"
                                                   "[Air gap]\nR=0.18\n"
                                                   "[Bad]\nL=-5\nk=abc\nro=1e400\ncp=2\nR=nan\n"
                                                   "[Thick]\nL=20000\n");
    const TMemIniFile file(dir.file("materials.dat"));
    std::vector<std::string> faults;
    const std::vector<kv::MaterialProps> m = kv::ReadMaterials(file, &faults);
    ASSERT_EQ(m.size(), 4u);
    EXPECT_EQ(m[0].Name, "Cork");
    EXPECT_DOUBLE_EQ(m[0].k, 0.04);
    EXPECT_DOUBLE_EQ(m[0].cp, 1.8);
    EXPECT_EQ(m[1].k, 0);
    EXPECT_DOUBLE_EQ(m[1].R, 0.18);
    EXPECT_EQ(m[2].L, 0);
    EXPECT_EQ(m[2].k, 0);
    EXPECT_EQ(m[2].ro, 0);
    EXPECT_EQ(m[2].R, 0);
    EXPECT_DOUBLE_EQ(m[3].L, kv::kMaxLayerThickness);
    const std::vector<std::string> expected = {
        "Material \"Bad\": L \"-5\" read, 0 used", "Material \"Bad\": k \"abc\" read, 0 used",
        "Material \"Bad\": ro \"1e400\" read, 0 used", "Material \"Bad\": R \"nan\" read, 0 used",
        "Material \"Thick\": L \"20000\" read, 10000 used"};
    EXPECT_EQ(faults, expected);
    EXPECT_EQ(kv::FindMaterial(m, "AIR GAP"), &m[1]);
    EXPECT_EQ(kv::FindMaterial(m, "Air"), nullptr);
}

TEST(CompositeRecord, LayersReadWithTheirMaterialsOrNotedMissing)
{
    kv::test::TempFolder dir;
    kv::test::WriteFile(dir.file("c.dat"),
                        "[Wall]\nCount=6\nLine1=Steel, 0.5\nLine2=Panel core, 2 skins, 49\n"
                        "Line3=Steel, abc\nLine4=Steel, -2\nLine5=Gone, 30\n"
                        "Line6=gone, 99999\n"
                        "[Odd]\nCount=lots\nLine1=Steel, 1\nLine2=Steel, 2\n");
    const TMemIniFile file(dir.file("c.dat"));
    std::vector<std::string> faults;
    const std::vector<kv::StoredLayer> stored = kv::ReadCompositeLayers(file, "wall", &faults);
    ASSERT_EQ(stored.size(), 6u);
    EXPECT_EQ(stored[1].Material, "Panel core, 2 skins");
    EXPECT_DOUBLE_EQ(stored[1].L, 49);
    EXPECT_EQ(stored[2].L, 0);
    EXPECT_EQ(stored[3].L, 0);
    EXPECT_DOUBLE_EQ(stored[5].L, kv::kMaxLayerThickness);
    const std::vector<std::string> expected = {
        "Composite \"wall\": Line3 thickness \"abc\" read, 0 used",
        "Composite \"wall\": Line4 thickness \"-2\" read, 0 used",
        "Composite \"wall\": Line6 thickness \"99999\" read, 10000 used"};
    EXPECT_EQ(faults, expected);

    const std::vector<kv::MaterialProps> materials = {{"Steel", 1, 50, 7800, 0.45, 0},
                                                      {"Panel core, 2 skins", 50, 0.025, 20, 1.5, 0}};
    std::vector<std::string> missing;
    const std::vector<kv::CompositeLayer> layers = kv::LayersWithMaterials(stored, materials, missing);
    EXPECT_EQ(missing, std::vector<std::string>{"Gone"});
    EXPECT_DOUBLE_EQ(layers[1].R, 0.049 / 0.025);
    EXPECT_DOUBLE_EQ(layers[4].L, 30);
    EXPECT_EQ(layers[4].k + layers[4].ro + layers[4].cp + layers[4].R, 0);

    faults.clear();
    EXPECT_EQ(kv::ReadCompositeLayers(file, "Odd", &faults).size(), 2u);
    EXPECT_EQ(faults, std::vector<std::string>{"Composite \"Odd\": Count \"lots\" read, 2 used"});
    EXPECT_TRUE(kv::ReadCompositeLayers(file, "Nowhere", &faults).empty());
}

TEST(CompositeRecord, WritingReplacesTheWholeSection)
{
    kv::test::CommaLocale comma;
    kv::test::TempFolder dir;
    const std::string path = dir.file("composition.dat");
    kv::test::WriteFile(path, "; composites\r\n[Wall]\r\nUo=1\r\nOld=x\r\nCount=3\r\nLine1=A, 1.0\r\n"
                              "Line2=B, 2.0\r\nLine3=C, 3.0\r\n\r\n[Roof]\r\nUo=0.2\r\n");
    TBatchIniFile file(path);
    const std::vector<kv::CompositeLayer> layers = {
        {"Steel", 0.5, 0, 50, 0, 0}, {"", 0, 0, 0, 0, 0}, {"", 12, 0, 0, 0, 0}};
    kv::WriteCompositeSection(file, "Wall", {4.1, 0.24391, 1.4, 12.5, 0.5}, layers);
    file.UpdateFile();
    EXPECT_EQ(kv::test::ReadFile(path), "; composites\r\n[Roof]\r\nUo=0.2\r\n\r\n"
                                        "[Wall]\r\nUo=0.24391\r\nCw=1.4\r\ne=0.5\r\nLo=12.5\r\nCount=2\r\n"
                                        "Line1=Steel, 0.5\r\nLine2=None, 12.0\r\n");
}

TEST(CompositeRecord, NameChecks)
{
    struct Case
    {
        const char* name;
        kv::CompositeNameFault fault;
    } cases[] = {
        {"Freezer Wall 150", kv::CompositeNameFault::None},
        {"Panel (100mm), PIR", kv::CompositeNameFault::None},
        {"", kv::CompositeNameFault::Blank},
        {"   ", kv::CompositeNameFault::Blank},
        {"Freezer_Wall", kv::CompositeNameFault::Underscore},
        {"Wall [new]", kv::CompositeNameFault::NotASection},
        {"Wall]", kv::CompositeNameFault::NotASection},
        {" Wall", kv::CompositeNameFault::NotASection},
        {"Wall ", kv::CompositeNameFault::NotASection},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(kv::CheckCompositeName(c.name), c.fault);
    }
}

} // namespace

namespace {

const char* const kRefreshMaterials = "[Steel]\nk=50\nro=7800\ncp=0.45\n[PIR]\nk=0.025\nro=40\ncp=1.4\n";
const char* const kRefreshComposites = "; panels\n[Panel A]\nUo=9\nCount=3\nLine1=Steel, 0.5\nLine2=PIR, 99\n"
                                       "Line3=Steel, 0.5\n\n[Panel B]\nUo=9\nCount=1\nLine1=PIR, 100\n";

TEST(CompositeRecord, RefreshRecomputesEveryComposite)
{
    kv::test::TempFolder dir;
    kv::test::WriteFile(dir.file("materials.dat"), kRefreshMaterials);
    kv::test::WriteFile(dir.file("composition.dat"), kRefreshComposites);
    const std::vector<kv::MaterialProps> materials =
        kv::ReadMaterials(TMemIniFile(dir.file("materials.dat")), nullptr);
    std::vector<std::string> missing;
    EXPECT_EQ(kv::RefreshCompositeFile(dir.file("composition.dat"), materials, kv::RoundedAsShown, missing,
                                       nullptr),
              2);
    EXPECT_TRUE(missing.empty());
    const TMemIniFile out(dir.file("composition.dat"));
    EXPECT_EQ(out.ReadString("Panel A", "Uo", ""), "0.25252"); // 1 / (3.96 + 2 × 0.00001)
    EXPECT_EQ(out.ReadString("Panel A", "Lo", ""), "100");
    EXPECT_EQ(out.ReadString("Panel B", "Uo", ""), "0.25");
    EXPECT_EQ(out.ReadString("Panel B", "e", ""), "0.5");
    EXPECT_EQ(kv::test::ReadFile(dir.file("composition.dat")).rfind("; panels", 0), 0u);
}

TEST(CompositeRecord, FailedRefreshLeavesTheOldFile)
{
    kv::test::TempFolder dir;
    kv::test::WriteFile(dir.file("composition.dat"), kRefreshComposites);
    const std::vector<kv::MaterialProps> materials = {{"Steel", 0, 50, 7800, 0.45, 0},
                                                      {"PIR", 0, 0.025, 40, 1.4, 0}};
    int calls = 0;
    auto failSecond = [&](const kv::CompositeResult& r) {
        if (++calls == 2) throw std::runtime_error("stopped");
        return r;
    };
    std::vector<std::string> missing;
    EXPECT_THROW(
        kv::RefreshCompositeFile(dir.file("composition.dat"), materials, failSecond, missing, nullptr),
        std::runtime_error);
    EXPECT_EQ(kv::test::ReadFile(dir.file("composition.dat")), kRefreshComposites);
    EXPECT_EQ(calls, 2);
}

} // namespace
