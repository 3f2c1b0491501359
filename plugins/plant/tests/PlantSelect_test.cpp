// Choosing a model on the test catalogue: bilinear interpolation in te and tc,
// the smallest model that meets the duty, and the texts when none does.
#include "PlantSelect.h"
#include "testsupport/CommaLocale.h"

#include <gtest/gtest.h>

namespace {

const std::vector<TRatingPoint>& catalogue()
{
    static const std::vector<TRatingPoint> points =
        kv::ReadPlantCatalogueFile(KV_PLANT_TEST_DATA "/test-catalogue.csv");
    return points;
}

std::vector<const TRatingPoint*> model(const std::string& range, const std::string& refrigerant,
                                       const std::string& name)
{
    std::vector<const TRatingPoint*> points;
    for (const TRatingPoint& p : catalogue())
        if (p.Range == range && p.Refrigerant == refrigerant && p.Model == name) points.push_back(&p);
    return points;
}

} // namespace

TEST(PlantSelect, CapacityIsInterpolatedBilinearly)
{
    // A-10 with R404A is rated 6, 4, 12, 8 kW at (-30, 30), (-30, 50), (-10, 30), (-10, 50) °C.
    const auto a10 = model("Alpha", "R404A", "A-10");
    const struct
    {
        double te, tc, kW;
    } cases[] = {
        {-10, 30, 12},       // a rating point itself
        {-20, 40, 7.5},      // the middle: the mean of the four
        {-30, 40, 5},        // on the edge: between two points only
        {-20, 50, 6},        //
        {-14.5, 47, 7.6325}, // 0.225·0.15·6 + 0.225·0.85·4 + 0.775·0.15·12 + 0.775·0.85·8
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.te << "/" << c.tc);
        const auto q = kv::RatedCapacity(a10, c.te, c.tc);
        ASSERT_TRUE(q.has_value());
        EXPECT_NEAR(*q, c.kW, 1e-12);
    }
    EXPECT_FALSE(kv::RatedCapacity(a10, -31, 40));
    EXPECT_FALSE(kv::RatedCapacity(a10, -20, 50.5));
}

TEST(PlantSelect, GridWithAHoleHasNoCapacityThere)
{
    const std::vector<TRatingPoint> points = {
        {"R", "F", "M", -30, 30, 6, 1}, {"R", "F", "M", -30, 50, 4, 2}, {"R", "F", "M", -10, 30, 12, 3}};
    const std::vector<const TRatingPoint*> m = {&points[0], &points[1], &points[2]};
    EXPECT_FALSE(kv::RatedCapacity(m, -20, 40));
    EXPECT_DOUBLE_EQ(*kv::RatedCapacity(m, -20, 30), 9);
    EXPECT_EQ(kv::SelectPlantModel(points, "R", "F", -20, 40, 1),
              "No model of range R with F is rated around te -20.0 °C, tc 40.0 °C");
}

TEST(PlantSelect, SmallestModelThatMeetsTheDuty)
{
    // At -20/40 °C A-10 gives 7.5 kW, A-20 15 kW and A-40 30 kW (listed first).
    const struct
    {
        const char* range;
        const char* refrigerant;
        double te, tc, duty;
        const char* text;
    } cases[] = {
        {"Alpha", "R404A", -20, 40, 10,
         "A-20 (Alpha, R404A): 15.00 kW at te -20.0 °C, tc 40.0 °C for 10.00 kW"},
        {"Alpha", "R404A", -20, 40, 7.5,
         "A-10 (Alpha, R404A): 7.50 kW at te -20.0 °C, tc 40.0 °C for 7.50 kW"},
        {"Alpha", "R404A", -20, 40, 16,
         "A-40 (Alpha, R404A): 30.00 kW at te -20.0 °C, tc 40.0 °C for 16.00 kW"},
        {"alpha", "r404a", -14.5, 47, 7,
         "A-10 (Alpha, R404A): 7.63 kW at te -14.5 °C, tc 47.0 °C for 7.00 kW"},
        // 7.5 kW at -10 °C and 12.5 kW at 5 °C: two thirds of the way, 10.83 kW.
        {"Alpha", "R134a", 0, 40, 10, "A-10 (Alpha, R134a): 10.83 kW at te 0.0 °C, tc 40.0 °C for 10.00 kW"},
        // Any range: A-10 gives 6.25 kW, B-5 6.625 kW.
        {"", "R404A", -25, 40, 4, "A-10 (Alpha, R404A): 6.25 kW at te -25.0 °C, tc 40.0 °C for 4.00 kW"},
        // 6.625 is exact in binary: the half-way digit rounds to even.
        {"Beta", "R404A", -25, 40, 4, "B-5 (Beta, R404A): 6.62 kW at te -25.0 °C, tc 40.0 °C for 4.00 kW"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(kv::SelectPlantModel(catalogue(), c.range, c.refrigerant, c.te, c.tc, c.duty), c.text);
    }
}

TEST(PlantSelect, WhyNoModelIsSelected)
{
    const struct
    {
        const char* range;
        const char* refrigerant;
        double te, tc, duty;
        const char* text;
    } cases[] = {
        {"Alpha", "R404A", -20, 40, 31,
         "No model of range Alpha with R404A meets 31.00 kW at te -20.0 °C, tc 40.0 °C (largest: A-40, 30.00 "
         "kW)"},
        {"Alpha", "R22", -20, 40, 5, "No rating data for range Alpha with R22"},
        {"Alpha", "", -20, 40, 5, "No rating data for range Alpha with no refrigerant"},
        {"Gamma", "R404A", -20, 40, 5, "No range Gamma in the plant catalogue"},
        {"Alpha", "R404A", -35, 40, 5,
         "Evaporating temperature -35.0 °C outside the rated points (-30.0 to -10.0 °C) of range Alpha with "
         "R404A"},
        {"Alpha", "R404A", -20, 55, 5,
         "Condensing temperature 55.0 °C outside the rated points (30.0 to 50.0 °C) of range Alpha with "
         "R404A"},
        {"Alpha", "R404A", -20, 40, 0, "No plant for a duty of 0.00 kW at te -20.0 °C, tc 40.0 °C"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(kv::SelectPlantModel(catalogue(), c.range, c.refrigerant, c.te, c.tc, c.duty), c.text);
    }
}

TEST(PlantSelect, TextUsesDecimalPointsUnderACommaLocale)
{
    kv::test::CommaLocale comma;
    if (!comma.active()) GTEST_SKIP() << "no comma-decimal locale installed";
    EXPECT_EQ(kv::SelectPlantModel(catalogue(), "Alpha", "R404A", -14.5, 47, 7),
              "A-10 (Alpha, R404A): 7.63 kW at te -14.5 °C, tc 47.0 °C for 7.00 kW");
}
