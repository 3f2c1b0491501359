// The opening editor: the open-time caption, the usage presets, the live air
// changes, the door defaults, Cancel and typed values out of range.
#include "databases/TLeaksForm.h"

#include "controls/Feedback.h"
#include "controls/TxCustomEdit.h"
#include "core/CoreContext.h"
#include "core/TBox.h"
#include "core/psy/Psychro.h"
#include "databases/tests/DatabaseTestKit.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QTest>

namespace {

// Every test starts from a 6 by 6 by 3 box with one door against the Ambient zone; the warning
// beep observer counts beeps, and the destructor clears it so no later test calls into a destroyed
// fixture.
class LeaksFormTest : public DatabaseFormTest
{
protected:
    // The fields are declared with context before box, so context exists when box is built from
    // it.
    LeaksFormTest() : context(dir().toStdString()), box(context)
    {
        psy::SetState(box.RoomAir, 101.325, -20, 0.9, pmDbRh);
        box.SetDim("length", 6);
        box.SetDim("width", 6);
        box.SetDim("height", 3);
        box.SetZone("Ambient", "32/21");
        // Ownership of the door passes to the box, so the test keeps a raw pointer taken from the
        // last structure; it stays valid for as long as box lives.
        box.AddStructure(std::make_unique<TDoor>(box));
        door = static_cast<TDoor*>(box.Structures.back().get());
        kv::SetWarningBeepObserver([this] { ++beeps; });
    }
    ~LeaksFormTest() override { kv::SetWarningBeepObserver(nullptr); }

    // Looks up a form widget by object name; a name the form does not have gives a null pointer.
    template <typename T> T* child(const char* name) { return form->findChild<T*>(name); }
    TxCustomEdit* edit(const char* name) { return child<TxCustomEdit>(name); }
    QString caption() { return child<QGroupBox>("gbDoorway")->title(); }
    /// Types `text` over the edit's contents and leaves it.
    void type(const char* name, const char* text)
    {
        TxCustomEdit* e = edit(name);
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, text);
        // CommitEdit makes the edit write its value as leaving the field would, so the door
        // already holds the typed value when the next line checks it.
        TxCustomEdit::CommitEdit(e);
    }
    void open()
    {
        // The form reads the door when it is handed over, so any change a test makes to the door
        // must come before open().
        form->SetLeak(&box, door);
        form->show();
    }
    /// The air changes LeakMassFlow gives a copy of the door as it now is.
    double expectedAirChanges()
    {
        // The calculation runs on a copy so the door the form edits stays untouched; UpdateArea
        // comes first so the copy's area follows its current size before LeakMassFlow uses it.
        TDoor copy(box);
        copy.AssignStructure(*door);
        copy.UpdateArea();
        box.LeakMassFlow(copy);
        return copy.AirChanges;
    }

    CoreContext context;
    TBox box;
    TDoor* door = nullptr;
    int beeps = 0;
    // Declared last, the form is destroyed first, before the box and door it points to.
    std::unique_ptr<TLeaksForm> form = std::make_unique<TLeaksForm>();
};

