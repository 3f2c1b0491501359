#include "core/SunDescription.h"

#include "core/TBox.h"
#include "core/tests/CoreTestSupport.h"

#include <gtest/gtest.h>

namespace {

class SunDescriptionTest : public CoreTest
{
protected:
    SunDescriptionTest() : box(*context), wall(box) {}
    TBox box;
    TWall wall;
};

TEST_F(SunDescriptionTest, LongAndShortForms)
{
    const struct
    {
        bool sunLit;
        int orientation;
        int surface;
        const char* longForm;
        const char* shortForm;
    } cases[] = {
        {false, 2, 0, "Not sunlit", "-"},
        {true, 0, 0, "Sunlit, N/S, dark surface", "N/S, dark surf."},
        {true, 1, 1, "Sunlit, E/W, medium surface", "E/W, med. surf."},
        {true, 2, 2, "Sunlit, flat, light surface", "flat, light surf."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.longForm);
        wall.SunLit = c.sunLit;
        wall.Orientation = static_cast<std::uint8_t>(c.orientation);
        wall.Surface = static_cast<std::uint8_t>(c.surface);
        EXPECT_EQ(kv::SunDescription(wall, false), c.longForm);
        EXPECT_EQ(kv::SunDescription(wall, true), c.shortForm);
    }
}

} // namespace
