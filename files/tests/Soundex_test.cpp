#include "files/Soundex.h"

#include <gtest/gtest.h>

namespace {

struct Case
{
    const char* text;
    const char* code;
};

TEST(Soundex, Codes)
{
    const Case cases[] = {
        {"door", "D600"},    {"doors", "D620"},
        {"dor", "D600"},     {"window", "W530"},
        {"roof", "R100"},    {"floor", "F460"},
        {"wall", "W400"},    {"Robert", "R163"},
        {"Rupert", "R163"},  {"Ashcraft", "A261"},
        {"Tymczak", "T522"}, {"Pfister", "P236"},
        {"a", "A000"},       {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(kv::Soundex(c.text), c.code);
    }
}

TEST(Soundex, KindOfACaptionWithoutKind)
{
    const Case cases[] = {
        {"Doors", "Door"}, // D620 differs from D600, but holds "doo"
        {"Dor", "Door"},   // by its code
        {"Cold store", "Wall"},    {"WINDOW", "Window"},
        {"Shop window", "Window"},                          // holds "dow"
        {"Roof", "Roof"},          {"Flat roof", "Roof"},   // holds "oof"
        {"Floor", "Floor"},        {"Slab floor", "Floor"}, // holds "loo"
        {"North wall", "Wall"},    {"", "Wall"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(kv::KindFromCaption(c.text), c.code);
    }
}

} // namespace
