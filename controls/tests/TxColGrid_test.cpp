// The base grid's stored form and drawing, and the column grid of field definitions.
#include "controls/TxColGrid.h"
#include "controls/TxInplaceEdit.h"
#include "controls/tests/ControlsTestKit.h"

#include <QHeaderView>
#include <QListWidget>
#include <QSignalSpy>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

TEST(TxStringGridTest, StoredFormKeepsColumnFormatsAndWidths)
{
    TxStringGrid grid;
    EXPECT_TRUE(grid.StoredForm().isEmpty()) << "defaults are not stored";
    grid.SetColFormatStr(1, "%0.2f");
    grid.SetColWidths(2, 90);
    const QVariantMap form = grid.StoredForm();
    EXPECT_TRUE(form.contains("ColFormatStr"));
    EXPECT_TRUE(form.contains("ColWidths"));
    EXPECT_FALSE(form.contains("RowHeights"));
    TxStringGrid again;
    again.LoadStoredForm(form);
    EXPECT_EQ(again.ColFormatStr(1), "%0.2f");
    EXPECT_EQ(again.ColFormatStr(2), "");
    EXPECT_EQ(again.DefaultColFormatStr(), "%S");
    EXPECT_EQ(again.ColWidths(2), 90);
    again.SetDefaultColFormatStr("%0.1234567890123f");
    EXPECT_EQ(again.DefaultColFormatStr().size(), 12);
}

TEST(TxStringGridTest, DefaultsRowsAndDeleting)
{
    TxStringGrid grid;
    EXPECT_EQ(grid.ColCount(), 5);
    EXPECT_EQ(grid.RowCount(), 5);
    EXPECT_EQ(grid.FixedCols(), 1);
    EXPECT_EQ(grid.FixedRows(), 1);
    EXPECT_EQ(grid.DefaultRowHeight(), 16);
    EXPECT_EQ(grid.DefaultColWidth(), 64);
    grid.SetCells(0, 0, "corner");
    grid.SetCells(2, 0, "Head");
    grid.SetCells(0, 2, "Side");
    for (int r = 1; r < 5; ++r)
        grid.SetCells(1, r, QString::number(r));
    grid.DeleteRow(2);
    EXPECT_EQ(grid.RowCount(), 4);
    EXPECT_EQ(grid.Cells(1, 2), "3");
    EXPECT_EQ(grid.Cells(2, 0), "Head");
    EXPECT_EQ(grid.Cells(0, 0), "corner");
    grid.SetRowTexts(1, {"a", "b", "c"});
    EXPECT_EQ(grid.Cells(2, 1), "c");
}

TEST(TxStringGridTest, UnfocusedGridShowsNoSelection)
{
    TestWindow win;
    auto* grid = win.add(new TxStringGrid);
    grid->SetOptions(grid->Options() | xgoEditing);
    win.show();
    grid->SetCurrentCell(1, 1);
    TestWindow::focus(grid);
    EXPECT_TRUE(grid->ShowsSelection());
    win.leave();
    EXPECT_FALSE(grid->ShowsSelection());
    grid->SetAlwaysShowCell(true);
    EXPECT_TRUE(grid->ShowsSelection());
}

TEST(TxStringGridTest, EditingUsesTheColumnFormat)
{
    TestWindow win;
    auto* grid = win.add(new TxStringGrid);
    grid->SetOptions(grid->Options() | xgoEditing);
    grid->SetColFormatStr(1, "%0.2f");
    win.show();
    QSignalSpy set(grid, &TxCustomGrid::OnDoSetData);
    grid->SetCurrentCell(1, 1);
    TestWindow::focus(grid);
    QTest::keyClicks(grid, "3.14159");
    grid->SetCurrentCell(2, 1);
    EXPECT_EQ(grid->Cells(1, 1), "3.14");
    ASSERT_EQ(set.count(), 1);
    EXPECT_EQ(set.at(0).at(1).toInt(), 1);
    EXPECT_EQ(set.at(0).at(2).toInt(), 1);
}

class ColGridTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        grid = win.add(new TxColGrid);
        grid->SetDefaultRowHeight(20);
        grid->resize(400, 200);
        grid->SetRowCount(4);
        grid->SetShowItemNumbers(true);
        grid->SetFieldDefs({"No", "Temp;%0.1f; °C;;-60;60", "Kind; enum; ; Fan; Heater; Light"});
        win.show();
        TestWindow::focus(grid);
    }
    TestWindow win;
    FeedbackRecorder feedback;
    TxColGrid* grid = nullptr;
};

TEST_F(ColGridTest, FieldDefsMakeColumnsWithCaptionsAndItemNumbers)
{
    EXPECT_EQ(grid->ColCount(), 3);
    EXPECT_EQ(grid->FixedCols(), 1);
    EXPECT_EQ(grid->Cells(0, 0), "");
    EXPECT_EQ(grid->Cells(1, 0), "Temp,°C");
    EXPECT_EQ(grid->Cells(2, 0), "Kind");
    EXPECT_EQ(grid->Cells(0, 1), "1");
    EXPECT_EQ(grid->Cells(0, 3), "3");
    EXPECT_EQ(grid->Cells(1, 2), "0.0");
    EXPECT_EQ(grid->Cells(2, 2), "Fan");
    grid->SetRowCount(5);
    EXPECT_EQ(grid->Cells(0, 4), "4");
}

TEST_F(ColGridTest, HeaderUnitSwitchConvertsEveryItem)
{
    grid->SetFieldUnits(1, utTemperature, 0, 1, ft_Fixed, 0, 0);
    grid->SetCellValue(1, 1, 20.0);
    grid->SetCellValue(1, 2, -10.0);
    grid->SetUnitsCallback(FieldGridBase::PickerUnitsCallback());
    QSignalSpy after(grid, &FieldGridBase::OnAfterRightClick);
    bool sawPicker = false;
    QTimer::singleShot(0, [&sawPicker] {
        QWidget* picker = QApplication::activeModalWidget();
        auto* list = picker ? picker->findChild<QListWidget*>("lbUnits") : nullptr;
        sawPicker = list != nullptr;
        if (!list) {
            if (picker) picker->close();
            return;
        }
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Return);
    });
    QHeaderView* header = grid->horizontalHeader();
    const int x = header->sectionViewportPosition(0) + header->sectionSize(0) / 2;
    QTest::mousePress(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
    QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
    ASSERT_TRUE(sawPicker);
    EXPECT_EQ(grid->Cells(1, 0), "Temp,°F");
    EXPECT_EQ(grid->Cells(1, 1), "68.0");
    EXPECT_EQ(grid->Cells(1, 2), "14.0");
    EXPECT_NEAR(grid->GetCellValue(1, 2).toDouble(), -10.0, 1e-12);
    EXPECT_DOUBLE_EQ(grid->GetRangeHi(1), 140.0);
    EXPECT_EQ(after.count(), 1);
    EXPECT_EQ(after.at(0).at(1).toInt(), 1);
}

TEST_F(ColGridTest, PressOnAColumnEdgeDoesNotOpenTheUnits)
{
    int calls = 0;
    grid->SetFieldUnits(1, utTemperature, 0, 1, ft_Fixed, 0, 0);
    grid->SetUnitsCallback([&](FieldGridBase*, int, const QPoint&) { ++calls; });
    QHeaderView* header = grid->horizontalHeader();
    const int edge = header->sectionViewportPosition(0) + header->sectionSize(0) - 1;
    QTest::mousePress(header->viewport(), Qt::LeftButton, {}, QPoint(edge, header->height() / 2));
    QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, QPoint(edge, header->height() / 2));
    EXPECT_EQ(calls, 0);
}

TEST_F(ColGridTest, ItemsAreEditedAndChoicesWrap)
{
    QSignalSpy set(grid, &TxCustomGrid::OnDoSetData);
    grid->SetCurrentCell(1, 2);
    QTest::keyClicks(grid, "75");
    grid->SetCurrentCell(2, 2);
    EXPECT_EQ(grid->Cells(1, 2), "60.0") << "clamped to the field's high bound";
    QTest::keyClick(grid, Qt::Key_Left);
    EXPECT_EQ(grid->Cells(2, 2), "Light");
    EXPECT_EQ(set.count(), 2);
}

