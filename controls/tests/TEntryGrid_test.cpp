// The entry grid: line syntax, row kinds, small editors, units and messages.
#include "controls/TEntryGrid.h"
#include "controls/TxInplaceEdit.h"
#include "controls/tests/ControlsTestKit.h"
#include "testsupport/CommaLocale.h"

#include <QCheckBox>
#include <QListWidget>
#include <QSignalSpy>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

using kv::test::CommaLocale;

namespace {

class EntryGridTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        grid = win.add(new TEntryGrid);
        grid->SetDefaultRowHeight(20);
        grid->resize(320, 240);
        grid->SetLines({"Property; Value; Units", "Length, m; %0.3f; m; ; 0.01; 500",
                        "Zone air; %0.1f/%0.1f; °C; PE; -60; 90", "Door; enum; ; Hinged; Sliding; Strip",
                        "Heated; check", "Fans; %d; ; Spin; 0; 10", "Step; %0.1f; ; Spin; 0; 5; 0.5",
                        "Note; %S"});
        win.show();
        grid->setFocus();
        QApplication::processEvents();
    }
    void select(int col, int row)
    {
        grid->SetCurrentCell(col, row);
        QApplication::processEvents();
    }
    TestWindow win;
    FeedbackRecorder feedback;
    TEntryGrid* grid = nullptr;
};

TEST_F(EntryGridTest, LinesShowNamesStartingValuesAndUnits)
{
    EXPECT_EQ(grid->RowCount(), 8);
    EXPECT_EQ(grid->Cells(0, 0), "Property");
    EXPECT_EQ(grid->Cells(2, 0), "Units");
    EXPECT_EQ(grid->Cells(0, 1), "Length, m");
    EXPECT_EQ(grid->Cells(1, 1), "0.000");
    EXPECT_EQ(grid->Cells(2, 1), "m");
    EXPECT_EQ(grid->Cells(1, 2), "0.0/0.0");
    EXPECT_EQ(grid->Cells(1, 3), "Hinged");
    EXPECT_EQ(grid->Cells(1, 4), "");
    EXPECT_EQ(grid->Cells(1, 5), "0");
    EXPECT_EQ(grid->GetRowEnumStrings(3), QStringList({"Hinged", "Sliding", "Strip"}));
    EXPECT_TRUE(grid->GetRowEnumStrings(1).isEmpty());
    EXPECT_EQ(grid->GetRowFormat(7), "%S");
}

TEST(EntryGridBasics, NewGridAndEmptyLines)
{
    TEntryGrid grid;
    EXPECT_EQ(grid.ColCount(), 3);
    EXPECT_EQ(grid.RowCount(), 4);
    EXPECT_EQ(grid.FixedCols(), 0);
    EXPECT_EQ(grid.ColWidths(0), 90);
    EXPECT_EQ(grid.ColWidths(1), 60);
    EXPECT_EQ(grid.ColWidths(2), 50);
    EXPECT_EQ(grid.DefaultRowHeight(), 16);
    grid.SetLines({});
    EXPECT_EQ(grid.RowCount(), 2);
    EXPECT_TRUE(grid.GetRowEnabled(5)) << "a row without descriptor reads as enabled";
}

TEST_F(EntryGridTest, CellValuesByRowKind)
{
    grid->SetCellValue(1, 1, 2.5);
    EXPECT_EQ(grid->Cells(1, 1), "2.500");
    EXPECT_DOUBLE_EQ(grid->GetCellValue(1, 1).toDouble(), 2.5);
    grid->SetCellValue(1, 2, "25/17");
    EXPECT_EQ(grid->Cells(1, 2), "25.0/17.0");
    EXPECT_EQ(grid->GetCellValue(1, 2).toString(), "25.0/17.0");
    grid->SetCells(1, 2, "");
    EXPECT_EQ(grid->GetCellValue(1, 2).toString(), "0.0/0.0") << "an empty pair cell reads 0/0";
    grid->SetCells(1, 2, "21");
    EXPECT_EQ(grid->GetCellValue(1, 2).toString(), "21");
    grid->SetCellValue(1, 3, 2);
    EXPECT_EQ(grid->Cells(1, 3), "Strip");
    grid->SetCells(1, 3, "sliding");
    EXPECT_EQ(grid->GetCellValue(1, 3).toInt(), 1);
    grid->SetCells(1, 3, "Roller");
    EXPECT_EQ(grid->GetCellValue(1, 3).toInt(), -1);
    grid->SetCellValue(1, 4, true);
    EXPECT_EQ(grid->Cells(1, 4), "[x]");
    grid->SetCells(1, 4, "[X]");
    EXPECT_TRUE(grid->GetCellValue(1, 4).toBool());
    grid->SetCellValue(1, 5, 2.5);
    EXPECT_EQ(grid->Cells(1, 5), "2");
    EXPECT_EQ(grid->GetCellValue(1, 5).toLongLong(), 2);
    grid->SetCells(1, 1, "abc");
    EXPECT_EQ(grid->GetCellValue(1, 1).toString(), "abc") << "unreadable text is the value";
}

