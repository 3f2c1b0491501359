// The units customisation dialog: rows, unit sets, accept/cancel, storage.
#include "controls/TEntryGrid.h"
#include "controls/TSetUnitsForm.h"
#include "controls/tests/ControlsTestKit.h"
#include "services/TRegistry.h"

#include <QAction>
#include <QStatusBar>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class SetUnitsFormTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        store = std::make_unique<TRegistry>(dir.filePath("Common.conf"));
    }
    int rowOf(TSetUnitsForm& form, TUnitsType kind)
    {
        for (int r = 1; r < form.Grid()->RowCount(); ++r)
            if (form.RowKind(r) == kind) return r;
        return -1;
    }
    void trigger(TSetUnitsForm& form, const char* action) { form.findChild<QAction*>(action)->trigger(); }
    QTemporaryDir dir;
    std::unique_ptr<TRegistry> store;
};

TEST_F(SetUnitsFormTest, RowsCoverEveryKindButNoneAndEnergyPerVolume)
{
    TSetUnitsForm form(nullptr, store.get());
    EXPECT_EQ(form.windowTitle(), "Customise Units");
    TEntryGrid* grid = form.Grid();
    EXPECT_EQ(grid->ColCount(), 2);
    EXPECT_EQ(grid->Cells(0, 0), "Property");
    EXPECT_EQ(grid->Cells(1, 0), "Units");
    EXPECT_EQ(grid->RowCount(), 1 + 55);
    EXPECT_EQ(rowOf(form, utNone), -1);
    EXPECT_EQ(rowOf(form, utEnergyPerVol), -1);
    const int t = rowOf(form, utTemperature);
    ASSERT_GT(t, 0);
    EXPECT_EQ(grid->Cells(0, t), form.DisplayName(utTemperature));
    EXPECT_EQ(grid->Cells(1, t), "°C");
    for (const char* name : {"MetricBtn", "ImperialBtn", "AcceptBtn", "CancelBtn"})
        EXPECT_NE(form.findChild<QAction*>(name), nullptr) << name;
}

TEST_F(SetUnitsFormTest, ImperialSetAndStatusText)
{
    TSetUnitsForm form(nullptr, store.get());
    form.show();
    trigger(form, "ImperialBtn");
    const int t = rowOf(form, utTemperature);
    EXPECT_EQ(form.Grid()->Cells(1, t), "°F");
    form.Grid()->SetCurrentCell(1, t);
    EXPECT_EQ(form.StatusBar()->currentMessage(), "From °C to °F  X 1.8 + 32");
    trigger(form, "AcceptBtn");
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(form.UnitOf(utTemperature), 1);
    EXPECT_EQ(form.UnitOf(utProportion), 0) << "proportion keeps its unit";
}

TEST_F(SetUnitsFormTest, CancelRestoresTheChoicesOfActivation)
{
    TSetUnitsForm form(nullptr, store.get());
    form.show();
    const int t = rowOf(form, utTemperature);
    form.Grid()->SetCurrentCell(1, t);
    form.Grid()->StepChoice(1);
    trigger(form, "CancelBtn");
    EXPECT_EQ(form.result(), QDialog::Rejected);
    EXPECT_EQ(form.UnitOf(utTemperature), 0);
    EXPECT_EQ(form.Grid()->Cells(1, t), "°C");
}

TEST_F(SetUnitsFormTest, ChoicesAndWidthsAreStoredByDisplayName)
{
    QString name;
    QString noneName;
    {
        TSetUnitsForm form(nullptr, store.get());
        name = form.DisplayName(utTemperature);
        noneName = form.DisplayName(utNone);
        const int t = rowOf(form, utTemperature);
        form.Grid()->SetCurrentCell(1, t);
        form.Grid()->StepChoice(1);
        form.Grid()->SetColWidths(0, 177);
        form.AcceptClick();
    }
    EXPECT_EQ(store->ReadInteger("SetUnitsForm", name, -1), 1);
    EXPECT_EQ(store->ReadInteger("SetUnitsForm", "ColWidth 0", -1), 177);
    EXPECT_TRUE(store->ValueExists("SetUnitsForm", noneName)) << "every kind is stored, shown or not";
    TSetUnitsForm again(nullptr, store.get());
    EXPECT_EQ(again.UnitOf(utTemperature), 1);
    EXPECT_EQ(again.Grid()->ColWidths(0), 177);
}

} // namespace