TEST(OpenTimeCaption, MinutesAloneOrWithWholeHours)
{
    // Each caption is passages times seconds over 60 plus the standing minutes, e.g. 90×10/60+10 =
    // 25, and 5000×600/60+1440 = 51440 minutes, shown as 857 hrs 20 mins; hours appear only from
    // 60 minutes on.
    const struct
    {
        int passages, seconds, minutes;
        const char* caption;
    } cases[] = {
        {90, 10, 10, "Door open 25 mins/day"},      {180, 10, 20, "Door open 50 mins/day"},
        {0, 0, 59, "Door open 59 mins/day"},        {300, 20, 20, "Door open 2 hrs 0 mins/day"},
        {7, 10, 119, "Door open 2 hrs 0 mins/day"}, // 120.2 minutes: no "1 hrs 60 mins"
        {0, 0, 0, "Door open 0 mins/day"},          {5000, 600, 1440, "Door open 857 hrs 20 mins/day"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        EXPECT_EQ(kv::OpenTimeCaption(c.passages, c.seconds, c.minutes), c.caption);
    }
}

TEST_F(LeaksFormTest, ActivationShowsTheOpening)
{
    EXPECT_EQ(form->windowTitle(), "Leakage");
    open();
    EXPECT_TRUE(child<QRadioButton>("rbAutomatic")->isChecked());
    EXPECT_EQ(child<QComboBox>("cbUsage")->currentText(), "Normal");
    // The preset's 90 passages are shown with one decimal.
    EXPECT_EQ(edit("edPassFreq")->text(), "90.0");
    EXPECT_EQ(caption(), "Door open 25 mins/day");
    EXPECT_TRUE(child<QGroupBox>("gbDoorway")->isEnabled());
    EXPECT_FALSE(edit("edPassFreq")->isEnabled()) << "traffic is typed only for Specified";
    EXPECT_FALSE(edit("edAirChanges")->isEnabled()) << "air changes are typed only for Manual";
}

TEST_F(LeaksFormTest, TypedTrafficUpdatesTheCaptionAndUsageOverwritesIt)
{
    open();
    auto* usage = child<QComboBox>("cbUsage");
    // Index 3 is the only usage whose traffic edits are enabled; the presets keep them disabled,
    // as the activation test shows.
    usage->setCurrentIndex(3);
    EXPECT_TRUE(edit("edPassFreq")->isEnabled());
    type("edPassFreq", "300");
    type("edPassDuration", "20");
    type("edStandsOpen", "20");
    EXPECT_EQ(door->NPassages, 300);
    EXPECT_EQ(door->SecsPerPassage, 20);
    EXPECT_EQ(door->MinsStandsOpen, 20);
    EXPECT_EQ(caption(), "Door open 2 hrs 0 mins/day");

    const struct
    {
        int usage;
        int passages, seconds, minutes;
        const char* caption;
    } presets[] = {{0, 90, 10, 10, "Door open 25 mins/day"},
                   {1, 180, 10, 20, "Door open 50 mins/day"},
                   {2, 60, 10, 5, "Door open 15 mins/day"}};
    // Each preset is chosen after 300 passages were typed under index 3, so choosing it must
    // overwrite the typed count, disable the edit again and refresh the caption; e.g. preset 2
    // gives 60×10/60+5 = 15 minutes.
    for (const auto& p : presets) {
        SCOPED_TRACE(p.usage);
        usage->setCurrentIndex(3);
        type("edPassFreq", "300");
        usage->setCurrentIndex(p.usage);
        EXPECT_EQ(door->Usage, p.usage);
        EXPECT_EQ(door->NPassages, p.passages);
        EXPECT_EQ(door->SecsPerPassage, p.seconds);
        EXPECT_EQ(door->MinsStandsOpen, p.minutes);
        EXPECT_EQ(edit("edPassFreq")->text(), QString::number(p.passages) + ".0");
        EXPECT_EQ(caption(), p.caption);
        EXPECT_FALSE(edit("edPassFreq")->isEnabled());
    }
}

TEST_F(LeaksFormTest, AirChangesFollowEveryChangeAsLeakMassFlowGivesThem)
{
    open();
    const double normal = expectedAirChanges();
    EXPECT_GT(normal, 0);
    // The form's value must equal what LeakMassFlow gives an identical copy, so the form and the
    // calculation never drift apart.
    EXPECT_DOUBLE_EQ(door->AirChanges, normal);
    // Below 10 shown to the thousandth: a door's air changes are often a fraction of one.
    EXPECT_EQ(edit("edAirChanges")->text(), QString::number(normal, 'f', 3));

    child<QCheckBox>("cbStripCurtain")->click();
    EXPECT_TRUE(door->StripCurtain);
    EXPECT_DOUBLE_EQ(door->AirChanges, expectedAirChanges());
    // With the curtain on, the air changes are 0.175 of the value without it.
    EXPECT_NEAR(door->AirChanges, 0.175 * normal, 1e-12) << "a strip curtain stops 82.5 %";

    child<QComboBox>("cbUsage")->setCurrentIndex(1);
    EXPECT_DOUBLE_EQ(door->AirChanges, expectedAirChanges());
    child<QComboBox>("cbUsage")->setCurrentIndex(3);
    type("edPassFreq", "1000");
    EXPECT_DOUBLE_EQ(door->AirChanges, expectedAirChanges());
    EXPECT_EQ(edit("edAirChanges")->text(), QString::number(door->AirChanges, 'f', 3));

    // Manual: the typed air changes stand as they are.
    child<QRadioButton>("rbManual")->click();
    // LeakType 1 is Manual; the Automatic choice gives 0, and it disables the doorway group
    // because the typed figure replaces the calculation.
    EXPECT_EQ(door->LeakType, 1);
    EXPECT_FALSE(child<QGroupBox>("gbDoorway")->isEnabled());
    ASSERT_TRUE(edit("edAirChanges")->isEnabled());
    type("edAirChanges", "2.5");
    EXPECT_DOUBLE_EQ(door->AirChanges, 2.5);
    EXPECT_EQ(edit("edAirChanges")->text(), "2.500");
}

TEST_F(LeaksFormTest, AFailedCalculationShowsItsTextAndADash)
{
    // A zero height leaves the room with no volume, so the calculation fails.
    box.SetDimValue("height", 0); // no room volume
    open();
    EXPECT_EQ(edit("edAirChanges")->text(), "-");
    EXPECT_TRUE(form->StatusText().contains("the room volume is zero")) << form->StatusText().toStdString();
    // Restoring the height alone recalculates nothing; the next control change does, and a
    // successful result clears the status line.
    box.SetDimValue("height", 3);
    child<QCheckBox>("cbStripCurtain")->click();
    EXPECT_NE(edit("edAirChanges")->text(), "-");
    EXPECT_EQ(form->StatusText(), "");
}

TEST_F(LeaksFormTest, AnOutdatedOpeningSizeIsEvaluatedOnActivation)
{
    door->SDHeight = "height-0.5"; // as a copied box leaves it: the formula without its value
    open();
    // Activation evaluates the stored formula against the room height: 3 − 0.5 = 2.5.
    EXPECT_DOUBLE_EQ(door->Height, 2.5);
    EXPECT_DOUBLE_EQ(door->AirChanges, expectedAirChanges());
}

TEST_F(LeaksFormTest, CancelPutsBackTheStartingValuesAndAcceptKeepsTheNewOnes)
{
    // The loop runs Cancel first and then Accept on the same door, so the Accept pass starts from
    // whatever Cancel put back.
    door->AirChanges = 7; // not yet the door's automatic value
    for (const bool accept : {false, true}) {
        SCOPED_TRACE(accept);
        open();
        child<QCheckBox>("cbStripCurtain")->click();
        child<QComboBox>("cbUsage")->setCurrentIndex(3);
        type("edStandsOpen", "100");
        child<QRadioButton>("rbManual")->click();
        type("edAirChanges", "4");
        if (accept) {
            form->findChild<QAction*>("AcceptBtn")->trigger();
            EXPECT_EQ(form->result(), QDialog::Accepted);
            EXPECT_EQ(door->LeakType, 1);
            EXPECT_TRUE(door->StripCurtain);
            EXPECT_EQ(door->Usage, 3);
            EXPECT_EQ(door->MinsStandsOpen, 100);
            EXPECT_DOUBLE_EQ(door->AirChanges, 4);
        } else {
            form->findChild<QAction*>("CancelBtn")->trigger();
            EXPECT_EQ(form->result(), QDialog::Rejected);
            EXPECT_EQ(door->LeakType, 0);
            EXPECT_FALSE(door->StripCurtain);
            EXPECT_EQ(door->Usage, 0);
            EXPECT_EQ(door->NPassages, 90);
            EXPECT_EQ(door->MinsStandsOpen, 10);
            EXPECT_DOUBLE_EQ(door->AirChanges, 7);
        }
    }
}

TEST_F(LeaksFormTest, AcceptTakesTheValueStillBeingTyped)
{
    open();
    child<QComboBox>("cbUsage")->setCurrentIndex(3);
    TxCustomEdit* e = edit("edPassDuration");
    e->setFocus();
    e->selectAll();
    QTest::keyClicks(e, "25");
    // Focus is still in the edit and nothing committed it, so AcceptBtnClick itself must take the
    // typed 25.
    form->AcceptBtnClick();
    EXPECT_EQ(door->SecsPerPassage, 25);
}

TEST_F(LeaksFormTest, TypedValuesOutOfRangeAreHeldAtTheirLimits)
{
    open();
    child<QComboBox>("cbUsage")->setCurrentIndex(3);
    const struct
    {
        const char* edit;
        const char* text;
        int value;
    } cases[] = {
        {"edPassFreq", "9000", 5000}, {"edPassDuration", "700", 600}, {"edStandsOpen", "2000", 1440}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edit);
        const int before = beeps;
        type(c.edit, c.text);
        EXPECT_EQ(beeps, before + 1);
        EXPECT_EQ(edit(c.edit)->text(), QString::number(c.value) + ".0");
    }
    EXPECT_EQ(door->NPassages, 5000);
    EXPECT_EQ(door->SecsPerPassage, 600);
    EXPECT_EQ(door->MinsStandsOpen, 1440);
    // At these limits the open time is 5000×600/60 + 1440 = 51440 minutes, over a day, so the door
    // is reported as always open.
    EXPECT_EQ(form->StatusText(), "The door stands open longer than a day: taken as always open");

    child<QRadioButton>("rbManual")->click();
    // Typed manual air changes are held between 0 and 5000.
    type("edAirChanges", "6000");
    EXPECT_DOUBLE_EQ(door->AirChanges, 5000);
    type("edAirChanges", "-3");
    EXPECT_DOUBLE_EQ(door->AirChanges, 0) << "a minus sign is refused or held at 0";
}

