#include "core/CompositeDesign.h"
#include "core/CompositeRecord.h"

#include "base/NumText.h"
#include "base/ini/TMemIniFile.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using kv::CompositeLayer;

/// A layer given by conductivity: L mm, k W/(m·K), ro kg/m³, cp kJ/(kg·K).
CompositeLayer ByK(double L, double k, double ro = 0, double cp = 0)
{
    return {"m", L, 0, k, ro, cp};
}

TEST(CompositeDesign, TwoLayersInsulationAndSteel)
{
    // 100 mm at k 0.025 and 1 mm at k 50: R 4.0 and 0.00002, no films added.
    std::vector<CompositeLayer> layers = {ByK(100, 0.025), ByK(1, 50)};
    const kv::CompositeResult r = kv::ComputeComposite(layers);
    EXPECT_NEAR(layers[0].R, 4.0, 1e-12);
    EXPECT_NEAR(layers[1].R, 0.00002, 1e-15);
    EXPECT_NEAR(r.Rt, 4.00002, 1e-12);
    EXPECT_NEAR(r.Uo, 1 / 4.00002, 1e-15);
    EXPECT_DOUBLE_EQ(r.Lo, 101);
}

TEST(CompositeDesign, SingleLayerHasItsCapacityCentreInTheMiddle)
{
    // 200 mm of concrete, k 1.4, 2300 kg/m³, 1.0 kJ/(kg·K).
    std::vector<CompositeLayer> layers = {ByK(200, 1.4, 2300, 1.0)};
    const kv::CompositeResult r = kv::ComputeComposite(layers);
    EXPECT_NEAR(r.Fraction, 0.5, 1e-12);
    EXPECT_NEAR(r.Cw, 200 * 2300 * 1.0 / 3600, 1e-9); // L·ro·cp/3600, Wh/(m²·K)
}

TEST(CompositeDesign, FractionCountsTheLayerHoldingTheCentreInProportion)
{
    // Outside 100 mm insulation without capacity (R 4), inside 100 mm of k 1 (R 0.1) holding all the
    // capacity: the centre lies 50 mm from the inside face, halfway into the inside layer.
    std::vector<CompositeLayer> layers = {ByK(100, 0.025), ByK(100, 1, 2000, 1)};
    const kv::CompositeResult r = kv::ComputeComposite(layers);
    EXPECT_NEAR(r.Fraction, 0.05 / 4.1, 1e-12);
    // Turned round, the inside resistance takes the whole inside insulation and half of the rest.
    std::vector<CompositeLayer> turned = {ByK(100, 1, 2000, 1), ByK(100, 0.025)};
    EXPECT_NEAR(kv::ComputeComposite(turned).Fraction, 4.05 / 4.1, 1e-12);
}

TEST(CompositeDesign, ResistanceFromConductivityOrFixed)
{
    struct Case
    {
        const char* what;
        double L, k, R, expected;
    } cases[] = {
        {"fixed R, thin", 10, 0, 0.5, 0.5},
        {"fixed R, thick", 500, 0, 0.5, 0.5},
        {"R from k wins over a given R", 100, 0.05, 0.5, 2.0},
        {"no k, no R", 100, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<CompositeLayer> layers = {{"m", c.L, c.R, c.k, 0, 0}};
        kv::ComputeComposite(layers);
        EXPECT_DOUBLE_EQ(layers[0].R, c.expected);
    }
}

TEST(CompositeDesign, NoResistanceGivesZeroNotInfinity)
{
    struct Case
    {
        const char* what;
        std::vector<CompositeLayer> layers;
    } cases[] = {
        {"k and R 0, with capacity", {{"a", 100, 0, 0, 1000, 1}, {"b", 50, 0, 0, 0, 0}}},
        {"all zero", {{"a", 0, 0, 0, 0, 0}}},
        {"no layers", {}},
        {"zero thickness layers with R", {{"a", 0, 0.1, 0, 0, 0}, {"b", 0, 0.2, 0, 0, 0}}},
        {"overflowing values", {{"a", 1e300, 0, 1e-300, 1e300, 1e300}}},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        const kv::CompositeResult r = kv::ComputeComposite(c.layers);
        for (double v : {r.Rt, r.Uo, r.Cw, r.Lo, r.Fraction})
            EXPECT_TRUE(std::isfinite(v));
        if (r.Rt == 0) {
            EXPECT_EQ(r.Uo, 0);
            EXPECT_EQ(r.Fraction, 0);
        }
        EXPECT_GE(r.Fraction, 0);
        EXPECT_LE(r.Fraction, 1);
    }
}

TEST(CompositeDesign, ShippedCompositesMatchTheirLayers)
{
    // The shipped file's results were computed from the shipped materials; each stored value is
    // the rounded one (Uo 5 significant digits, the others 0.1).
    const TMemIniFile materialsFile(KV_SOURCE_DATA_DIR "/materials.dat");
    const TMemIniFile composites(KV_SOURCE_DATA_DIR "/composition.dat");
    std::vector<std::string> faults;
    const std::vector<kv::MaterialProps> materials = kv::ReadMaterials(materialsFile, &faults);
    EXPECT_TRUE(faults.empty());
    std::vector<std::string> names;
    composites.ReadSections(names);
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        std::vector<std::string> missing;
        std::vector<CompositeLayer> layers =
            kv::LayersWithMaterials(kv::ReadCompositeLayers(composites, name, &faults), materials, missing);
        EXPECT_TRUE(missing.empty());
        const kv::CompositeResult r = kv::ComputeComposite(layers);
        EXPECT_EQ(kv::FormatGeneral(r.Uo, 5), kv::FormatGeneral(composites.ReadFloat(name, "Uo", -1), 5));
        EXPECT_NEAR(r.Cw, composites.ReadFloat(name, "Cw", -1), 0.05 + 1e-9);
        EXPECT_NEAR(r.Fraction, composites.ReadFloat(name, "e", -1), 0.05 + 1e-9);
        EXPECT_NEAR(r.Lo, composites.ReadFloat(name, "Lo", -1), 0.05 + 1e-9);
    }
    EXPECT_TRUE(faults.empty());
}

} // namespace
