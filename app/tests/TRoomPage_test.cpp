// The Room page: box name, barometer, room temperature and the two grids.
#include "app/TRoomPage.h"

#include "app/tests/PagesTestKit.h"
#include "controls/TEntryGrid.h"
#include "controls/TxInplaceEdit.h"
#include "core/MoistAir.h"
#include "services/TRegistry.h"

#include <QHeaderView>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolButton>

namespace {

class TRoomPageTest : public PageTest<TRoomPage>
{
protected:
    TEntryGrid* dims() const { return find<TEntryGrid>("DimensionGrid"); }
    TEntryGrid* zones() const { return find<TEntryGrid>("ZoneGrid"); }
    int rowOf(TEntryGrid* grid, const QString& name) const
    {
        for (int r = 1; r < grid->RowCount(); ++r)
            if (grid->Cells(0, r) == name) return r;
        return -1;
    }
};

TEST_F(TRoomPageTest, ShowsTheProject)
{
    EXPECT_EQ(text("edBoxName"), "Cold Room 1");
    EXPECT_EQ(text("edRoomPa"), "101.325");
    EXPECT_EQ(text("edRoomDb"), "5.0");
    EXPECT_EQ(dims()->Cells(0, 0), "Dimension");
    EXPECT_EQ(dims()->Cells(1, 0), "m");
    EXPECT_EQ(dims()->RowCount(), 4);
    const int length = rowOf(dims(), "length");
    ASSERT_GT(length, 0);
    EXPECT_EQ(dims()->Cells(1, length), "6.000");
    EXPECT_EQ(zones()->Cells(1, 0), "°C");
    const int ambient = rowOf(zones(), "Ambient");
    ASSERT_GT(ambient, 0);
    EXPECT_EQ(zones()->Cells(1, ambient), "32.0/21.0");
}

TEST_F(TRoomPageTest, DefaultAirChangesFollowTheRoomTemperature)
{
    // At or below the low-temperature limit (-10 °C) 15 changes an hour, above it 50.
    const struct
    {
        const char* typed;
        double changes;
    } cases[] = {{"-20", 15}, {"-5", 50}, {"-10", 15}, {"2", 50}};
    const CalcSettings& s = context.settings;
    project.DefaultAirChanges = true;
    QSignalSpy fans(page.get(), &TRoomPage::FanValuesChanged);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        type("edRoomDb", c.typed);
        EXPECT_DOUBLE_EQ(project.RoomTemp(), QString(c.typed).toDouble());
        EXPECT_NEAR(project.Box->RoomAir.RelHumidity, s.RoomRH, 1e-9);
        EXPECT_DOUBLE_EQ(project.AirChanges, c.changes);
        const double fan =
            project.Box->Volume() * c.changes * s.FanPressure * s.FanStartFactor / (s.FanEfficiency * 3600);
        EXPECT_NEAR(project.FanLoad, fan, 1e-12);
        EXPECT_NEAR(project.AirFlow, fan * s.FanEfficiency / (s.FanPressure * s.FanStartFactor), 1e-12);
    }
    EXPECT_EQ(fans.count(), static_cast<int>(std::size(cases)));
}

TEST_F(TRoomPageTest, RoomTemperatureWithoutDefaultLeavesTheFans)
{
    const double changes = project.AirChanges;
    QSignalSpy fans(page.get(), &TRoomPage::FanValuesChanged);
    type("edRoomDb", "-25");
    EXPECT_DOUBLE_EQ(project.AirChanges, changes);
    EXPECT_EQ(fans.count(), 0);
    EXPECT_EQ(events, QStringList({"M"}));
}

TEST_F(TRoomPageTest, BarometerSolvesRoomVentilationAndZones)
{
    type("edRoomPa", "95");
    EXPECT_DOUBLE_EQ(project.Box->RoomAir.Pressure, 95);
    EXPECT_NEAR(project.Box->RoomAir.RelHumidity, context.settings.RoomRH, 1e-9);
    EXPECT_DOUBLE_EQ(project.VentAir.Pressure, 95);
    EXPECT_DOUBLE_EQ(project.VentAir.WetBulb, 21);
    for (const auto& [name, air] : project.Box->Zones)
        EXPECT_DOUBLE_EQ(air.Pressure, 95) << name;
    EXPECT_EQ(events, QStringList({"M"}));
}

TEST_F(TRoomPageTest, BoxName)
{
    type("edBoxName", "Chiller 2");
    EXPECT_EQ(project.Box->Name, "Chiller 2");
    EXPECT_EQ(events, QStringList({"M"}));
}

