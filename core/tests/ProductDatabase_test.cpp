#include "core/ProductDatabase.h"

#include "core/tests/CoreTestSupport.h"
#include "testsupport/CommaLocale.h"

#include <gtest/gtest.h>

#include <filesystem>

using kv::test::CommaLocale;

TEST(ParseProduct, ValueCases)
{
    struct Row
    {
        const char* value;
        bool ok;
        double freeze, water, respiration;
        int category;
    };
    const Row rows[] = {
        {"85, 90, -1.7, 74, 0, 2", true, -1.7, 74, 0, 1},
        {"90,95,-1.5,84,\"0.5\",4", true, -1.5, 84, 0.5, 3},
        {"90\t95  -1.6,,83\r0.8 5", true, -1.6, 83, 0.8, 4},
        {"\"85 low\",90,-2.2,65,0,1", true, -2.2, 65, 0, 0},
        {"90,95,-1.5,84,0.5", false, -1.5, 84, 0.5, 0},
        {"90,95,abc,84,0.5,4", false, 0, 84, 0.5, 3},
        {"90,95,-1.5,84,0.5,2.5", false, -1.5, 84, 0.5, 0},
        {"90,95,-1.5,nan,0.5,2", false, -1.5, 0, 0.5, 1},
        {"", false, 0, 0, 0, 0},
        // Outside the sound range: limited to it and listed as wrong.
        {"90,95,-1.5,150,0.5,4", false, -1.5, 100, 0.5, 3},
        {"90,95,-1.5,84,-2,4", false, -1.5, 84, 0, 3},
        {"90,95,-1.5,84,0.5,9", false, -1.5, 84, 0.5, 4},
        {"90,95,-1.5,84,0.5,0", false, -1.5, 84, 0.5, 0},
        {"90,95,-100,84,0.5,4", false, -60, 84, 0.5, 3},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.value);
        TProductLoad p;
        p.FreezePoint = p.Water = p.Respiration = 99;
        p.Category = 9;
        EXPECT_EQ(kv::ParseProduct(r.value, p), r.ok);
        EXPECT_EQ(p.FreezePoint, r.freeze);
        EXPECT_EQ(p.Water, r.water);
        EXPECT_EQ(p.Respiration, r.respiration);
        EXPECT_EQ(p.Category, r.category);
    }
}

TEST(GroupPicture, MatchesWithoutLetterCase)
{
    const std::pair<const char*, int> rows[] = {
        {"beef", 0},           {"Pork", 1},  {"LAMB", 2},  {"Poultry & Rabbit", 3},
        {"vegetables", 4},     {"Fruit", 5}, {"fish", 6},  {"Shellfish", 7},
        {"Dairy Products", 8}, {"candy", 9}, {"Nuts", 10}, {"", 10},
    };
    for (const auto& [group, picture] : rows)
        EXPECT_EQ(kv::GroupPicture(group), picture) << group;
}

namespace {

TProductLoad product(const char* group, const char* name)
{
    TProductLoad p;
    p.Group = group;
    p.Name = name;
    return p;
}

} // namespace

class ProductDatabaseTest : public CoreTest
{
};

TEST_F(ProductDatabaseTest, LoadProductProperties)
{
    TProductLoad beef = product("beef", "BEEF CARCASS");
    EXPECT_TRUE(kv::LoadProductProperties(*context, beef));
    EXPECT_EQ(beef.FreezePoint, -1.7);
    EXPECT_EQ(beef.Category, 1);
    TProductLoad pears = product("Fruit", "Pears");
    EXPECT_TRUE(kv::LoadProductProperties(*context, pears)) << "blanks around the key, tabs between fields";
    EXPECT_EQ(pears.Respiration, 0.8);
    TProductLoad none = product("Fruit", "Kiwi");
    EXPECT_FALSE(kv::LoadProductProperties(*context, none));
    std::filesystem::remove(dataFile("Produce.dat"));
    EXPECT_FALSE(kv::LoadProductProperties(*context, beef));
}

TEST_F(ProductDatabaseTest, CheckProductsRefreshesAndListsTheWrongOnes)
{
    std::vector<TProductLoad> products = {product("Beef", "Beef carcass"), product("Fruit", "Kiwi"),
                                          product("Vegetables", "Five fields"), product("Fruit", "Apples")};
    products[1].Water = 50;
    EXPECT_TRUE(kv::CheckProducts(*context, products));
    EXPECT_EQ(products[0].Water, 74);
    EXPECT_EQ(products[1].Water, 50) << "a missing product keeps its values";
    EXPECT_EQ(products[2].Category, 0) << "the field that fails becomes 0";
    EXPECT_EQ(products[3].Respiration, 0.5);
    EXPECT_TRUE(reporter.messages.empty());
    ASSERT_EQ(reporter.lists.size(), 1u);
    EXPECT_EQ(reporter.lists[0].title, "Product Database Error");
    EXPECT_EQ(reporter.lists[0].heading,
              "The following products are missing or are wrong.  Use the Product editor to correct");
    EXPECT_EQ(reporter.lists[0].items, (std::vector<std::string>{"Kiwi", "Five fields"}));
}

TEST_F(ProductDatabaseTest, AllProductsFoundShowsNoList)
{
    std::vector<TProductLoad> products = {product("Beef", "Beef carcass"), product("fruit", "apples")};
    EXPECT_TRUE(kv::CheckProducts(*context, products));
    EXPECT_TRUE(reporter.lists.empty());
    std::vector<TProductLoad> none;
    EXPECT_TRUE(kv::CheckProducts(*context, none));
}

TEST_F(ProductDatabaseTest, MissingDatabaseFailsTheCheck)
{
    std::filesystem::remove(dataFile("Produce.dat"));
    std::vector<TProductLoad> none;
    EXPECT_FALSE(kv::CheckProducts(*context, none));
    ASSERT_EQ(reporter.messages.size(), 1u);
    EXPECT_EQ(reporter.messages[0].text, dataFile("Produce.dat") + " file not found");
}

TEST(ParseProduct, IgnoresACommaDecimalLocale)
{
    CommaLocale comma;
    if (!comma.active()) GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    TProductLoad p;
    const bool ok = kv::ParseProduct("85, 90, -1.7, 74.5, 0.25, 2", p);
    EXPECT_TRUE(ok);
    EXPECT_EQ(p.FreezePoint, -1.7);
    EXPECT_EQ(p.Water, 74.5);
    EXPECT_EQ(p.Respiration, 0.25);
}
