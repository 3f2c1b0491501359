#include "databases/TIniPadForm.h"
#include "app/TMainForm.h"
#include "app/TProductPage.h"
#include "controls/TEntryGrid.h"
#include "controls/TFmtEdit.h"
#include "controls/TxInplaceEdit.h"
#include "core/CalcSettings.h"
#include "core/CoreContext.h"
#include "core/TBox.h"
#include "core/TEquipItem.h"
#include "core/TKelvista.h"
#include "core/Units.h"
#include "services/TRegistry.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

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

TEST(TMainForm, ToolBarButtonsHavePictures)
{
    TMainForm form;
    for (const char* name : {"ActionNew", "ActionOpen", "ActionSave", "ActionSolve", "ActionWriteTemplate"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(form.Action(name)->icon().pixmap(24, 24).isNull());
    }
}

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
    // The timer only records what it sees and always closes the editor, so a
    // failed save fails the test instead of leaving the dialog waiting.
    bool saved = false;
    QTimer::singleShot(0, &form, [&form, &saved] {
        TIniPadForm* editor = form.SettingsEditor();
        editor->SetText("[CalcSettings]\nRoomRH=0.85\n");
        saved = editor->SaveFile();
        editor->accept();
    });
    form.Action("ActionSettings")->trigger();
    EXPECT_TRUE(saved);
    EXPECT_DOUBLE_EQ(form.Context().settings.RoomRH, 0.85);
    EXPECT_DOUBLE_EQ(form.Context().settings.RoomVolLimit, 0.7);
}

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

// An imperial session comes back imperial on every page, the Product page included.
TEST(TMainForm, ProductPageUnitsSurviveARestart)
{
    const char* names[] = {"edPTi", "edPLoad", "edPTotalMass", "edPBulkDensity"};
    std::vector<int> imperial;
    const auto closeForm = [](TMainForm& form) {
        form.SetAskFunc([](const QString&) { return int(QMessageBox::No); });
        QCloseEvent close;
        QApplication::sendEvent(&form, &close);
        ASSERT_TRUE(close.isAccepted());
    };
    {
        TMainForm form;
        form.Action("ActionImperial")->trigger();
        for (const char* name : names) {
            auto* edit = form.findChild<TFmtEdit*>(name);
            ASSERT_TRUE(edit) << name;
            imperial.push_back(edit->UnitsValue());
        }
        EXPECT_NE(imperial[0], 0) << "the entering temperature is shown in °F";
        closeForm(form);
    }
    TMainForm again;
    for (std::size_t i = 0; i < std::size(names); ++i) {
        SCOPED_TRACE(names[i]);
        EXPECT_EQ(again.findChild<TFmtEdit*>(names[i])->UnitsValue(), imperial[i]);
    }
    again.Action("ActionMetric")->trigger();
    closeForm(again);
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

// A value still being typed in a grid cell is taken by every command, as a user expects.
class GridTypingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        form.SetAskFunc([this](const QString& q) {
            questions << q;
            return int(QMessageBox::No);
        });
        form.SetMessageFunc([this](const QString& m) { messages << m; });
        form.show();
        QApplication::setActiveWindow(&form);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        grid = form.findChild<TEntryGrid*>("DimensionGrid");
        ASSERT_TRUE(grid);
        for (int r = 1; r < grid->RowCount(); ++r)
            if (grid->Cells(0, r) == "height") heightRow = r;
        ASSERT_GT(heightRow, 0);
    }
    /// Types `text` into the height cell and leaves its editor open.
    void typeHeight(const char* text)
    {
        grid->setFocus();
        grid->SetCurrentCell(1, heightRow);
        QTest::keyClicks(grid, text);
        ASSERT_TRUE(grid->EditorMode());
        ASSERT_EQ(QApplication::focusWidget(), grid->InplaceEditor());
    }
    double height() const { return form.Project().Box->Dims.at("height"); }

    TMainForm form;
    TEntryGrid* grid = nullptr;
    int heightRow = -1;
    QStringList questions, messages;
};

