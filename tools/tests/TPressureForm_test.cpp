// The barometer: pressure and altitude through the standard atmosphere, the
// edits' bounds, the place search and the remembered settings.
#include "controls/TxCustomEdit.h"
#include "core/psy/Psychro.h"
#include "services/TRegistry.h"
#include "tools/TPressureForm.h"

#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class PressureFormTest : public ::testing::Test
{
protected:
    PressureFormTest() { kv::OpenRegistries(tmp.path(), "Kelvista"); }

    TxCustomEdit* edit(const char* name) { return form->findChild<TxCustomEdit*>(name); }
    /// Types `text` over the edit's contents and leaves it.
    void type(const char* name, const char* text)
    {
        TxCustomEdit* e = edit(name);
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, text);
        TxCustomEdit::CommitEdit(e);
    }

    QTemporaryDir tmp;
    std::unique_ptr<TPressureForm> form = std::make_unique<TPressureForm>();
};

TEST_F(PressureFormTest, StandardPressureIsSeaLevel)
{
    form->SetPressure(101.325);
    EXPECT_EQ(edit("edPressure")->text(), "101.325");
    EXPECT_EQ(edit("edAltitude")->text(), "0.0");
    EXPECT_NEAR(form->Altitude(), 0, 1e-6);
}

TEST_F(PressureFormTest, TypedAltitudeGivesTheLibrarysPressure)
{
    form->show();
    type("edAltitude", "1500");
    EXPECT_DOUBLE_EQ(form->Pressure(), psy::AtmPressure(1500));
    EXPECT_EQ(edit("edPressure")->text(), QString::number(psy::AtmPressure(1500), 'f', 3));
    EXPECT_EQ(form->StatusText(), "Altitude modified by user");

    type("edPressure", "90");
    EXPECT_DOUBLE_EQ(form->Altitude(), psy::Altitude(90.0));
    EXPECT_EQ(form->StatusText(), "Pressure modified by user");
}

TEST_F(PressureFormTest, AltitudeBoundsAreThoseOfThePressureBounds)
{
    EXPECT_DOUBLE_EQ(edit("edAltitude")->RangeLo(), psy::Altitude(120.0));
    EXPECT_DOUBLE_EQ(edit("edAltitude")->RangeHi(), psy::Altitude(70.0));
    EXPECT_NEAR(edit("edAltitude")->RangeLo(), -1450, 1);
    EXPECT_NEAR(edit("edAltitude")->RangeHi(), 3012, 1);
}

TEST_F(PressureFormTest, OutOfRangeTypingIsClampedAndBothEditsAgree)
{
    form->show();
    const struct
    {
        const char* edit;
        const char* text;
        double pressure;
    } cases[] = {{"edPressure", "150", 120},
                 {"edPressure", "50", 70},
                 {"edAltitude", "9000", 70},
                 {"edAltitude", "-3000", 120}};
    for (const auto& c : cases) {
        type(c.edit, c.text);
        // A clamped altitude is the bound as shown (0.1 m), within a few Pa of the pressure bound.
        EXPECT_NEAR(form->Pressure(), c.pressure, 1e-3) << c.edit << " " << c.text;
        EXPECT_NEAR(psy::AtmPressure(form->Altitude()), c.pressure, 1e-3) << c.edit << " " << c.text;
        EXPECT_EQ(edit("edPressure")->text(), QString::number(c.pressure, 'f', 3)) << c.edit << " " << c.text;
    }
}

TEST_F(PressureFormTest, ChosenPlaceSetsTheAltitudeAndTheStatus)
{
    EXPECT_FALSE(form->findChild<QWidget*>("btnSearch")->isEnabled());
    QString preset;
    form->SetLocationChooser([&](QString& text, kv::TWorldLocation& place) {
        preset = text;
        text = "Davos, Switzerland";
        place.Name = "Davos";
        place.Altitude = 1594;
        place.CoolingDryBulb = 24.4f;
        place.CoolingWetBulb = 16.0f;
        return true;
    });
    EXPECT_TRUE(form->findChild<QWidget*>("btnSearch")->isEnabled());
    form->show();
    EXPECT_FALSE(form->PlaceChosen());
    form->SearchBtnClick();
    EXPECT_TRUE(form->PlaceChosen());
    EXPECT_EQ(form->Place().Name, "Davos");
    EXPECT_DOUBLE_EQ(form->Pressure(), psy::AtmPressure(1594));
    EXPECT_EQ(form->StatusText(), "Davos: 24.4/16.0 \u00b0C");
    EXPECT_EQ(form->LastLocation(), "Davos, Switzerland");

    form->SearchBtnClick();
    EXPECT_EQ(preset, "Davos, Switzerland"); // the selector starts at the last place
    form->SetLocationChooser([](QString&, kv::TWorldLocation&) { return false; });
    form->SearchBtnClick();
    EXPECT_FALSE(form->PlaceChosen()); // cancelled: no place
}

TEST_F(PressureFormTest, UnitsValuesAndLastPlaceComeBack)
{
    form->show();
    edit("edPressure")->SetUnitsValue(1);
    edit("edAltitude")->SetUnitsValue(1);
    form->SetPressure(95);
    form->AcceptBtnClick();
    EXPECT_EQ(form->result(), 1);
    form = std::make_unique<TPressureForm>();
    EXPECT_EQ(edit("edPressure")->UnitsValue(), 1);
    EXPECT_EQ(edit("edAltitude")->UnitsValue(), 1);
    EXPECT_DOUBLE_EQ(form->Pressure(), 95);
}

TEST_F(PressureFormTest, RememberedValuesOutOfRangeAreBroughtInAndSaid)
{
    kv::SharedRegistry().WriteString("Barometer", "Pressure", "300");
    kv::SharedRegistry().WriteString("Barometer", "Altitude units", "77");
    form = std::make_unique<TPressureForm>();
    EXPECT_DOUBLE_EQ(form->Pressure(), 120);
    EXPECT_EQ(edit("edAltitude")->UnitsValue(), 1); // the last unit there is
    form->show();
    EXPECT_TRUE(form->StatusText().startsWith("Remembered values changed: "))
        << form->StatusText().toStdString();
    EXPECT_TRUE(form->StatusText().contains("Pressure 300.000 -> 120.000"));
    EXPECT_TRUE(form->StatusText().contains("Altitude units 77 -> 1"));
}

} // namespace
