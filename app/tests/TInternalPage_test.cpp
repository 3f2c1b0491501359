// The Internal page: people, ventilation air, lighting, equipment and its breakdown grid.
#include "app/TInternalPage.h"

#include "app/tests/PagesTestKit.h"
#include "controls/TFmtEditLabel.h"
#include "controls/TxColGrid.h"
#include "core/MoistAir.h"

#include <QCheckBox>
#include <QToolButton>

namespace {

class TInternalPageTest : public PageTest<TInternalPage>
{
protected:
    TxColGrid* grid() const { return find<TxColGrid>("EquipGrid"); }
    void setRow(int row, const QString& caption, double power, int usage)
    {
        grid()->SetCells(1, row, caption);
        grid()->SetCellValue(2, row, power);
        grid()->SetCellValue(3, row, usage);
    }
};

TEST_F(TInternalPageTest, ShowsTheProject)
{
    EXPECT_EQ(text("edNPeople"), "1.0");
    EXPECT_EQ(text("edPeopleHrs"), "4");
    EXPECT_EQ(text("edVentAir"), "32.0/21.0");
    EXPECT_EQ(text("edLightPower"), "60");
    EXPECT_EQ(find<QLabel>("edLightPowerUnits")->text(), "W");
    EXPECT_EQ(text("edEquipPower"), "10");
    EXPECT_EQ(grid()->RowCount(), 21);
    EXPECT_EQ(grid()->Cells(2, 0), "Power,W");
}

TEST_F(TInternalPageTest, VentilationAirDryBulbAloneIsHalfSaturated)
{
    type("edVentAir", "30");
    EXPECT_DOUBLE_EQ(project.VentAir.DryBulb, 30);
    EXPECT_NEAR(project.VentAir.RelHumidity, 0.5, 1e-6);
    EXPECT_EQ(text("edVentAir"), QString::fromStdString(kv::AirText(project.VentAir, "%0.1f")));
    EXPECT_EQ(events, QStringList({"M"}));

    type("edVentAir", "35/24");
    EXPECT_DOUBLE_EQ(project.VentAir.WetBulb, 24);
    EXPECT_EQ(text("edVentAir"), "35.0/24.0");
}

TEST_F(TInternalPageTest, VentilationAirInFahrenheit)
{
    find("edVentAir")->SetUnitsValue(1);
    type("edVentAir", "86/68");
    EXPECT_NEAR(project.VentAir.DryBulb, 30, 1e-9);
    EXPECT_NEAR(project.VentAir.WetBulb, 20, 1e-9);
}

TEST_F(TInternalPageTest, PowerAndRatePerFloorArea)
{
    // Floor 6 m × 6 m.
    type("edLightPower", "360");
    EXPECT_EQ(project.LightBasis, kv::kBasisSpec);
    EXPECT_DOUBLE_EQ(project.LightRate, 10);
    EXPECT_EQ(text("edLightRate"), "10.0");
    type("edLightRate", "5");
    EXPECT_EQ(project.LightBasis, kv::kBasisRate);
    EXPECT_DOUBLE_EQ(project.LightPower, 180);
    EXPECT_EQ(text("edLightPower"), "180");
    type("edEquipCover", "2.5");
    EXPECT_DOUBLE_EQ(project.EquipPower, 90);
    type("edEquipPower", "720");
    EXPECT_DOUBLE_EQ(project.EquipRate, 20);
    EXPECT_EQ(text("edEquipCover"), "20.0");
    EXPECT_EQ(events.size(), 4);
}

TEST_F(TInternalPageTest, PlainFieldsStoreTheirValue)
{
    type("edNPeople", "3.6");
    type("edPeopleHrs", "8");
    type("edVentFlow", "12");
    type("edLightHrs", "10");
    type("edEquipHrs", "24");
    EXPECT_EQ(project.PeopleCount, 4);
    EXPECT_EQ(text("edNPeople"), "4.0");
    EXPECT_EQ(project.PeopleHours, 8);
    EXPECT_DOUBLE_EQ(project.VentFlow, 12);
    EXPECT_EQ(project.LightHours, 10);
    EXPECT_EQ(project.EquipHours, 24);
    EXPECT_EQ(events.size(), 5);
}

TEST_F(TInternalPageTest, OutOfRangeIsLimited)
{
    type("edLightHrs", "30");
    EXPECT_EQ(project.LightHours, 24);
    EXPECT_EQ(text("edLightHrs"), "24");
}

TEST_F(TInternalPageTest, BlankLineBetweenItems)
{
    setRow(1, "Forklift charger", 1500, 6);
    setRow(3, "Conveyor", 750, 12);
    page->StoreEquipItems();
    ASSERT_EQ(project.EquipItems.size(), 2u);
    EXPECT_EQ(project.EquipItems[0].Caption, "Forklift charger");
    EXPECT_DOUBLE_EQ(project.EquipItems[0].Power, 1500);
    EXPECT_EQ(project.EquipItems[0].Usage, 6);
    EXPECT_EQ(project.EquipItems[1].Caption, "Conveyor");
    // A row without a description still counts when it has a power or a usage.
    setRow(5, "", 0, 2);
    page->StoreEquipItems();
    EXPECT_EQ(project.EquipItems.size(), 3u);
}

TEST_F(TInternalPageTest, RowWithoutDescriptionShowsEmptyCells)
{
    setRow(1, "Scale", 40, 24);
    const TxCustomGrid* shown = grid(); // the painting hook, public on the base grid
    EXPECT_EQ(shown->DisplayText(2, 1), "40");
    EXPECT_EQ(shown->DisplayText(2, 2), "");
    EXPECT_EQ(shown->DisplayText(3, 2), "");
}

TEST_F(TInternalPageTest, ShowEquipmentEmptiesThenFills)
{
    setRow(7, "old", 1, 1);
    project.EquipItems = {{"Lift", 2200, 3}};
    page->ShowPage();
    EXPECT_EQ(grid()->Cells(1, 1), "Lift");
    EXPECT_DOUBLE_EQ(grid()->GetCellValue(2, 1).toDouble(), 2200);
    EXPECT_EQ(grid()->Cells(1, 7), "");
    EXPECT_EQ(grid()->GetCellValue(3, 7).toInt(), 0);
}

TEST_F(TInternalPageTest, MoreItemsThanRowsAreKept)
{
    for (int i = 0; i < 25; ++i)
        project.EquipItems.push_back({"Item " + std::to_string(i + 1), 100.0 + i, i % 24});
    page->ShowPage();
    EXPECT_EQ(grid()->RowCount(), 26);
    page->StoreEquipItems();
    ASSERT_EQ(project.EquipItems.size(), 25u);
    EXPECT_EQ(project.EquipItems[24].Caption, "Item 25");
    project.EquipItems.resize(2);
    page->ShowPage();
    EXPECT_EQ(grid()->RowCount(), 21);
}

TEST_F(TInternalPageTest, BreakdownTickAndGridAtSolve)
{
    find<QCheckBox>("cbUseBreakdown")->click();
    EXPECT_TRUE(events.isEmpty()); // nothing until the solve
    EXPECT_FALSE(project.UseBreakdown);
    setRow(2, "Lift", 2000, 4);
    page->StoreBeforeSolve();
    EXPECT_TRUE(project.UseBreakdown);
    ASSERT_EQ(project.EquipItems.size(), 1u);
}

TEST_F(TInternalPageTest, GridPowerColumnFollowsTheEquipmentPowerUnit)
{
    setRow(1, "Lift", 2000, 4);
    find<TFmtEditLabel>("edEquipPowerUnits")->ApplyUnitChoice(0); // kW
    EXPECT_EQ(grid()->GetFieldUnitsValue(2), 0);
    EXPECT_EQ(grid()->Cells(2, 0), "Power,kW");
    EXPECT_EQ(grid()->Cells(2, 1), "2");
    EXPECT_DOUBLE_EQ(grid()->GetCellValue(2, 1).toDouble(), 2000); // still held in W
    page->ApplyUnitSet(true);
    EXPECT_EQ(grid()->GetFieldUnitsValue(2), kv::ImperialUnit(utDutySec));
}

TEST_F(TInternalPageTest, VentilationButtonNeedsTheAirStateWindow)
{
    auto* button = find<QToolButton>("btnVentAir");
    EXPECT_FALSE(button->isEnabled());
    QString seen;
    page->SetAirStateWindow([&](double pressure, const QString& text, const QString& item, TPsyState& state) {
        seen = text + " " + item;
        psy::SetState(state, pressure, 25, 18, 0);
        return true;
    });
    EXPECT_TRUE(button->isEnabled());
    find("edVentAir")->clear();
    button->click();
    EXPECT_EQ(seen, "32/21 VentAir");
    EXPECT_DOUBLE_EQ(project.VentAir.DryBulb, 25);
    EXPECT_EQ(text("edVentAir"), "25.0/18.0");
    EXPECT_EQ(events, QStringList({"M"}));
}

} // namespace

namespace {

// Typing a line of the equipment grid with Tab between the cells fills that line; the
// number of people is never touched.
TEST_F(TInternalPageTest, TabTypesAGridLineAndStaysInTheGrid)
{
    QWidget* window = page.get();
    window->show();
    window->activateWindow();
    (void)QTest::qWaitForWindowActive(window);
    const auto people = project.PeopleCount;
    grid()->SetCurrentCell(1, 1);
    grid()->setFocus(Qt::OtherFocusReason);
    for (const char* text : {"Fan", "250", "24"}) {
        QTest::keyClicks(QApplication::focusWidget(), text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    EXPECT_EQ(grid()->Cells(1, 1), "Fan");
    EXPECT_EQ(grid()->Cells(2, 1), "250");
    EXPECT_EQ(grid()->Cells(3, 1), "24");
    EXPECT_EQ(grid()->Row(), 2);
    EXPECT_EQ(project.PeopleCount, people);
    window->hide();
}

} // namespace