TEST_F(EntryGridTest, EditingRaisesOnDoSetDataOnceAfterTheCellHoldsTheText)
{
    QStringList seen;
    QObject::connect(grid, &TxCustomGrid::OnDoSetData, [&](TxCustomGrid* g, int c, int r) {
        seen.append(QStringLiteral("%1,%2=%3").arg(c).arg(r).arg(g->Cells(c, r)));
    });
    select(1, 1);
    QTest::keyClicks(grid, "12.5");
    EXPECT_TRUE(grid->EditorMode());
    select(1, 5);
    EXPECT_FALSE(grid->EditorMode());
    EXPECT_EQ(seen, QStringList({"1,1=12.500"}));
    EXPECT_DOUBLE_EQ(grid->GetCellValue(1, 1).toDouble(), 12.5);
    select(1, 1); // moving through without typing notifies nothing
    select(1, 5);
    EXPECT_EQ(seen.size(), 1);
}

TEST_F(EntryGridTest, InplaceEditorClampsToTheRowBounds)
{
    select(1, 1);
    QTest::keyClicks(grid, "900");
    QTest::keyClick(grid->InplaceEditor(), Qt::Key_Return);
    EXPECT_EQ(grid->InplaceEditor()->text(), "500.000");
    EXPECT_TRUE(grid->EditorMode()) << "a clamped value stays in the editor to be seen";
    select(1, 5);
    EXPECT_EQ(grid->Cells(1, 1), "500.000");
    EXPECT_EQ(feedback.beeps, 1);
    EXPECT_TRUE(feedback.messages.isEmpty());
    QTest::keyClicks(grid, "3.");
    EXPECT_EQ(grid->InplaceEditor()->text(), "3") << "an integer row refuses the point";
}

TEST_F(EntryGridTest, EscInTheEditorRestoresTheCell)
{
    grid->SetCellValue(1, 1, 4.0);
    select(1, 1);
    QTest::keyClicks(grid, "77");
    QTest::keyClick(grid->InplaceEditor(), Qt::Key_Escape);
    EXPECT_EQ(grid->InplaceEditor()->text(), "4.000");
    QTest::keyClick(grid->InplaceEditor(), Qt::Key_Escape);
    EXPECT_FALSE(grid->EditorMode());
    EXPECT_EQ(grid->Cells(1, 1), "4.000");
}

struct SpinCase
{
    double from;
    bool up;
    double to;
};

TEST_F(EntryGridTest, SpinButtonsStepToMultiplesWithinTheBounds)
{
    const SpinCase cases[] = {{1.2, true, 1.5}, {1.2, false, 1.0}, {1.5, true, 2.0}, {1.5, false, 1.0},
                              {5.0, true, 5.0}, {0.0, false, 0.0}, {4.8, true, 5.0}};
    select(1, 6);
    ASSERT_TRUE(grid->SpinUpButton()->isVisible());
    ASSERT_TRUE(grid->SpinDownButton()->isVisible());
    for (const SpinCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + (c.up ? " up" : " down"));
        grid->SetCellValue(1, 6, c.from);
        QSignalSpy set(grid, &TxCustomGrid::OnDoSetData);
        QTest::mouseClick(c.up ? grid->SpinUpButton() : grid->SpinDownButton(), Qt::LeftButton);
        EXPECT_NEAR(grid->GetCellValue(1, 6).toDouble(), c.to, 1e-12);
        EXPECT_EQ(set.count(), c.from == c.to ? 0 : 1);
    }
}

TEST_F(EntryGridTest, ChoiceRowsWrapWithArrowsAndDoubleClick)
{
    QSignalSpy set(grid, &TxCustomGrid::OnDoSetData);
    select(1, 3);
    EXPECT_TRUE(grid->DropDownButton()->isVisible());
    grid->SetCells(1, 3, "Strip");
    QTest::keyClick(grid, Qt::Key_Right);
    EXPECT_EQ(grid->Cells(1, 3), "Hinged");
    QTest::keyClick(grid, Qt::Key_Left);
    EXPECT_EQ(grid->Cells(1, 3), "Strip");
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->currentIndex()).center());
    EXPECT_EQ(grid->Cells(1, 3), "Hinged");
    EXPECT_EQ(set.count(), 3);
    EXPECT_FALSE(grid->EditorMode()) << "choice rows have no text editor";
}