TEST_F(TRoomPageTest, DimensionEntered)
{
    QSignalSpy contents(page.get(), &TRoomPage::ProductContentsChanged);
    const int length = rowOf(dims(), "length");
    dims()->SetCellValue(1, length, 8.5);
    page->DimensionEntered(length);
    EXPECT_DOUBLE_EQ(project.Box->Length(), 8.5);
    EXPECT_DOUBLE_EQ(project.Box->Volume(), 8.5 * 6 * 3);
    EXPECT_EQ(contents.count(), 1);
    EXPECT_EQ(events, QStringList({"M"}));
}

// The grids as the user edits them: the cell's own editor commits the text and
// the page's handler runs from the grid's notice, not from a direct call.
TEST_F(TRoomPageTest, TypingIntoTheGridsUpdatesTheRoom)
{
    static_cast<QWidget*>(page.get())->show();
    QSignalSpy contents(page.get(), &TRoomPage::ProductContentsChanged);
    const int length = rowOf(dims(), "length");
    dims()->setFocus();
    dims()->SetCurrentCell(1, length);
    QTest::keyClicks(dims(), "8.5");
    ASSERT_TRUE(dims()->EditorMode());
    QTest::keyClick(dims()->InplaceEditor(), Qt::Key_Return);
    EXPECT_DOUBLE_EQ(project.Box->Length(), 8.5);
    EXPECT_DOUBLE_EQ(project.Box->Volume(), 8.5 * 6 * 3);
    EXPECT_EQ(contents.count(), 1);

    const int ambient = rowOf(zones(), "Ambient");
    zones()->setFocus();
    zones()->SetCurrentCell(1, ambient);
    QTest::keyClicks(zones(), "30");
    ASSERT_TRUE(zones()->EditorMode());
    zones()->SetCurrentCell(1, ambient == 1 ? 2 : 1); // leaving the cell commits it
    QApplication::processEvents();
    const TPsyState air = project.Box->Zones.at("Ambient");
    EXPECT_DOUBLE_EQ(air.DryBulb, 30);
    EXPECT_NEAR(air.RelHumidity, 0.5, 1e-6);
    EXPECT_EQ(zones()->Cells(1, ambient), QString::fromStdString(kv::AirText(air, "%0.1f")));
    EXPECT_EQ(events, QStringList({"M", "M"}));
}

TEST_F(TRoomPageTest, DimensionsInFeet)
{
    QSignalSpy units(page.get(), &TRoomPage::DisplayUnitsChanged);
    page->SetDimUnit(1);
    EXPECT_EQ(dims()->Cells(1, 0), "ft");
    const int width = rowOf(dims(), "width");
    EXPECT_EQ(dims()->Cells(1, width), "19.685");
    dims()->SetCells(1, width, "10");
    page->DimensionEntered(width);
    EXPECT_NEAR(project.Box->Width(), 3.048, 1e-12);
    page->SetDimUnit(0);
    EXPECT_EQ(dims()->Cells(1, width), "3.048");
}

TEST_F(TRoomPageTest, ZoneTextTyped)
{
    const int ambient = rowOf(zones(), "Ambient");
    zones()->SetCells(1, ambient, "30");
    page->ZoneEntered(ambient);
    const TPsyState air = project.Box->Zones.at("Ambient");
    EXPECT_DOUBLE_EQ(air.DryBulb, 30);
    EXPECT_NEAR(air.RelHumidity, 0.5, 1e-6);
    EXPECT_EQ(zones()->Cells(1, ambient), QString::fromStdString(kv::AirText(air, "%0.1f")));
    EXPECT_EQ(events, QStringList({"M"}));
}

TEST_F(TRoomPageTest, ZonesInFahrenheit)
{
    page->SetZoneAirUnit(1);
    EXPECT_EQ(zones()->Cells(1, 0), "°F");
    const int ambient = rowOf(zones(), "Ambient");
    EXPECT_EQ(zones()->Cells(1, ambient), "89.6/69.8");
    zones()->SetCells(1, ambient, "95/75.2");
    page->ZoneEntered(ambient);
    EXPECT_NEAR(project.Box->Zones.at("Ambient").DryBulb, 35, 1e-9);
    EXPECT_NEAR(project.Box->Zones.at("Ambient").WetBulb, 24, 1e-9);
}

TEST_F(TRoomPageTest, ZonePropertyButtonKeepsTheReturnedState)
{
    const int ambient = rowOf(zones(), "Ambient");
    EXPECT_EQ(zones()->RowField(ambient)->EditorKind, feNone); // no window yet: no button
    TPsyState chosen{};
    psy::SetState(chosen, 101.325, 38, 26, 0);
    page->SetAirStateWindow([&](double, const QString&, const QString& item, TPsyState& state) {
        EXPECT_EQ(item, "Ambient");
        state = chosen;
        return true;
    });
    EXPECT_EQ(zones()->RowField(ambient)->EditorKind, fePropertyEditor);
    zones()->SetCurrentCell(1, ambient);
    zones()->RunPropertyEditor();
    EXPECT_EQ(zones()->Cells(1, ambient), "38.0/26.0");
    EXPECT_DOUBLE_EQ(project.Box->Zones.at("Ambient").Enthalpy, chosen.Enthalpy);
    EXPECT_EQ(events, QStringList({"M"}));
}

