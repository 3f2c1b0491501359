// The barometer from the Room page: the room pressure and the project's place.
#include "app/TMainForm.h"
#include "app/TRoomPage.h"
#include "controls/TFmtEdit.h"
#include "core/TKelvista.h"
#include "core/psy/Psychro.h"
#include "tools/TPressureForm.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include <functional>

namespace {

/// Runs `work` on the next modal barometer, types `altitude` and accepts.
void answerBarometer(const char* altitude, std::function<void(TPressureForm*)> work = {})
{
    QTimer::singleShot(0, [=] {
        auto* form = qobject_cast<TPressureForm*>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        if (work) work(form);
        auto* edit = form->findChild<TFmtEdit*>("edAltitude");
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, altitude);
        form->AcceptBtnClick();
    });
}

class MainFormBarometer : public ::testing::Test
{
protected:
    MainFormBarometer()
    {
        button = form.RoomPage()->findChild<QToolButton*>("btnBarometer");
        form.SetSaved(true);
    }
    TMainForm form;
    QToolButton* button = nullptr;
};

TEST_F(MainFormBarometer, AcceptedWithoutAPlaceLeavesTheLocationUndefined)
{
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isEnabled());
    form.Project().Place = "Somewhere";
    bool searchEnabled = false;
    answerBarometer("1000", [&](TPressureForm* f) {
        searchEnabled = f->findChild<QWidget*>("btnSearch")->isEnabled(); // the location selector is there
    });
    button->click();
    EXPECT_DOUBLE_EQ(form.Project().Box->RoomAir.Pressure, psy::AtmPressure(1000));
    EXPECT_EQ(form.RoomPage()->findChild<TFmtEdit*>("edRoomPa")->text(),
              QString::number(psy::AtmPressure(1000), 'f', 3));
    EXPECT_TRUE(searchEnabled);
    EXPECT_EQ(form.Project().Place, "Undefined");
    EXPECT_EQ(form.LastPlace(), "Undefined");
    EXPECT_FALSE(form.Saved());
}

TEST_F(MainFormBarometer, ChosenPlaceIsKeptWithATypedAltitude)
{
    answerBarometer("500", [](TPressureForm* f) {
        f->SetLocationChooser([](QString& text, kv::TWorldLocation& place) {
            text = "Davos, Switzerland";
            place.Name = "Davos";
            place.Altitude = 1594;
            return true;
        });
        f->SearchBtnClick();
    });
    button->click();
    EXPECT_EQ(form.Project().Place, "Davos"); // the place's name, not the location text
    EXPECT_EQ(form.LastPlace(), "Davos");
    EXPECT_DOUBLE_EQ(form.Project().Box->RoomAir.Pressure, psy::AtmPressure(500));
}

TEST_F(MainFormBarometer, CancelChangesNothing)
{
    const double before = form.Project().Box->RoomAir.Pressure;
    QTimer::singleShot(0, [] {
        auto* f = qobject_cast<TPressureForm*>(QApplication::activeModalWidget());
        ASSERT_NE(f, nullptr);
        f->done(2);
    });
    button->click();
    EXPECT_DOUBLE_EQ(form.Project().Box->RoomAir.Pressure, before);
    EXPECT_TRUE(form.Saved());
}

} // namespace
