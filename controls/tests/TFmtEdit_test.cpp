// Typing into the formatted edit: filtering, range, formats, units, pairs.
#include "controls/TFmtEdit.h"
#include "controls/TFmtEditLabel.h"
#include "controls/TUnitsForm.h"
#include "controls/UnitSets.h"
#include "controls/tests/ControlsTestKit.h"
#include "testsupport/CommaLocale.h"

#include <QListWidget>
#include <QSignalSpy>
#include <QTimer>
#include <cmath>
#include <gtest/gtest.h>

using kv::test::CommaLocale;

namespace {

class FmtEditTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        edit = win.add(new TFmtEdit);
        edit->setObjectName(QStringLiteral("edTest"));
        win.show();
    }
    /// Focus the edit, select everything, type `keys`.
    void type(const QString& keys)
    {
        TestWindow::focus(edit);
        edit->selectAll();
        QTest::keyClicks(edit, keys);
    }
    TestWindow win;
    FeedbackRecorder feedback;
    TFmtEdit* edit = nullptr;
};

TEST_F(FmtEditTest, NewEditShowsZeroWithFixedFormat)
{
    EXPECT_EQ(edit->text(), "0.0");
    EXPECT_EQ(edit->FormatStr(), "%0.1f");
    EXPECT_EQ(edit->FormatType(), ft_Fixed);
    EXPECT_EQ(edit->SigDigs(), 5);
    EXPECT_EQ(edit->UnitsType(), utNone);
}

struct RangeCase
{
    const char* typed;
    double lo, hi;
    const char* format;
    const char* shown;
    bool beeps;
};

TEST_F(FmtEditTest, RangeToleranceAndClampingOnLeaving)
{
    const RangeCase cases[] = {
        {"69.8", 70, 120, "%0.3f", "69.800", false}, // within half a percent of 70
        {"60", 70, 120, "%0.3f", "70.000", true},
        {"120.5", 70, 120, "%0.3f", "120.500", false},
        {"121", 70, 120, "%0.3f", "120.000", true},
        {"24.1", 0, 24, "%0.1f", "24.1", false},
        {"30", 0, 24, "%0.1f", "24.0", true},
        {"-1", 0, 24, "%0.1f", "0.0", true},    // no tolerance at a zero bound
        {"500", 5, 5, "%0.1f", "500.0", false}, // equal bounds: no range
    };
    for (const RangeCase& c : cases) {
        SCOPED_TRACE(c.typed);
        edit->SetFormatStr(c.format);
        edit->SetRangeLo(c.lo);
        edit->SetRangeHi(c.hi);
        feedback.beeps = 0;
        type(c.typed);
        win.leave();
        EXPECT_EQ(edit->text(), c.shown);
        EXPECT_EQ(feedback.beeps, c.beeps ? 1 : 0);
        EXPECT_EQ(edit->hasFocus(), c.beeps) << "a failed check keeps the focus";
        if (c.beeps) {
            // Leaving again checks again and now passes.
            win.leave();
            EXPECT_FALSE(edit->hasFocus());
            EXPECT_EQ(feedback.beeps, 1);
        }
    }
}

TEST_F(FmtEditTest, EnterValidatesWithoutOnExit)
{
    edit->SetFormatStr("%0.3f");
    edit->SetRangeLo(70);
    edit->SetRangeHi(120);
    QSignalSpy exits(edit, &TxCustomEdit::OnExit);
    type("60");
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(edit->text(), "70.000");
    EXPECT_EQ(feedback.beeps, 1);
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(exits.count(), 0);
}

TEST_F(FmtEditTest, OnExitFollowsValidationAndReadsTheNewValue)
{
    edit->SetFormatStr("%0.2f");
    double seen = -1;
    QObject::connect(edit, &TxCustomEdit::OnExit, [&](TxCustomEdit* e) { seen = e->Value().toDouble(); });
    type("1 2.5.0");
    win.leave();
    EXPECT_EQ(edit->text(), "12.50");
    EXPECT_DOUBLE_EQ(seen, 12.5);
}

TEST_F(FmtEditTest, CommitEditTakesOverATypedValue)
{
    QSignalSpy exits(edit, &TxCustomEdit::OnExit);
    type("7.26");
    TxCustomEdit::CommitEdit(edit);
    EXPECT_EQ(edit->text(), "7.3");
    EXPECT_EQ(exits.count(), 1);
    EXPECT_FALSE(edit->isModified());
}

struct FormatCase
{
    TFormatType type;
    const char* format;
    double value;
    const char* shown;
};