TEST_F(EntryGridTest, ChoiceListStoresTheClickedItem)
{
    select(1, 3);
    QTest::mouseClick(grid->DropDownButton(), Qt::LeftButton);
    QListWidget* list = grid->ChoiceList();
    ASSERT_TRUE(list->isVisible());
    EXPECT_EQ(list->count(), 3);
    EXPECT_EQ(list->currentRow(), 0);
    QSignalSpy set(grid, &TxCustomGrid::OnDoSetData);
    const QRect item = list->visualItemRect(list->item(2));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item.center());
    EXPECT_EQ(grid->Cells(1, 3), "Strip");
    EXPECT_EQ(set.count(), 1);
    EXPECT_FALSE(list->isVisible());
}

TEST_F(EntryGridTest, TickBoxAndPropertyEditor)
{
    QSignalSpy set(grid, &TxCustomGrid::OnDoSetData);
    select(1, 4);
    ASSERT_TRUE(grid->TickBox()->isVisible());
    QTest::mouseClick(grid->TickBox(), Qt::LeftButton);
    EXPECT_EQ(grid->Cells(1, 4), "[x]");
    EXPECT_EQ(set.count(), 1);

    int answer = 1;
    QVariant given;
    grid->SetRowPropertyEditor(
        2,
        [&](QVariant& value, void*) {
            given = value;
            value = QStringLiteral("30/20");
            return answer;
        },
        nullptr);
    grid->SetCellValue(1, 2, "25/17");
    select(1, 2);
    ASSERT_TRUE(grid->PropertyEditorButton()->isVisible());
    QTest::mouseClick(grid->PropertyEditorButton(), Qt::LeftButton);
    EXPECT_EQ(given.toString(), "25.0/17.0");
    EXPECT_EQ(grid->Cells(1, 2), "30.0/20.0");
    EXPECT_EQ(set.count(), 2);
    answer = 2;
    grid->SetCellValue(1, 2, "25/17");
    QTest::mouseClick(grid->PropertyEditorButton(), Qt::LeftButton);
    EXPECT_EQ(grid->Cells(1, 2), "25.0/17.0") << "a cancelled editor changes nothing";
    EXPECT_EQ(set.count(), 2);
}

TEST_F(EntryGridTest, NameAndUnitColumnsHaveNoEditorAndHideTheHelpers)
{
    select(1, 6);
    EXPECT_TRUE(grid->SpinUpButton()->isVisible());
    for (int col : {0, 2}) {
        select(col, 6);
        QTest::keyClicks(grid, "5");
        EXPECT_FALSE(grid->EditorMode());
        EXPECT_FALSE(grid->SpinUpButton()->isVisible());
        EXPECT_FALSE(grid->DropDownButton()->isVisible());
        EXPECT_FALSE(grid->PropertyEditorButton()->isVisible());
        EXPECT_FALSE(grid->TickBox()->isVisible());
    }
}

TEST_F(EntryGridTest, DisabledRowsCannotBeEdited)
{
    grid->SetRowEnabled(1, false);
    EXPECT_FALSE(grid->GetRowEnabled(1));
    select(1, 1);
    QTest::keyClicks(grid, "5");
    EXPECT_FALSE(grid->EditorMode());
    grid->SetRowEnabled(6, false);
    select(1, 6);
    EXPECT_FALSE(grid->SpinUpButton()->isVisible());
}

TEST_F(EntryGridTest, RowUnitsConvertTheShownValue)
{
    grid->SetLine(8, "Air; %0.1f; ; ; -60; 90");
    EXPECT_EQ(grid->RowCount(), 9);
    grid->SetCellValue(1, 8, 20.0);
    grid->SetRowUnits(8, utTemperature, 0, 1, ft_Fixed, 1, 0);
    EXPECT_EQ(grid->Cells(1, 8), "68.0");
    EXPECT_EQ(grid->Cells(2, 8), "°F");
    EXPECT_DOUBLE_EQ(grid->GetCellValue(1, 8).toDouble(), 20.0);
    EXPECT_DOUBLE_EQ(grid->GetRangeHi(8), 194.0);
    EXPECT_TRUE(grid->RowHasUnits(8));
    EXPECT_EQ(grid->GetRowUnitsValue(8), 1);
    grid->SetRowUnitsValue(8, 9); // clamped to the last unit, K
    EXPECT_EQ(grid->Cells(1, 8), "293.15");
    // Without a kind the owner's factor is used as given.
    grid->SetRowUnits(1, utNone, 0, 1000, ft_Fixed, 0, 0);
    grid->SetCellValue(1, 1, 0.25);
    EXPECT_EQ(grid->Cells(1, 1), "250.000");
    EXPECT_FALSE(grid->RowHasUnits(1));
}

