// The launcher of the air state window: its published properties, the
// window's events passed on, the layout kept as the user changes it, and the
// note of remembered values that had to be brought into range.
#include "services/TRegistry.h"
#include "tools/TAirStateBox.h"
#include "tools/TAirStateDlg.h"
#include "tools/TTechGrid.h"

#include <QApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <gtest/gtest.h>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

/// A launcher whose window is open (not modal); the window is closed and freed at the end.
class OpenLauncher : public ::testing::Test
{
protected:
    void open()
    {
        dlg.Execute(nullptr, 40, 40);
        box = dlg.Box();
        ASSERT_NE(box, nullptr);
        QApplication::processEvents();
    }
    void TearDown() override
    {
        if (dlg.Box()) dlg.Box()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        kv::AppRegistry().EraseSection("AirStateDlg");
    }

    TAirStateDlg dlg;
    TAirStateBox* box = nullptr;
};

TEST_F(OpenLauncher, PublishedPropertiesReachTheState)
{
    EXPECT_EQ(dlg.property("Caption").toString(), "Moist Air State");
    EXPECT_EQ(dlg.property("ItemName").toString(), "Moist Air");
    EXPECT_EQ(dlg.property("Temperature").toString(), "25/17");
    EXPECT_EQ(dlg.property("FormLeft").toInt(), kv::kUnsetFormPos);
    EXPECT_TRUE(dlg.property("Dummy").toBool());
    EXPECT_TRUE(dlg.setProperty("Pressure", 90.0));
    EXPECT_TRUE(dlg.setProperty("Temperature", "30/20"));
    EXPECT_TRUE(dlg.setProperty("ItemName", "Ambient"));
    EXPECT_DOUBLE_EQ(dlg.Pressure(), 90);
    EXPECT_EQ(dlg.GetTemperature(), "30.0/20.0");
    EXPECT_EQ(dlg.ItemName(), "Ambient");

    kv::AppRegistry().WriteInteger("AirStateDlg", "FormWidth", 333);
    EXPECT_TRUE(dlg.setProperty("Dummy", true)) << "setting it reads the remembered placement";
    EXPECT_EQ(dlg.FormWidth, 333);
}

TEST_F(OpenLauncher, TheWindowsEventsArePassedOnAndItsLayoutKept)
{
    open();
    QSignalSpy resized(&dlg, &TAirConDlg::OnResize);
    QSignalSpy widened(&dlg, &TAirConDlg::OnColWidthsChanged);
    QSignalSpy units(&dlg, &TAirConDlg::OnAfterRightClick);

    box->resize(420, 380);
    QApplication::processEvents();
    EXPECT_GE(resized.count(), 1);
    EXPECT_EQ(dlg.FormWidth, 420);
    EXPECT_EQ(dlg.FormHeight, 380);

    box->Grid()->SetColWidths(1, 111);
    EXPECT_GE(widened.count(), 1);
    EXPECT_EQ(dlg.ColWidths[1], 111);

    // A click in the units column of the dry bulb row; the picker's answer is °F.
    TTechGrid* grid = box->Grid();
    grid->SetUnitsCallback([](FieldGridBase* g, int row, const QPoint&) {
        static_cast<TEntryGrid*>(g)->SetRowUnitsValue(row, 1);
    });
    const QModelIndex cell = grid->model()->index(3 - grid->FixedRows(), 2 - grid->FixedCols());
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
    ASSERT_EQ(units.count(), 1);
    EXPECT_EQ(units.at(0).at(0).value<TAirConBox*>(), box);
    EXPECT_EQ(units.at(0).at(1).toInt(), 3);
    EXPECT_EQ(grid->Cells(2, 3), "°F");
    EXPECT_EQ(dlg.RowUnits[3], 1) << "kept at once, not only when the window closes";
}

TEST_F(OpenLauncher, RememberedValuesBroughtIntoRangeAreNotedInTheNextWindow)
{
    kv::AppRegistry().WriteInteger("AirStateDlg", "FormLeft", -5);
    kv::AppRegistry().WriteInteger("AirStateDlg", "Row2", 5);
    dlg.SetDummy(true);
    EXPECT_EQ(dlg.PendingReadWarnings(), "FormLeft: -5 read, 0 used\nRow2: 5 read, 0 used");
    open();
    EXPECT_EQ(box->Note(), "Remembered layout changed: FormLeft: -5 read, 0 used; Row2: 5 read, 0 used");
    EXPECT_EQ(box->StatusBar()->toolTip(),
              "Remembered layout changed:\nFormLeft: -5 read, 0 used\nRow2: 5 read, 0 used");
    EXPECT_EQ(box->SimpleText(), kv::kAirReady) << "the note leaves the flag of a sound state alone";
    EXPECT_FALSE(box->findChild<QLabel*>("SimpleText")->isVisible()) << "the note is not drawn over it";
    EXPECT_TRUE(dlg.PendingReadWarnings().isEmpty()) << "shown once";

    box->SetSimpleText(kv::kAirReady); // as every activation does
    EXPECT_FALSE(box->Note().isEmpty());
    box->SetSimpleText("Invalid air state"); // news of the user's next edit
    EXPECT_TRUE(box->Note().isEmpty());
    EXPECT_TRUE(box->StatusBar()->toolTip().isEmpty());
    EXPECT_TRUE(box->findChild<QLabel*>("SimpleText")->isVisible());
}

} // namespace
