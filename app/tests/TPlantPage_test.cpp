// The Plant page: defrost, unit fans and plant duty recomputed on leaving a field.
#include "app/TPlantPage.h"

#include "app/tests/PagesTestKit.h"
#include "controls/TFmtEditLabel.h"
#include "services/TRegistry.h"
#include "testsupport/CommaLocale.h"

#include <QCheckBox>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolButton>

using kv::test::CommaLocale;

namespace {

using TPlantPageTest = PageTest<TPlantPage>;

TEST_F(TPlantPageTest, AutoDefrostFromTheRoomTemperature)
{
    // 5 % above -1 °C, 15 % at -30 °C on a straight line, never above 25 %.
    const struct
    {
        double room;
        double percent;
    } cases[] = {{10, 5},   {0, 5},    {-0.5, 5}, {-1, 5},
                 {-30, 15}, {-59, 25}, {-60, 25}, {-20, 15 - 10.0 * 10 / 29}};
    QSignalSpy solves(page.get(), &TPlantPage::SolveRequested);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.room);
        project.Box->RoomAir.DryBulb = c.room;
        project.DefrostBasis = kv::kDefrostTime;
        find<QCheckBox>("cbUseDefrostTime")->setChecked(true);
        page->AutoDefrostBtnClick();
        EXPECT_NEAR(project.DefrostPercent, c.percent, 1e-12);
        EXPECT_EQ(project.DefrostBasis, kv::kDefrostPercent);
        EXPECT_FALSE(find<QCheckBox>("cbUseDefrostTime")->isChecked());
        EXPECT_EQ(text("edDefrostPercent"), QString::number(c.percent, 'f', 1));
    }
    EXPECT_EQ(solves.count(), static_cast<int>(std::size(cases)));
    EXPECT_EQ(events.count("M"), static_cast<int>(std::size(cases)));
}

TEST_F(TPlantPageTest, HeaterPowerThenDefrostTime)
{
    project.SubTotal = 10; // kW
    project.RunTime = 18;
    type("edDefrostLoad", "2000");
    EXPECT_DOUBLE_EQ(project.DefrostLoad, 2);
    EXPECT_EQ(project.DefrostBasis, kv::kDefrostPower);
    EXPECT_DOUBLE_EQ(project.DefrostPercent, 20);
    EXPECT_EQ(text("edDefrostPercent"), "20.0");
    // Defrosts per day at the default 6 minutes: 60 × 18 h × 2 kW / (10 kW × 6 min).
    EXPECT_EQ(project.DefrostCycles, 36);
    EXPECT_EQ(text("edDefrostCycles"), "36");
    EXPECT_EQ(text("edDefrostTime"), "6.00");

    type("edDefrostTime", "30");
    EXPECT_TRUE(find<QCheckBox>("cbUseDefrostTime")->isChecked());
    EXPECT_EQ(project.DefrostBasis, kv::kDefrostTime);
    // 10 kW × 30 min × 36 / (18 h × 60): the heater load in W again.
    EXPECT_DOUBLE_EQ(project.DefrostLoad, 10);
    EXPECT_EQ(text("edDefrostLoad"), "10000");
    EXPECT_EQ(text("edDefrostPercent"), "100.0");
    EXPECT_EQ(events, QStringList({"M", "M"}));
}

TEST_F(TPlantPageTest, DefrostPercentGivesTheHeater)
{
    project.SubTotal = 8;
    find<QCheckBox>("cbUseDefrostTime")->setChecked(true);
    type("edDefrostPercent", "12.5");
    EXPECT_FALSE(find<QCheckBox>("cbUseDefrostTime")->isChecked());
    EXPECT_EQ(project.DefrostBasis, kv::kDefrostPercent);
    EXPECT_EQ(text("edDefrostLoad"), "1000");
}

TEST_F(TPlantPageTest, SafetyFactorKeepsTheSolvedStatus)
{
    project.Solved = true;
    project.TotalLoad = 10;
    project.RunTime = 20;
    type("edSafetyFactor", "20");
    EXPECT_EQ(project.SafetyFactor, 20);
    EXPECT_DOUBLE_EQ(project.PlantDuty, 10 * 24 * 1.2 / 20);
    EXPECT_EQ(text("edPlantDuty"), "14.400");
    // MarkModified first, then the stored results shown again.
    EXPECT_EQ(events, QStringList({"M", "S1"}));

    events.clear();
    type("edRunningTime", "16");
    EXPECT_DOUBLE_EQ(project.PlantDuty, 10 * 24 * 1.2 / 16);
    EXPECT_EQ(events, QStringList({"M", "S1"}));

    events.clear();
    type("edPlantDuty", "20");
    EXPECT_DOUBLE_EQ(project.RunTime, 10 * 24 * 1.2 / 20);
    EXPECT_EQ(text("edRunningTime"), "14.4");
    EXPECT_EQ(events, QStringList({"M", "S1"}));

    events.clear();
    type("edSafetyFactor", "12.6");
    EXPECT_EQ(project.SafetyFactor, 13);
    EXPECT_EQ(text("edSafetyFactor"), "13.0");

    // Any other field leaves the results not current.
    events.clear();
    type("edDefrostPercent", "8");
    EXPECT_EQ(events, QStringList({"M"}));
}

TEST_F(TPlantPageTest, LeavingAnUnchangedFieldDoesNothing)
{
    leave(find("edSafetyFactor"));
    leave(find("edFanLoad"));
    EXPECT_TRUE(events.isEmpty());
}