TEST_F(EntryGridTest, UnitsColumnClickRunsTheCallbackAndRefreshes)
{
    grid->SetRowUnits(2, utTemperature, 0, 1, ft_Fixed, 0, 0);
    grid->SetCellValue(1, 2, "25/17");
    grid->SetUnitsCallback(FieldGridBase::PickerUnitsCallback());
    QSignalSpy after(grid, &FieldGridBase::OnAfterRightClick);
    int units = -1;
    QTimer::singleShot(0, [&units] {
        QWidget* picker = QApplication::activeModalWidget();
        auto* list = picker ? picker->findChild<QListWidget*>("lbUnits") : nullptr;
        if (!list) {
            if (picker) picker->close();
            return;
        }
        units = list->count();
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Return);
    });
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualRect(grid->model()->index(1, 2)).center());
    ASSERT_EQ(units, 3);
    EXPECT_EQ(grid->Cells(1, 2), "77.0/62.6");
    EXPECT_EQ(grid->Cells(2, 2), "°F");
    EXPECT_EQ(grid->GetCellValue(1, 2).toString(), "25.0/17.0");
    EXPECT_EQ(after.count(), 1);
}

TEST(EntryGridTwoColumns, UnitNameReplacesTheTextAfterTheComma)
{
    TEntryGrid grid;
    grid.SetColCount(2);
    grid.SetLines({"Dimension; Value", "Length, m; %0.3f; ; ; 0; 500", "Height; %0.3f; ; ; 0; 500"});
    grid.SetRowUnits(1, utLengthPrim, 0, 1, ft_Fixed, 4, 0);
    EXPECT_EQ(grid.Cells(0, 1), "Length, ft");
    grid.SetRowUnits(2, utLengthPrim, 0, 1, ft_Fixed, 4, 0);
    EXPECT_EQ(grid.Cells(0, 2), "Height");
}

TEST(EntryGridMessages, EveryFailureNamesItsRow)
{
    FeedbackRecorder feedback;
    TEntryGrid grid;
    grid.SetLines({"Name; Value", "Width; %0.2f; m; ; ; ", "Door; enum; ; A; B", "Note; %S"});
    EXPECT_EQ(grid.GetRowFormat(1), "%S") << "a failed line becomes a text row";
    grid.SetRowUnits(3, utTemperature, 0, 1, ft_Fixed, 0, 0);
    grid.SetRowSigDigs(2, 4);
    grid.SetRowEnumStrings(3, {"x"});
    grid.SetRowPropertyEditor(9, {}, nullptr);
    grid.SetRowEnabled(9, false);
    grid.SetRowUnitsValue(3, 1);
    EXPECT_EQ(grid.GetRangeHi(9), 0);
    EXPECT_EQ(grid.GetRangeLo(9), 0);
    EXPECT_EQ(grid.GetRowUnitsValue(9), 0);
    EXPECT_EQ(grid.GetRowFormat(9), "%S");
    EXPECT_EQ(feedback.messages,
              QStringList({"Error initialising Width", "Error setting units, row 3",
                           "Error setting significant digits, row 2", "Error setting enum strings, row 3",
                           "Error setting property editor, row 9", "Error setting enabled row 9",
                           "Error setting units value, row 3", "Error getting range hi, row 9",
                           "Error getting range lo, row 9", "Error getting units value, row 9",
                           "Error getting format string, row 9"}));
}

} // namespace

namespace {

TEST_F(EntryGridTest, CellNumbersIgnoreACommaDecimalLocale)
{
    CommaLocale comma;
    if (!comma.active()) GTEST_SKIP() << "de_DE.UTF-8 not generated";
    grid->SetCellValue(1, 1, 12.5);
    EXPECT_EQ(grid->Cells(1, 1), "12.500");
    grid->SetCellValue(1, 2, "25.5/17.25");
    EXPECT_EQ(grid->Cells(1, 2), "25.5/17.2");
    grid->SetCells(1, 1, "3.75");
    EXPECT_DOUBLE_EQ(grid->GetCellValue(1, 1).toDouble(), 3.75);
}

TEST(EntryGridLifetime, ClosingAWindowWithAnOpenEditorCommitsNothingLate)
{
    auto win = std::make_unique<TestWindow>();
    auto* grid = win->add(new TEntryGrid);
    grid->SetLines({"Name; Value", "Width; %0.2f; m; ; 0; 100"});
    win->show();
    int notices = 0;
    QObject::connect(grid, &TxCustomGrid::OnDoSetData, [&] { ++notices; });
    grid->setFocus();
    grid->SetCurrentCell(1, 1);
    QTest::keyClicks(grid, "42");
    ASSERT_TRUE(grid->EditorMode());
    win.reset();
    EXPECT_EQ(notices, 0);
}

} // namespace
