// The air state window from the main window: the zone grid's property button
// and the ventilation air button.
#include "app/TInternalPage.h"
#include "app/TMainForm.h"
#include "app/TRoomPage.h"
#include "controls/TEntryGrid.h"
#include "controls/TFmtEdit.h"
#include "core/MoistAir.h"
#include "core/TKelvista.h"
#include "tools/TAirMixForm.h"
#include "tools/TAirStateBox.h"
#include "tools/TTechGrid.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

/// Answers the next modal air state window: types `text` into `row` and accepts.
void answerAirState(int row, const QString& text, QString* name, QString* pressure, bool* pressureEditable)
{
    QTimer::singleShot(0, [=] {
        auto* box = qobject_cast<TAirStateBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        *name = box->Grid()->Cells(1, 1);
        *pressure = box->Grid()->Cells(1, 2);
        *pressureEditable = box->Grid()->GetRowEnabled(2);
        TTechGrid* g = box->Grid();
        g->setFocus();
        g->SetCurrentCell(1, row);
        QApplication::processEvents();
        QTest::keyClicks(g, text);
        g->SetCurrentCell(1, row == 3 ? 4 : 3); // moving on commits the cell
        QApplication::processEvents();
        box->AcceptExecute();
    });
}

TEST(TMainFormAirState, ZonePropertyButtonStoresTheState)
{
    TMainForm form;
    TKelvista& project = form.Project();
    auto* zones = form.RoomPage()->findChild<TEntryGrid*>("ZoneGrid");
    ASSERT_NE(zones, nullptr);
    ASSERT_GE(zones->RowCount(), 2);
    const std::string zone = zones->Cells(0, 1).toStdString();
    EXPECT_EQ(zones->RowField(1)->EditorKind, fePropertyEditor);
    form.SetSaved(true);

    QString name, pressure;
    bool pressureEditable = true;
    answerAirState(7, "40", &name, &pressure, &pressureEditable); // relative humidity 40 %
    zones->SetCurrentCell(1, 1);
    zones->RunPropertyEditor();

    EXPECT_EQ(name, QString::fromStdString(zone));
    EXPECT_FALSE(pressureEditable);
    const TPsyState& air = project.Box->Zones.at(zone);
    EXPECT_NEAR(air.RelHumidity, 0.4, 1e-9);
    EXPECT_DOUBLE_EQ(air.Pressure, project.Box->RoomAir.Pressure);
    EXPECT_EQ(zones->Cells(1, 1), QString::fromStdString(kv::AirText(air, "%0.1f")));
    EXPECT_TRUE(form.StatusFileText().startsWith("*"));
}

TEST(TMainFormAirState, VentilationButtonStartsAt32Over21WhenEmpty)
{
    TMainForm form;
    TKelvista& project = form.Project();
    auto* button = form.InternalPage()->findChild<QToolButton*>("btnVentAir");
    auto* field = form.InternalPage()->findChild<TFmtEdit*>("edVentAir");
    ASSERT_TRUE(button && field);
    EXPECT_TRUE(button->isEnabled());
    field->setText("");
    form.SetSaved(true);

    QString name, pressure;
    bool pressureEditable = true;
    answerAirState(3, "33", &name, &pressure, &pressureEditable); // dry bulb 33 with wet bulb 21
    button->click();

    EXPECT_EQ(name, "VentAir");
    EXPECT_DOUBLE_EQ(project.VentAir.DryBulb, 33);
    EXPECT_DOUBLE_EQ(project.VentAir.WetBulb, 21);
    EXPECT_EQ(field->text(), "33.0/21.0");
    EXPECT_TRUE(form.StatusFileText().startsWith("*"));
}

TEST(TMainFormAirState, CancelChangesNothing)
{
    TMainForm form;
    const TPsyState before = form.Project().VentAir;
    form.SetSaved(true);
    QTimer::singleShot(0, [] {
        auto* box = qobject_cast<TAirStateBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        box->CancelExecute();
    });
    form.InternalPage()->VentAirBtnClick();
    EXPECT_DOUBLE_EQ(form.Project().VentAir.WetBulb, before.WetBulb);
    EXPECT_FALSE(form.StatusFileText().startsWith("*"));
}

TEST(TMainFormAirState, ToolsMenuOpensTheAirMixtureCalculator)
{
    TMainForm form;
    QAction* action = form.Action("ActionAirMixture");
    ASSERT_TRUE(action->isEnabled());
    bool opened = false;
    QTimer::singleShot(0, [&opened] {
        auto* mix = qobject_cast<TAirMixForm*>(QApplication::activeModalWidget());
        opened = mix != nullptr;
        if (QWidget* w = QApplication::activeModalWidget()) w->close();
    });
    action->trigger();
    EXPECT_TRUE(opened);
}

TEST(TMainFormAirState, TheAirMixtureCalculatorOpensInTheWindowsUnitSet)
{
    TMainForm form;
    const auto temperatureUnit = [&form] {
        QString label;
        QTimer::singleShot(0, [&label] {
            QWidget* mix = QApplication::activeModalWidget();
            if (auto* units = mix ? mix->findChild<QLabel*>("edAirStateUnits") : nullptr)
                label = units->text();
            if (mix) mix->close();
        });
        form.Action("ActionAirMixture")->trigger();
        return label;
    };
    EXPECT_EQ(temperatureUnit(), "°C");
    form.Action("ActionImperial")->trigger();
    ASSERT_TRUE(form.Action("ActionImperial")->isChecked());
    EXPECT_EQ(temperatureUnit(), "°F");
}

} // namespace
