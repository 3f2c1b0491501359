// Infiltration through openings: the doorway method for automatic doors and
// air changes for manual ones.
#include "core/TBox.h"

#include "base/KvError.h"
#include "core/MoistAir.h"
#include "core/tests/CoreTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class LeakMassFlowTest : public CoreTest
{
protected:
    LeakMassFlowTest() : box(*context)
    {
        box.RoomAir.Pressure = 101.325;
        box.SetDim("length", 6);
        box.SetDim("width", 6);
        box.SetDim("height", 3);
    }
    /// Room and zone air given by density and dry bulb only.
    void setAir(double rhoRoom, double tRoom, double rhoZone, double tZone)
    {
        box.RoomAir.Density = rhoRoom;
        box.RoomAir.DryBulb = tRoom;
        TPsyState zone{};
        zone.Density = rhoZone;
        zone.DryBulb = tZone;
        box.Zones["Ambient"] = zone;
    }
    TBox box;
};

} // namespace

// Worked example: a 2 m x 1 m door, 90 passages of 10 s and 10 min open a
// day, room air 1.40 kg/m³, outside air 1.15 kg/m³; full-open flow 1.1016 kg/s.
TEST_F(LeakMassFlowTest, DoorwayMethodWorkedExample)
{
    // The doorway method by hand: m = 0.221 A ρr √(1 - ρi/ρr) √(g H) Fm with
    // Fm = (2 / (1 + (ρr/ρi)^(1/3)))^1.5, then the open-time fraction of the day.
    const double fm = std::pow(2 / (1 + std::cbrt(1.40 / 1.15)), 1.5);
    const double full = 0.221 * 2 * 1 * 1.40 * std::sqrt(1 - 1.15 / 1.40) * std::sqrt(9.80665 * 2) * fm;
    EXPECT_NEAR(full, 1.1016, 5e-5);
    const double dt = (90 * 10 + 60 * 10) / 86400.0;
    EXPECT_NEAR(full * dt * 0.8, 0.015300, 5e-7);
    EXPECT_NEAR(full * dt * 0.8 * 3600 / (108 * 1.15), 0.44348, 5e-6);
    struct Row
    {
        const char* name;
        double tZone;
        bool curtain;
        double flow;
    };
    // Df 0.8 at 11 K or more, else 1.1; a strip curtain keeps back 0.825 of the flow.
    const Row rows[] = {
        {"11 K warmer, no curtain", -9, false, full * dt * 0.8},
        {"52 K warmer, strip curtain", 32, true, full * dt * 0.8 * (1 - 0.825)},
        {"10 K warmer uses Df 1.1", -10, false, full * dt * 1.1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        setAir(1.40, -20, 1.15, r.tZone);
        TDoor door(box);
        door.StripCurtain = r.curtain;
        EXPECT_NEAR(box.LeakMassFlow(door), r.flow, 1e-14);
        // The equivalent air changes of the 6 × 6 × 3 m room, outside air at 1.15 kg/m³.
        EXPECT_NEAR(door.AirChanges, r.flow * 3600 / (108 * 1.15), 1e-12);
    }
    setAir(1.40, -20, 1.15, -9);
    TDoor door(box);
    EXPECT_NEAR(box.LeakMassFlow(door) * 3600 / (108 * 1.15), 0.44348, 5e-6);
    EXPECT_NEAR(door.AirChanges, 0.44348, 5e-6);
}

TEST_F(LeakMassFlowTest, ManualAndOtherLeakTypes)
{
    setAir(1.25, 5, 1.15, 32);
    TWindow window(box);
    window.LeakType = 1;
    window.AirChanges = 2;
    EXPECT_DOUBLE_EQ(box.LeakMassFlow(window), 108 * 2 * 1.15 / 3600);
    EXPECT_EQ(window.AirChanges, 2) << "manual air changes stand as entered";

    window.LeakType = 7;
    EXPECT_EQ(box.LeakMassFlow(window), 0);
    EXPECT_EQ(window.AirChanges, 0);

    TDoor closed(box);
    closed.NPassages = 0;
    closed.MinsStandsOpen = 0;
    EXPECT_EQ(box.LeakMassFlow(closed), 0);
    EXPECT_EQ(closed.AirChanges, 0);
}

TEST_F(LeakMassFlowTest, CurtainKeepsSeventeenAndAHalfPercentWithRealAir)
{
    box.RoomAir = kv::ParseAirState("-20", 0.5, box.RoomAir.Pressure);
    box.SetZone("Ambient", "32/21");
    TDoor door(box);
    const double open = box.LeakMassFlow(door);
    door.StripCurtain = true;
    EXPECT_NEAR(box.LeakMassFlow(door) / open, 0.175, 1e-12);
    EXPECT_GT(open, 0);
}

TEST_F(LeakMassFlowTest, ARoomWithoutVolumeIsAnArithmeticError)
{
    setAir(1.40, -20, 1.15, 32);
    box.SetDimValue("height", 0);
    TDoor door(box);
    door.AirChanges = 3;
    EXPECT_THROW(box.LeakMassFlow(door), EMathError);
    EXPECT_EQ(door.AirChanges, 3);
}

TEST_F(LeakMassFlowTest, OpenTimeBeyondADayCountsAsTheWholeDay)
{
    setAir(1.40, -20, 1.15, -9);
    TDoor allDay(box);
    allDay.NPassages = 0;
    allDay.MinsStandsOpen = 1440;
    TDoor beyond(box);
    beyond.NPassages = 1000;
    beyond.SecsPerPassage = 100; // 100000 s of a day of 86400 s
    beyond.MinsStandsOpen = 0;
    EXPECT_NEAR(kv::OpenTimeFraction(beyond), 100000.0 / 86400, 1e-12);
    EXPECT_DOUBLE_EQ(box.LeakMassFlow(beyond), box.LeakMassFlow(allDay));
}
