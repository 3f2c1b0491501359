// The generic tool window: Align fits columns and window to the grid, Clip
// screen takes the window in front.
#include "tools/TAirStateBox.h"
#include "tools/TPsyPoint.h"
#include "tools/TTechGrid.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QImage>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

class TechFormTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        box.Bind(&point, true, true, true);
        box.resize(180, 150);
        box.show();
        box.activateWindow();
        (void)QTest::qWaitForWindowActive(&box);
    }
    /// The widest text of column `col`, pixels.
    int widest(int col) const
    {
        const QFontMetrics fm(box.Grid()->font());
        int w = 0;
        for (int r = 0; r < box.Grid()->RowCount(); ++r)
            w = std::max(w, fm.horizontalAdvance(box.Grid()->Cells(col, r)));
        return w;
    }

    TPsyPoint point;
    TAirStateBox box;
};

TEST_F(TechFormTest, AlignFitsTheColumnsToTheirTextsAndTheWindowToTheGrid)
{
    point.ItemName = "Ante-room air beside the blast freezer";
    box.ShowState();
    box.Action("ActionAlign")->trigger();
    QApplication::processEvents();
    TTechGrid* grid = box.Grid();
    struct Rule
    {
        int margin, least;
    };
    const Rule rules[] = {{10, 90}, {25, 60}, {15, 0}}; // text plus margin, never under 50 + margin
    for (int c = 0; c < 3; ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(grid->ColWidths(c), std::max(std::max(widest(c), 50) + rules[c].margin, rules[c].least));
    }
    EXPECT_GT(grid->ColWidths(1), 200) << "the long name decides the value column";
    EXPECT_LE(box.height(), 400);
    EXPECT_EQ(grid->verticalScrollBar()->maximum(), 0) << "every row in sight";
    EXPECT_EQ(grid->horizontalScrollBar()->maximum(), 0) << "every column in sight";
}

TEST_F(TechFormTest, AlignStopsAt400PixelsAndLeavesRoomForTheScrollBar)
{
    for (int r = 0; r < box.Grid()->RowCount(); ++r)
        box.Grid()->SetRowHeights(r, 40);
    box.AlignGrid();
    QApplication::processEvents();
    EXPECT_EQ(box.height(), 400);
    EXPECT_GT(box.Grid()->verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(box.Grid()->horizontalScrollBar()->maximum(), 0) << "the scroll bar covers no column";
}

TEST_F(TechFormTest, ClipScreenTakesTheWindowInFront)
{
    const QString file = box.ClipScreen();
    ASSERT_FALSE(file.isEmpty());
    EXPECT_TRUE(file.endsWith("/kv_tools_tests.jpg"));
    EXPECT_EQ(QImage(file).size(), box.frameGeometry().size());
    EXPECT_EQ(QApplication::clipboard()->image().size(), box.frameGeometry().size());

    QDialog front;
    front.resize(321, 123);
    front.show();
    front.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&front));
    box.ClipScreen();
    EXPECT_EQ(QApplication::clipboard()->image().size(), front.frameGeometry().size());
    QFile::remove(file);
}

} // namespace
