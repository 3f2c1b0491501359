// Evaporating and condensing temperatures of the plant selection, at the
// bounds of the three room temperature bands and inside them.
#include "core/PlantConditions.h"

#include <gtest/gtest.h>

TEST(PlantConditions, EvaporatingTemperatureOfTheRoomBands)
{
    const struct
    {
        double tRoom, te;
    } cases[] = {
        {10, -8},                   // above 5 °C: 18 K below
        {5.1, -12.9},               //
        {5, -13},                   // the bands meet: 5 - (10 + 8)
        {2, -14.5},                 // 2 - (8.5 + 8)
        {-15, -23},                 // the bands meet: -15 - (0 + 8)
        {-15.1, -23.1}, {-20, -28}, // below -15 °C: 8 K below
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tRoom);
        EXPECT_NEAR(kv::EvaporatingTemp(c.tRoom), c.te, 1e-12);
    }
}

TEST(PlantConditions, CondensingTemperatureIs15KelvinAboveAmbient)
{
    EXPECT_DOUBLE_EQ(kv::CondensingTemp(32), 47);
    EXPECT_DOUBLE_EQ(kv::CondensingTemp(-5), 10);
}