TEST_F(LeaksFormTest, ResetWithoutStoredDefaultsSelectsNeitherLeakType)
{
    door->Usage = 3;
    door->NPassages = 300;
    door->StripCurtain = true;
    open();
    // With no stored defaults the form falls back to LeakType 2, which checks neither radio button
    // and disables both the doorway group and the air changes edit.
    form->ResetBtnClick();
    EXPECT_FALSE(child<QRadioButton>("rbAutomatic")->isChecked());
    EXPECT_FALSE(child<QRadioButton>("rbManual")->isChecked());
    EXPECT_EQ(door->LeakType, 2);
    EXPECT_FALSE(child<QGroupBox>("gbDoorway")->isEnabled());
    EXPECT_FALSE(edit("edAirChanges")->isEnabled());
    EXPECT_FALSE(door->StripCurtain);
    EXPECT_EQ(door->Usage, 0);
    EXPECT_EQ(door->NPassages, 90) << "the counts default to the Normal preset just shown";
    EXPECT_DOUBLE_EQ(door->AirChanges, 0);
    EXPECT_EQ(caption(), "Door open 25 mins/day");
}

TEST_F(LeaksFormTest, DefaultStoresTheControlsAndResetBringsThemBack)
{
    open();
    child<QComboBox>("cbUsage")->setCurrentIndex(3);
    type("edPassFreq", "120");
    type("edPassDuration", "15");
    type("edStandsOpen", "30");
    child<QCheckBox>("cbStripCurtain")->click();
    // DefaultBtnClick writes each control into the DoorDefaults section; the fallback values
    // passed to the reads make any key that was not written fail its check.
    form->DefaultBtnClick();
    TRegistry& store = kv::AppRegistry();
    EXPECT_EQ(store.ReadInteger("DoorDefaults", "LeakType", -1), 0);
    EXPECT_EQ(store.ReadInteger("DoorDefaults", "Usage", -1), 3);
    EXPECT_EQ(store.ReadInteger("DoorDefaults", "PassFreq", -1), 120);
    EXPECT_EQ(store.ReadInteger("DoorDefaults", "PassDuration", -1), 15);
    EXPECT_EQ(store.ReadInteger("DoorDefaults", "StandsOpen", -1), 30);
    EXPECT_TRUE(store.ReadBool("DoorDefaults", "StripCurtain", false));
    EXPECT_DOUBLE_EQ(store.ReadFloat("DoorDefaults", "AirChanges", -1), door->AirChanges);

    child<QComboBox>("cbUsage")->setCurrentIndex(1);
    child<QCheckBox>("cbStripCurtain")->click();
    child<QRadioButton>("rbManual")->click();
    // Reset reads the stored controls back over the changed ones, and the caption becomes
    // 120×15/60 + 30 = 60 minutes, shown as 1 hrs 0 mins.
    form->ResetBtnClick();
    EXPECT_EQ(door->LeakType, 0);
    EXPECT_TRUE(child<QRadioButton>("rbAutomatic")->isChecked());
    EXPECT_EQ(door->Usage, 3);
    EXPECT_EQ(door->NPassages, 120);
    EXPECT_EQ(door->SecsPerPassage, 15);
    EXPECT_EQ(door->MinsStandsOpen, 30);
    EXPECT_TRUE(door->StripCurtain);
    EXPECT_EQ(caption(), "Door open 1 hrs 0 mins/day");
    EXPECT_DOUBLE_EQ(door->AirChanges, expectedAirChanges());
}

