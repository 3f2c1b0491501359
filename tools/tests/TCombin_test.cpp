// The choice of the input pair of the air state window from the properties typed last.
#include "core/psy/Psychro.h"
#include "tools/TCombin.h"

#include <gtest/gtest.h>

namespace {

TEST(TAirCombin, StartsFromDryBulbAndWetBulb)
{
    TAirCombin c;
    EXPECT_EQ(c.Priority(), "tb");
    EXPECT_EQ(c.Pair(), "tb");
    EXPECT_EQ(c.Mode(), pmDbWb);
}

TEST(TAirCombin, PairsFollowTheEditingOrder)
{
    struct Case
    {
        const char* typed; ///< codes typed in turn after opening at "tb"
        const char* priority;
        const char* pair;
        int mode;
    };
    const Case cases[] = {
        {"f", "ftb", "ft", pmDbRh},     // relative humidity after "25/17"
        {"fd", "dftb", "df", pmRhDew},  // then a dew point: with the relative humidity
        {"w", "wtb", "wt", pmDbW},      // absolute humidity
        {"wd", "dwtb", "dt", pmDbDew},  // dew point and absolute humidity fix nothing
        {"s", "stb", "sb", pmWbPs},     // saturation pressure and dry bulb fix nothing
        {"hb", "bht", "bh", pmWbH},     // wet bulb then enthalpy
        {"tt", "tb", "tb", pmDbWb},     // a code stands once
        {"wdv", "vdwtb", "vt", pmDbPv}, // vapour pressure pairs with neither d nor w
        {"rw", "wrtb", "wt", pmDbW},    // density and absolute humidity fix nothing
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.typed);
        TAirCombin c;
        for (const char* p = k.typed; *p; ++p)
            c.Promote(*p);
        EXPECT_EQ(c.Priority(), k.priority);
        EXPECT_EQ(c.Pair(), k.pair);
        EXPECT_EQ(c.Mode(), k.mode);
    }
}

TEST(TAirCombin, RowsAndCodes)
{
    EXPECT_EQ(TAirCombin::CodeOfRow(2), 'p');
    EXPECT_EQ(TAirCombin::CodeOfRow(3), 't');
    EXPECT_EQ(TAirCombin::CodeOfRow(12), 'c');
    EXPECT_EQ(TAirCombin::CodeOfRow(1), 0);
    EXPECT_EQ(TAirCombin::CodeOfRow(13), 0);
    EXPECT_EQ(TAirCombin::RowOfCode('f'), 7);
    EXPECT_EQ(TAirCombin::RowOfCode('x'), -1);
    EXPECT_EQ(TAirCombin::RowOfCode(0), -1);
}

} // namespace