TEST_F(GridTypingTest, SolveSaveAndCloseTakeTheTypedCell)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("room.kvd");
    ASSERT_TRUE(form.WriteFile(file));

    typeHeight("20");
    QTest::keyClick(grid->InplaceEditor(), Qt::Key_F9);
    EXPECT_DOUBLE_EQ(height(), 20);
    EXPECT_TRUE(form.Project().Solved);
    EXPECT_TRUE(form.ResultsShown());
    EXPECT_EQ(grid->Cells(1, heightRow), "20.000");

    typeHeight("7");
    QTest::keyClick(grid->InplaceEditor(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(form.Saved());
    form.NewProject("");
    ASSERT_TRUE(form.OpenFile(file)) << messages.join("; ").toStdString();
    EXPECT_DOUBLE_EQ(height(), 7);

    typeHeight("9");
    QCloseEvent close;
    QApplication::sendEvent(&form, &close);
    EXPECT_TRUE(close.isAccepted());
    EXPECT_EQ(questions.size(), 1) << "closing asks to save the typed value";
    EXPECT_DOUBLE_EQ(height(), 9);
}

TEST_F(GridTypingTest, EquipmentTypedBeforeSolveIsKept)
{
    auto* equip = form.findChild<TxCustomGrid*>("EquipGrid");
    ASSERT_TRUE(equip);
    for (QTabWidget* tabs : form.findChildren<QTabWidget*>())
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->widget(i)->isAncestorOf(equip)) tabs->setCurrentIndex(i);
    ASSERT_TRUE(equip->isVisible());
    equip->setFocus();
    equip->SetCurrentCell(1, 1);
    QTest::keyClicks(equip, "Fan");
    ASSERT_EQ(QApplication::focusWidget(), equip->InplaceEditor());
    QTest::keyClick(equip->InplaceEditor(), Qt::Key_F9);
    EXPECT_EQ(equip->Cells(1, 1), "Fan");
    ASSERT_FALSE(form.Project().EquipItems.empty());
    EXPECT_EQ(form.Project().EquipItems.front().Caption, "Fan");
}

TEST_F(GridTypingTest, DownInsideAGridMovesToTheNextRow)
{
    typeHeight("4");
    QTest::keyClick(grid->InplaceEditor(), Qt::Key_Down);
    EXPECT_EQ(grid->Row(), heightRow + 1);
    EXPECT_EQ(grid->Cells(0, grid->Row()), "length");
    QWidget* focus = QApplication::focusWidget();
    EXPECT_TRUE(focus == grid || focus == grid->InplaceEditor());
    EXPECT_DOUBLE_EQ(height(), 4);
}

TEST(TMainForm, ZoneAirUnitFromTheGridHeaderReachesTheProductPage)
{
    TMainForm form;
    TProductPage* products = form.ProductPage();
    products->SetChooseFunc([](QString& group, QString& type) {
        group = "Fruit";
        type = "Apples";
        return true;
    });
    products->AddBtnClick();
    auto* freeze = products->findChild<QLabel*>("FreezePntLabel");
    ASSERT_TRUE(freeze);
    EXPECT_TRUE(freeze->text().endsWith("°C")) << freeze->text().toStdString();
    auto* zones = form.findChild<TEntryGrid*>("ZoneGrid");
    ASSERT_TRUE(zones);
    bool sawMenu = false;
    QTimer::singleShot(0, [&sawMenu] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        sawMenu = menu && menu->actions().size() > 1;
        if (!sawMenu) {
            if (menu) menu->close();
            return;
        }
        menu->setActiveAction(menu->actions().at(1)); // °F
        QTest::keyClick(menu, Qt::Key_Return);
    });
    emit zones->horizontalHeader()->customContextMenuRequested(QPoint(5, 5));
    ASSERT_TRUE(sawMenu);
    EXPECT_EQ(form.DisplayUnits().AirTemp, 1);
    EXPECT_TRUE(freeze->text().endsWith("°F")) << freeze->text().toStdString();
}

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
    roomDb->SetUnitsValue(kv::MetricUnit(utTemperature));
    form.RefreshUnitTicks();
    EXPECT_FALSE(metric->isChecked());
    EXPECT_FALSE(imperial->isChecked());
    form.Action("ActionMetric")->trigger();
    EXPECT_TRUE(metric->isChecked());
}

} // namespace