TEST_F(FmtEditTest, FormatTypesRenderValues)
{
    const FormatCase cases[] = {
        {ft_Auto, "%0.1f", 12.5, "12.500"},
        {ft_Auto, "%0.1f", 123.4, "123.40"},
        {ft_Auto, "%0.1f", 123456, "123456"},
        {ft_Auto, "%0.1f", 0.05, "0.0500"},
        {ft_Auto, "%0.1f", 5.2, "5.200"},
        {ft_Auto, "%0.1f", -5.2, "-5.200"},
        {ft_AutoOverride, "%0.1f", 5.25, "5.250"},
        {ft_AutoOverride, "%0.1f", 12.34, "12.3"},
        {ft_AutoOverride, "%0.1f", -50, "-50.00"},
        {ft_Fixed, "%0.3f", 2.5, "2.500"},
        {ft_Manual, "%0.2f", 1.005, "1.00"}, // the binary value of 1.005 is below the half
        {ft_Fixed, "%d", 2.5, "2"},          // integer kind: halves to even
        {ft_Fixed, "%d", 3.5, "4"},
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(std::string(c.format) + " " + std::to_string(c.value));
        edit->SetFormatType(c.type);
        edit->SetFormatStr(c.format);
        edit->SetValue(c.value);
        EXPECT_EQ(edit->text(), c.shown);
    }
}

TEST_F(FmtEditTest, FormatsIgnoreACommaDecimalLocale)
{
    CommaLocale comma;
    if (!comma.active()) GTEST_SKIP() << "de_DE.UTF-8 not generated";
    edit->SetFormatType(ft_Auto);
    edit->SetValue(12.5);
    EXPECT_EQ(edit->text(), "12.500");
    type("3.75");
    win.leave();
    EXPECT_DOUBLE_EQ(edit->Value().toDouble(), 3.75);
}

TEST_F(FmtEditTest, TemperatureSwitchKeepsThePhysicalValue)
{
    auto* label = win.add(new TFmtEditLabel);
    edit->SetUnitsType(utTemperature);
    edit->SetUnitsLabel(label);
    edit->SetValue(25.0);
    EXPECT_EQ(edit->text(), "25.0");
    EXPECT_EQ(label->text(), "°C");
    QSignalSpy edited(edit, &TxCustomEdit::OnUnitsEdited);
    label->ApplyUnitChoice(1);
    EXPECT_EQ(edit->text(), "77.0");
    EXPECT_EQ(label->text(), "°F");
    EXPECT_DOUBLE_EQ(edit->Value().toDouble(), 25.0);
    EXPECT_EQ(edited.count(), 1);
    // 212 typed in °F is stored as 100 °C.
    type("212");
    win.leave();
    EXPECT_NEAR(edit->Value().toDouble(), 100.0, 1e-12);
}

// The shown text is rounded to the unit's format; switching there and back
// must give the same value and text, not the rounded one.
TEST_F(FmtEditTest, UnitRoundTripKeepsEveryDigit)
{
    edit->SetUnitsType(utDutyRate);
    edit->SetValue(1.7);
    EXPECT_EQ(edit->text(), "1.7");
    edit->SetUnitsValue(kv::ImperialUnit(utDutyRate));
    edit->ApplyUnits();
    edit->SetUnitsValue(0);
    edit->ApplyUnits();
    EXPECT_EQ(edit->text(), "1.7");
    EXPECT_DOUBLE_EQ(edit->Value().toDouble(), 1.7);
}

// The exact value behind a rounded text is kept only while the text is the edit's own:
// a number the user types is taken as typed, even when it reads the same.
TEST_F(FmtEditTest, TypedTextIsTakenEvenWhenItMatchesTheShownText)
{
    edit->SetValue(5.04);
    EXPECT_EQ(edit->text(), "5.0");
    EXPECT_DOUBLE_EQ(edit->Value().toDouble(), 5.04);
    type("5.0");
    EXPECT_DOUBLE_EQ(edit->Value().toDouble(), 5.0);

    edit->SetValue(5.04);
    type("5.01");
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->text(), "5.0");
    EXPECT_DOUBLE_EQ(edit->Value().toDouble(), 5.0);

    // Esc brings back the edit's own text, and with it the exact value.
    edit->SetValue(5.04);
    edit->clearFocus();
    type("5.0");
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_EQ(edit->text(), "5.0");
    EXPECT_DOUBLE_EQ(edit->Value().toDouble(), 5.04);
}

TEST_F(FmtEditTest, RangeIsCheckedInTheShownUnit)
{
    edit->SetUnitsType(utTemperature);
    edit->SetRangeLo(-40);
    edit->SetRangeHi(50); // 122 °F
    edit->SetUnitsValue(1);
    type("130");
    win.leave();
    EXPECT_EQ(edit->text(), "122.0");
    EXPECT_EQ(feedback.beeps, 1);
}