TEST_F(LeaksFormTest, StoredDefaultsOutOfRangeAreHeldAtTheirLimitsAndSaidSo)
{
    TRegistry& store = kv::AppRegistry();
    // LeakType 7 is out of range and is held at 2, PassFreq 99999 at 5000, and the unreadable
    // AirChanges at 0; Usage 3 is valid and is not mentioned in the status line.
    store.WriteInteger("DoorDefaults", "LeakType", 7);
    store.WriteInteger("DoorDefaults", "Usage", 3);
    store.WriteInteger("DoorDefaults", "PassFreq", 99999);
    store.WriteString("DoorDefaults", "AirChanges", "abc");
    open();
    form->ResetBtnClick();
    EXPECT_EQ(door->LeakType, 2);
    EXPECT_EQ(door->NPassages, 5000);
    EXPECT_DOUBLE_EQ(door->AirChanges, 0);
    EXPECT_EQ(form->StatusText(),
              "Door defaults changed: AirChanges \"abc\" -> 0; PassFreq 99999 -> 5000; LeakType 7 -> 2");
}

} // namespace

namespace {

TEST_F(LeaksFormTest, EnterAndArrowsMoveTheFocusExceptInTheUsageList)
{
    open();
    form->activateWindow();
    // Key navigation moves the application focus only in the active window, so the test waits
    // until the form is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    auto* usage = child<QComboBox>("cbUsage");
    usage->setCurrentIndex(3);
    auto* curtain = child<QCheckBox>("cbStripCurtain");
    curtain->setFocus();
    // Down on the curtain check box moves the focus on to the usage list.
    QTest::keyClick(curtain, Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), usage);
    // Inside the list, Up picks the previous entry, from 3 to 2, and the focus stays put.
    QTest::keyClick(usage, Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), usage) << "Up and Down choose in the list";
    EXPECT_EQ(usage->currentIndex(), 2);
    usage->setCurrentIndex(3);
    QTest::keyClick(usage, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), edit("edPassFreq"));
    QTest::keyClicks(edit("edPassFreq"), "5");
    // Return moves the focus on; leaving the edit writes the typed 5 to the door.
    QTest::keyClick(edit("edPassFreq"), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), edit("edPassDuration"));
    EXPECT_EQ(door->NPassages, 5) << "the moved focus selected the text; leaving wrote the typed value";
    QTest::keyClick(edit("edPassDuration"), Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), edit("edPassFreq"));
}

} // namespace

namespace {

TEST_F(LeaksFormTest, AnUnknownZoneIsSaidInTheStatusLineNotInAMessageBox)
{
    door->OutsideAir = "Corridor";
    open();
    // The unknown zone is reported in the status line, and the report remains after the
    // recalculation a control change causes.
    EXPECT_EQ(form->StatusText(), "Corridor air state not found, set to 32/21");
    child<QCheckBox>("cbStripCurtain")->click();
    EXPECT_EQ(form->StatusText(), "Corridor air state not found, set to 32/21");
    // The context recorder holds no message, so nothing went to a message box.
    EXPECT_TRUE(context.recorder().messages.empty());
    door->OutsideAir = "Ambient";
    EXPECT_DOUBLE_EQ(door->AirChanges, expectedAirChanges()) << "the air of 32/21, as the zone Ambient has";
}

} // namespace