TEST_F(TPlantPageTest, FanFieldsFollowEachOther)
{
    const CalcSettings& s = context.settings;
    type("edFanAirChanges", "30");
    EXPECT_EQ(project.FanBasis, kv::kFanAirChange);
    const double fan =
        project.Box->Volume() * 30 * s.FanPressure * s.FanStartFactor / (s.FanEfficiency * 3600);
    EXPECT_NEAR(project.FanLoad, fan, 1e-12);
    EXPECT_EQ(text("edFanLoad"), QString::number(fan * 1000, 'f', 0));

    type("edFanAirFlow", "2");
    EXPECT_EQ(project.FanBasis, kv::kFanAirFlow);
    EXPECT_NEAR(project.AirChanges, 2 * 3600 / project.Box->Volume(), 1e-9);

    type("edFanLoad", "500");
    EXPECT_EQ(project.FanBasis, kv::kFanPower);
    EXPECT_DOUBLE_EQ(project.FanLoad, 0.5);
    EXPECT_EQ(text("edFanAirFlow"), QString::number(project.AirFlow, 'f', 3));
}

TEST_F(TPlantPageTest, DefaultAirChangesTickBox)
{
    auto* tick = find<QCheckBox>("cbDefaultAirChanges");
    project.Box->RoomAir.DryBulb = -20;
    tick->click();
    EXPECT_TRUE(project.DefaultAirChanges);
    EXPECT_DOUBLE_EQ(project.AirChanges, 15);
    EXPECT_EQ(text("edFanAirChanges"), "15.0");
    for (const char* name : {"edFanLoad", "edFanAirChanges", "edFanAirFlow"})
        EXPECT_FALSE(find(name)->isEnabled()) << name;
    tick->click();
    EXPECT_FALSE(project.DefaultAirChanges);
    EXPECT_TRUE(find("edFanLoad")->isEnabled());
    EXPECT_EQ(events, QStringList({"M", "M"}));
}

TEST_F(TPlantPageTest, UseDefrostTimeAtSolve)
{
    find<QCheckBox>("cbUseDefrostTime")->click();
    EXPECT_EQ(events, QStringList({"M"}));
    EXPECT_EQ(project.DefrostBasis, kv::kDefrostPercent); // the solve reads it
    page->StoreBeforeSolve();
    EXPECT_EQ(project.DefrostBasis, kv::kDefrostTime);
}

TEST_F(TPlantPageTest, MetricImperialKeepsEveryValue)
{
    project.PlantDuty = 12.345;
    project.DefrostLoad = 1.5;
    page->ShowPage();
    page->ApplyUnitSet(true);
    EXPECT_EQ(find("edPlantDuty")->UnitsValue(), kv::ImperialUnit(utDutyPrim));
    EXPECT_EQ(find("edDefrostTime")->UnitsValue(), 1); // minutes either way
    page->ApplyUnitSet(false);
    EXPECT_EQ(text("edPlantDuty"), "12.345");
    EXPECT_EQ(text("edDefrostLoad"), "1500");
    EXPECT_EQ(find("edDefrostLoad")->UnitsValue(), 1);
}

TEST_F(TPlantPageTest, DisplayUnitsInTheSettingsStore)
{
    QTemporaryDir dir;
    TRegistry store(dir.filePath("units.conf"));
    page->ReadUnits(store);
    EXPECT_EQ(find("edDefrostLoad")->UnitsValue(), 1); // the watt when nothing is stored
    EXPECT_EQ(find("edPlantDuty")->UnitsValue(), 0);
    find("edPlantDuty")->SetUnitsValue(2);
    page->WriteUnits(store);
    EXPECT_EQ(store.ReadInteger("Settings", "UnitsPlantDuty", -1), 2);
    EXPECT_EQ(store.ReadInteger("Settings", "UnitsFanLoad", -1), 1);
    EXPECT_TRUE(store.ValueExists("Settings", "UnitsFanAirFlow"));
    store.WriteInteger("Settings", "UnitsFanAirFlow", 99); // out of range: the last unit
    page->ReadUnits(store);
    EXPECT_EQ(find("edFanAirFlow")->UnitsValue(), kv::UnitCount(utAirFlowPrim) - 1);
}

TEST_F(TPlantPageTest, CommaLocaleTyping)
{
    CommaLocale locale;
    if (!locale.active()) GTEST_SKIP() << "de_DE.UTF-8 locale not installed";
    project.Solved = true;
    project.TotalLoad = 10;
    type("edRunningTime", "12.5");
    EXPECT_DOUBLE_EQ(project.RunTime, 12.5);
    EXPECT_EQ(text("edPlantDuty"), "21.120");
}

TEST_F(TPlantPageTest, PlantDutyUnitThroughItsLabel)
{
    QSignalSpy changed(page.get(), &TPlantPage::PlantDutyUnitChanged);
    find<TFmtEditLabel>("edPlantDutyUnits")->ApplyUnitChoice(1);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toInt(), 1);
    EXPECT_EQ(page->PlantDutyUnit(), 1);
}

TEST_F(TPlantPageTest, PlantLabel)
{
    EXPECT_EQ(page->PlantLabel(), "...");
    page->SetPlantLabel("Plant: 14.4 kW");
    EXPECT_EQ(find<QLabel>("lbPlant")->text(), "Plant: 14.4 kW");
}

} // namespace