TEST_F(FmtEditTest, LabelClickOpensThePickerAtTheMouseAndSwitchesAllBoundEdits)
{
    auto* label = win.add(new TFmtEditLabel);
    auto* second = win.add(new TFmtEdit);
    edit->SetUnitsType(utTemperature);
    second->SetUnitsType(utTemperature);
    edit->SetUnitsLabel(label);
    second->SetUnitsLabel(label);
    edit->SetValue(0.0);
    second->SetValue(100.0);
    QSignalSpy clicks(label, &TFmtEditLabel::OnClick);
    QPoint pickerAt;
    bool sawPicker = false;
    QTimer::singleShot(0, [&] {
        QWidget* picker = QApplication::activeModalWidget();
        auto* list = picker ? picker->findChild<QWidget*>("lbUnits") : nullptr;
        sawPicker = list != nullptr;
        if (!list) {
            if (picker) picker->close();
            return;
        }
        pickerAt = picker->pos();
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Down); // K
        QTest::keyClick(list, Qt::Key_Return);
    });
    QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(3, 3));
    ASSERT_TRUE(sawPicker);
    EXPECT_EQ(edit->text(), "273.15");
    EXPECT_EQ(second->text(), "373.15");
    EXPECT_EQ(label->text(), "K");
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(pickerAt, QCursor::pos() + QPoint(5, 5));
}

TEST_F(FmtEditTest, AirStatePairs)
{
    edit->SetFormatStr("%0.1f/%0.1f");
    edit->SetUnitsType(utTemperature);
    type("25/17");
    win.leave();
    EXPECT_EQ(edit->text(), "25.0/17.0");
    EXPECT_EQ(edit->Value().toString(), "25.0/17.0");
    type("25");
    win.leave();
    EXPECT_EQ(edit->text(), "25.0");
    type("25a");
    EXPECT_EQ(edit->text(), "25");
    EXPECT_EQ(feedback.beeps, 1);
    // Shown in °F, the value still reads in °C.
    edit->SetValue("25/17");
    edit->SetUnitsValue(1);
    EXPECT_EQ(edit->text(), "77.0/62.6");
    EXPECT_EQ(edit->Value().toString(), "25.0/17.0");
}

TEST_F(FmtEditTest, IntegerEditRefusesThePointAndRoundsPastedText)
{
    edit->SetFormatStr("%d");
    type("3.6");
    EXPECT_EQ(edit->text(), "36");
    EXPECT_EQ(feedback.beeps, 1);
    TestWindow::focus(edit);
    edit->selectAll();
    edit->insert("3.6"); // what a paste puts in
    edit->setModified(true);
    win.leave();
    EXPECT_EQ(edit->text(), "4");
    EXPECT_EQ(edit->Value().toLongLong(), 4);
}

TEST_F(FmtEditTest, IntegerBeyondTheIntegerRangeIsKeptAsText)
{
    edit->SetFormatStr("%d");
    const struct
    {
        const char* text;
        QVariant value;
    } cases[] = {{"9000000000000000000", QVariant(qlonglong(9000000000000000000))},
                 {"-9000000000000000000", QVariant(qlonglong(-9000000000000000000))},
                 {"9300000000000000000", QVariant(QStringLiteral("9300000000000000000"))},
                 {"-1e300", QVariant(QStringLiteral("-1e300"))}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        edit->setText(QString::fromLatin1(c.text));
        EXPECT_EQ(edit->Value(), c.value);
    }
}

TEST_F(FmtEditTest, RealEditAcceptsTheExponentOnlyForGeneralFormats)
{
    type("1e");
    EXPECT_EQ(edit->text(), "1");
    EXPECT_EQ(feedback.beeps, 1);
    edit->SetFormatStr("%0.4g");
    type("3e-2");
    win.leave();
    EXPECT_EQ(edit->text(), "0.03");
}

TEST_F(FmtEditTest, EscRestoresTheEntryTextAndIsKeptFromTheWindow)
{
    edit->SetValue(12.0);
    type("99");
    EXPECT_EQ(edit->text(), "99");
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(edit, &esc);
    EXPECT_TRUE(esc.isAccepted());
    EXPECT_EQ(edit->text(), "12.0");
    EXPECT_FALSE(edit->isModified());
    QKeyEvent again(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(edit, &again);
    EXPECT_FALSE(again.isAccepted()) << "an unmodified edit lets Esc reach the dialog";
}

TEST_F(FmtEditTest, BackspaceDeletesOneCharacterBeforeTheSelection)
{
    edit->SetValue(123.0);
    TestWindow::focus(edit);
    edit->setSelection(edit->text().size(), -edit->text().size()); // all, caret at the start
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->text(), "123.0");
    edit->setSelection(2, 2); // "3." selected
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->text(), "13.0");
    EXPECT_EQ(edit->cursorPosition(), 1);
    EXPECT_TRUE(edit->isModified());
}