TEST_F(ColGridTest, DraggedRowsKeepTheirNumbersInOrder)
{
    grid->SetOptions(grid->Options() | xgoRowMoving);
    grid->SetCellValue(1, 1, 1.0);
    grid->SetCellValue(1, 3, 3.0);
    QSignalSpy moved(grid, &TxCustomGrid::OnRowMoved);
    grid->verticalHeader()->moveSection(0, 2); // what a drag of item 1 below item 3 does
    EXPECT_EQ(grid->Cells(1, 3), "1.0");
    EXPECT_EQ(grid->Cells(1, 2), "3.0");
    EXPECT_EQ(grid->Cells(0, 1), "1");
    EXPECT_EQ(grid->Cells(0, 3), "3");
    EXPECT_EQ(moved.count(), 1);
}

TEST_F(ColGridTest, FieldFailuresNameTheIndex)
{
    grid->SetFieldDef(7, "X;%0.1f;;;0;1");
    grid->SetFieldUnits(2, utTemperature, 0, 1, ft_Fixed, 0, 0);
    grid->SetFieldUnitsValue(9, 1);
    grid->SetFieldEnabled(9, false);
    EXPECT_EQ(grid->GetFieldUnitsType(9), utNone);
    EXPECT_EQ(grid->GetFieldUnitsValue(9), 0);
    EXPECT_EQ(grid->GetRangeLo(9), 0);
    EXPECT_EQ(grid->GetRangeHi(9), 0);
    grid->SetFieldDefs({"No", "Load;%0.2f;kW;;;"});
    EXPECT_EQ(feedback.messages,
              QStringList({"Error replacing field def (col) 7", "Error setting units, field def 2",
                           "Error setting units value, field def 9", "Error setting enabled field def 9",
                           "Error getting units type, field def 9", "Error getting units value, field def 9",
                           "Error getting range lo, field def 9", "Error getting range hi, field def 9",
                           "Error initialising Load"}));
    EXPECT_EQ(grid->Cells(1, 0), "Load,kW");
}

} // namespace

namespace {

// Tab walks the cells row by row (typing as it goes) and leaves the grid only past its last
// cell; Shift+Tab comes back into the last cell and leaves only before the first.
TEST_F(ColGridTest, TabMovesBetweenCellsAndLeavesOnlyPastTheEnds)
{
    grid->SetCurrentCell(1, 1);
    TestWindow::focus(grid);
    auto tab = [](Qt::KeyboardModifiers m = {}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, m);
        QApplication::processEvents();
    };
    QTest::keyClicks(grid, "5");
    tab();
    EXPECT_EQ(grid->Cells(1, 1), "5.0");
    EXPECT_EQ(grid->Col(), 2);
    EXPECT_EQ(grid->Row(), 1);
    tab();
    EXPECT_EQ(grid->Col(), 1);
    EXPECT_EQ(grid->Row(), 2);
    QTest::keyClicks(grid, "7");
    tab();
    EXPECT_EQ(grid->Cells(1, 2), "7.0");
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(grid->hasFocus() || grid->InplaceEditor()->hasFocus()) << i;
        tab();
    }
    EXPECT_EQ(QApplication::focusWidget(), win.other);

    tab(Qt::ShiftModifier);
    EXPECT_TRUE(grid->hasFocus());
    EXPECT_EQ(grid->Col(), 2);
    EXPECT_EQ(grid->Row(), 3);
    for (int i = 0; i < 5; ++i)
        tab(Qt::ShiftModifier);
    EXPECT_EQ(grid->Col(), 1);
    EXPECT_EQ(grid->Row(), 1);
    EXPECT_TRUE(grid->hasFocus());
    tab(Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), win.other);
    EXPECT_EQ(feedback.beeps, 0);
}

} // namespace
