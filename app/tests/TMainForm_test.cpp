#include "app/TMainForm.h"
#include "controls/TFmtEdit.h"
#include "core/Units.h"

#include <QMessageBox>

#include <QAction>
#include <gtest/gtest.h>

namespace {

TEST(TMainForm, StartUpStatus)
{
    TMainForm form;
    EXPECT_EQ(form.StatusSolvedText(), "Not Solved...");
    EXPECT_EQ(form.StatusFileText(), "  noname.kvd");
    form.MarkModified();
    EXPECT_EQ(form.StatusFileText(), "* noname.kvd");
    EXPECT_FALSE(form.Saved());
    form.SetSaved(true);
    EXPECT_EQ(form.StatusFileText(), "  noname.kvd");
    form.SetCurrentFile("");
    EXPECT_EQ(form.StatusFileText(), "  unnamed...");
}

TEST(TMainForm, ShortcutsOfTheMenus)
{
    TMainForm form;
    EXPECT_EQ(form.Action("ActionSolve")->shortcut(), QKeySequence(Qt::Key_F9));
    EXPECT_EQ(form.Action("ActionNew")->shortcut(), QKeySequence("Ctrl+N"));
    EXPECT_EQ(form.Action("ActionDetailedReport")->shortcut(), QKeySequence("Ctrl+P"));
}

TEST(TMainForm, SaveQuestionRules)
{
    struct Case
    {
        const char* file;
        bool saved;
        bool asks;
    };
    const Case cases[] = {
        {"noname.kvd", false, false},        {"NoName.KVD", false, false},
        {"/home/u/noname.kvd", false, true}, {"/home/u/room.kvd", false, true},
        {"/home/u/room.kvd", true, false},   {"", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(TMainForm::NeedsSaveQuestion(c.file, c.saved), c.asks);
    }
}

} // namespace

namespace {

TEST(TMainForm, ToolBarButtonsHavePictures)
{
    TMainForm form;
    for (const char* name : {"ActionNew", "ActionOpen", "ActionSave", "ActionSolve", "ActionWriteTemplate"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(form.Action(name)->icon().pixmap(24, 24).isNull());
    }
}

} // namespace

#include "app/TIniPadForm.h"
#include "core/CalcSettings.h"
#include "core/CoreContext.h"
#include "core/TKelvista.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QTimer>

namespace {

TEST(TMainForm, NewProjectSolvesToPlantStatus)
{
    TMainForm form;
    form.Action("ActionSolve")->trigger();
    ASSERT_TRUE(form.Project().Solved) << form.Context().recorder().messages.size();
    EXPECT_TRUE(form.ResultsShown());
    const QString status = form.StatusSolvedText();
    EXPECT_TRUE(status.startsWith("Plant: ")) << status.toStdString();
    EXPECT_TRUE(status.contains(" kW (")) << status.toStdString();
    EXPECT_TRUE(status.endsWith(" W/m²)")) << status.toStdString();
    form.MarkModified();
    EXPECT_EQ(form.StatusSolvedText(), "Not Solved...");
}

TEST(TMainForm, CopyLoadsPutsTheSummaryOnTheClipboard)
{
    TMainForm form;
    form.Action("ActionSolve")->trigger();
    form.Action("ActionCopyLoads")->trigger();
    const QString text = QApplication::clipboard()->text();
    EXPECT_TRUE(text.startsWith("Kelvista Load Summary\r\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("\r\nTotal Load\t")) << text.toStdString();
}

TEST(TMainForm, ResetDefaultsWritesTheSettingsFile)
{
    TMainForm form;
    form.Context().settings.RoomRH = 0.5;
    form.Action("ActionResetDefaults")->trigger();
    EXPECT_DOUBLE_EQ(form.Context().settings.RoomRH, 0.9);
    QFile f(QString::fromStdString(form.Context().settingsFile()));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.contains("RoomRH=0.90")) << bytes.toStdString();
    EXPECT_EQ(form.StatusSolvedText(), "Not Solved...");
}

TEST(TMainForm, SettingsEditorReadsTheSavedFileAgain)
{
    TMainForm form;
    QTimer::singleShot(0, &form, [&form] {
        TIniPadForm* editor = form.SettingsEditor();
        editor->SetText("[CalcSettings]\nRoomRH=0.85\n");
        ASSERT_TRUE(editor->SaveFile());
        editor->accept();
    });
    form.Action("ActionSettings")->trigger();
    EXPECT_DOUBLE_EQ(form.Context().settings.RoomRH, 0.85);
    EXPECT_DOUBLE_EQ(form.Context().settings.RoomVolLimit, 0.7);
}

} // namespace

#include "core/TBox.h"
#include "services/TRegistry.h"

#include <QCloseEvent>

namespace {

TEST(TMainForm, UserInputsSurviveARestart)
{
    {
        TMainForm form;
        form.SetAskFunc([](const QString&) { return int(QMessageBox::No); });
        form.Project().PeopleCount = 4;
        form.Project().SafetyFactor = 15;
        form.Project().Box->RoomAir.Pressure = 95;
        QCloseEvent close;
        QApplication::sendEvent(&form, &close);
        ASSERT_TRUE(close.isAccepted());
    }
    EXPECT_EQ(AppRegistry().ReadString("Room", "VentAir", ""), "32.0/21.0");
    TMainForm again;
    EXPECT_EQ(again.Project().PeopleCount, 4);
    EXPECT_EQ(again.Project().SafetyFactor, 15);
    // The pressure alone; the rest of the room air stays as solved at 101.325 kPa.
    EXPECT_DOUBLE_EQ(again.Project().Box->RoomAir.Pressure, 95);
    AppRegistry().EraseSection("Room");
}

TEST(TMainForm, MetricImperialAndBackKeepsEveryValue)
{
    TMainForm form;
    form.Action("ActionSolve")->trigger();
    std::vector<std::pair<TFmtEdit*, QString>> before;
    for (TFmtEdit* edit : form.findChildren<TFmtEdit*>())
        before.emplace_back(edit, edit->text());
    const double duty = form.Project().PlantDuty;
    form.Action("ActionImperial")->trigger();
    EXPECT_TRUE(form.StatusSolvedText().startsWith("Plant: "));
    EXPECT_TRUE(form.StatusSolvedText().contains("Btu")) << form.StatusSolvedText().toStdString();
    form.Action("ActionMetric")->trigger();
    for (const auto& [edit, text] : before) {
        SCOPED_TRACE(edit->objectName().toStdString());
        EXPECT_EQ(edit->text(), text);
    }
    EXPECT_DOUBLE_EQ(form.Project().PlantDuty, duty);
}

} // namespace

#include <QTest>

namespace {

TEST(TMainForm, EnterAndArrowsMoveBetweenFields)
{
    TMainForm form;
    form.show();
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    auto* pa = form.findChild<TFmtEdit*>("edRoomPa");
    auto* db = form.findChild<TFmtEdit*>("edRoomDb");
    ASSERT_TRUE(pa && db);
    pa->setFocus();
    QTest::keyClick(pa, Qt::Key_Return);
    EXPECT_TRUE(db->hasFocus());
    QTest::keyClick(db, Qt::Key_Up);
    EXPECT_TRUE(pa->hasFocus());
    QTest::keyClick(pa, Qt::Key_Down);
    EXPECT_TRUE(db->hasFocus());
}

} // namespace

namespace {

// View > Units ticks the set the window is in, and neither when a field has left it.
TEST(TMainForm, UnitsMenuTicksTheActiveSet)
{
    TMainForm form;
    QAction* metric = form.Action("ActionMetric");
    QAction* imperial = form.Action("ActionImperial");
    EXPECT_TRUE(metric->isChecked());
    EXPECT_FALSE(imperial->isChecked());
    form.ApplyUnits(true);
    EXPECT_FALSE(metric->isChecked());
    EXPECT_TRUE(imperial->isChecked());
    auto* roomDb = form.findChild<TFmtEdit*>("edRoomDb");
    ASSERT_NE(roomDb, nullptr);
    roomDb->SetUnitsValue(MetricUnit(utTemperature));
    form.RefreshUnitTicks();
    EXPECT_FALSE(metric->isChecked());
    EXPECT_FALSE(imperial->isChecked());
    form.Action("ActionMetric")->trigger();
    EXPECT_TRUE(metric->isChecked());
}

} // namespace