TEST_F(FmtEditTest, UnreadableTextStaysAndValueIsTheRawText)
{
    edit->SetFormatStr("%0.1f");
    edit->setText("abc");
    edit->setModified(true);
    EXPECT_TRUE(edit->ValidateEdit());
    EXPECT_EQ(edit->text(), "abc");
    EXPECT_EQ(edit->Value().toString(), "abc");
    edit->SetValue(QStringLiteral("x/y"));
    EXPECT_EQ(edit->text(), "") << "a failed write empties the edit";
}

TEST_F(FmtEditTest, TextFormatAcceptsEverything)
{
    edit->SetFormatStr("%S");
    EXPECT_EQ(edit->text(), "") << "\"%S\" over \"0.0\" empties the edit";
    type("Cold room A");
    win.leave();
    EXPECT_EQ(edit->text(), "Cold room A");
    EXPECT_EQ(feedback.beeps, 0);
}

TEST(FmtEditLabelTest, DestroyingEitherSideUnbinds)
{
    auto label = std::make_unique<TFmtEditLabel>();
    auto a = std::make_unique<TFmtEdit>();
    auto b = std::make_unique<TFmtEdit>();
    a->SetUnitsLabel(label.get());
    b->SetUnitsLabel(label.get());
    a->SetUnitsLabel(label.get());
    EXPECT_EQ(label->Edits().size(), 2);
    b.reset();
    EXPECT_EQ(label->Edits().size(), 1);
    label.reset();
    EXPECT_EQ(a->UnitsLabel(), nullptr);
}

} // namespace

namespace {

TEST(ApplyUnitSetTest, SwitchesEditsButLeavesProportions)
{
    QWidget form;
    auto* temp = new TFmtEdit(&form);
    auto* share = new TFmtEdit(&form);
    auto* plain = new TFmtEdit(&form);
    temp->SetUnitsType(utTemperature);
    temp->SetValue(20.0);
    share->SetUnitsType(utProportion);
    share->SetUnitsValue(1);
    plain->SetValue(3.0);
    kv::ApplyUnitSet(&form, false);
    EXPECT_EQ(temp->UnitsValue(), 1);
    EXPECT_EQ(temp->text(), "68.0");
    EXPECT_EQ(share->UnitsValue(), 1) << "a proportion keeps its unit";
    EXPECT_EQ(plain->text(), "3.0");
    kv::ApplyUnitSet(&form, true);
    EXPECT_EQ(temp->text(), "20.0");
    EXPECT_EQ(share->UnitsValue(), 1);
}

} // namespace

namespace {

TEST(UnitsFormTest, ListsTheKindsLabelsAndSizesToThem)
{
    TUnitsForm form;
    form.Fill(utTemperature, 1);
    QListWidget* list = form.List();
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->item(1)->text(), "°F");
    EXPECT_EQ(form.SelectedIndex(), 1);
    EXPECT_EQ(form.height(), static_cast<int>(std::lround(list->sizeHintForRow(0) * 3.5)) + 2);
    EXPECT_GE(form.width(), 60);
    form.Fill(utNone, 0);
    EXPECT_EQ(list->count(), 0);
    form.Fill(static_cast<TUnitsType>(99), 0);
    EXPECT_EQ(list->count(), 0);
}

TEST_F(FmtEditTest, ManualFormatSurvivesAUnitSwitch)
{
    edit->SetFormatType(ft_Manual);
    edit->SetFormatStr("%0.3f");
    edit->SetUnitsType(utTemperature);
    edit->SetValue(10.0);
    edit->SetUnitsValue(1);
    EXPECT_EQ(edit->FormatStr(), "%0.3f");
    EXPECT_EQ(edit->text(), "50.000");
    edit->SetFormatType(ft_Fixed);
    edit->SetUnitsValue(2);
    EXPECT_EQ(edit->FormatStr(), "%0.2f") << "a unit switch takes the unit's format";
    EXPECT_EQ(edit->text(), "283.15");
}

} // namespace

namespace {

// Ctrl+A selects the whole text, so the next key replaces it.
TEST_F(FmtEditTest, CtrlASelectsAll)
{
    type("12.5");
    edit->setCursorPosition(1);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(edit->selectedText(), "12.5");
    QTest::keyClicks(edit, "7");
    EXPECT_EQ(edit->text(), "7");
}

} // namespace