TEST_F(TRoomPageTest, ButtonsWaitForTheirWindows)
{
    EXPECT_FALSE(find<QToolButton>("btnBarometer")->isEnabled());
    EXPECT_FALSE(find<QToolButton>("btnRoomTemp")->isEnabled());
    EXPECT_FALSE(find<QLabel>("lbBoxDesign")->isEnabled());
    page->SetIdealTemperature([](double& t) {
        t = -18;
        return true;
    });
    project.DefaultAirChanges = true;
    const double changes = project.AirChanges;
    find<QToolButton>("btnRoomTemp")->click();
    EXPECT_EQ(text("edRoomDb"), "-18.0");
    EXPECT_DOUBLE_EQ(project.RoomTemp(), -18);
    EXPECT_DOUBLE_EQ(project.AirChanges, changes); // no unit-fan default here
    EXPECT_EQ(events, QStringList({"M"}));
}

TEST_F(TRoomPageTest, BarometerButton)
{
    QSignalSpy places(page.get(), &TRoomPage::PlaceChosen);
    page->SetPressureCalculator([](double& p, std::string& place) {
        p = 90;
        place.clear();
        return true;
    });
    find<QToolButton>("btnBarometer")->click();
    EXPECT_EQ(project.Place, "Undefined");
    ASSERT_EQ(places.count(), 1);
    EXPECT_EQ(places.at(0).at(0).toString(), "Undefined");
    EXPECT_DOUBLE_EQ(project.VentAir.Pressure, 90);
    EXPECT_EQ(text("edRoomPa"), "90.000");
}

TEST_F(TRoomPageTest, ProjectNameLink)
{
    page->SetProjectName("");
    EXPECT_TRUE(find<QLabel>("lbProjectName")->text().contains(">Project<"));
    page->SetProjectName("Smith & Co");
    EXPECT_TRUE(find<QLabel>("lbProjectName")->text().contains("Smith &amp; Co"));
}

TEST_F(TRoomPageTest, UnitsAndColumnWidthsInTheSettingsStore)
{
    QTemporaryDir dir;
    TRegistry store(dir.filePath("units.conf"));
    page->ApplyUnitSet(true);
    EXPECT_EQ(page->DimUnit(), 1);
    EXPECT_EQ(page->ZoneAirUnit(), 1);
    EXPECT_EQ(text("edRoomDb"), "41.0");
    EXPECT_EQ(page->RoomTempUnit(), 1);
    page->WriteUnits(store);
    page->WriteGridWidths(store);
    EXPECT_EQ(store.ReadInteger("Settings", "UnitsLengthBig", -1), 1);
    EXPECT_EQ(store.ReadInteger("Settings", "UnitsAirTemp", -1), 1);
    EXPECT_EQ(store.ReadInteger("Settings", "UnitsRoomDb", -1), 1);
    EXPECT_TRUE(store.ValueExists("DimensionsGrid", "Col1"));
    EXPECT_TRUE(store.ValueExists("OutAirsGrid", "Col0"));

    page->ApplyUnitSet(false);
    EXPECT_EQ(text("edRoomDb"), "5.0");
    store.WriteInteger("OutAirsGrid", "Col0", 77);
    page->ReadUnits(store);
    page->ReadGridWidths(store);
    EXPECT_EQ(page->DimUnit(), 1);
    EXPECT_EQ(find("edRoomPa")->UnitsValue(), kv::ImperialUnit(utPressureBar));
    EXPECT_NEAR(find("edRoomPa")->Value().toDouble(), 101.325, 0.01);
    EXPECT_EQ(zones()->ColWidths(0), 77);
}

TEST_F(TRoomPageTest, StoredColumnWidthsOutsideTheScreenAreIgnored)
{
    QTemporaryDir dir;
    TRegistry store(dir.filePath("widths.conf"));
    const int own0 = dims()->ColWidths(0);
    const int own1 = dims()->ColWidths(1);
    const struct
    {
        int stored;
        bool taken;
    } cases[] = {{120, true}, {10000, true}, {10001, false}, {2000000000, false}, {0, false}, {-5, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        dims()->SetColWidths(0, own0);
        store.WriteInteger("DimensionsGrid", "Col0", c.stored);
        store.WriteInteger("DimensionsGrid", "Col1", c.stored);
        page->ReadGridWidths(store);
        EXPECT_EQ(dims()->ColWidths(0), c.taken ? c.stored : own0);
        EXPECT_EQ(dims()->ColWidths(1), c.taken ? c.stored : own1);
        dims()->SetColWidths(1, own1);
    }
}

} // namespace
