// The report units dialog: its rows and names, its own registry section, the unit sets.
#include "app/TRepUnitsForm.h"
#include "controls/TEntryGrid.h"
#include "services/TRegistry.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

namespace {

struct RepUnitsFormTest : ::testing::Test
{
    kv::test::TempFolder dir;
    TRegistry store{QString::fromStdString(dir.file("Kelvista.conf"))};

    static int rowOf(const TRepUnitsForm& form, TUnitsType kind)
    {
        for (int r = 1; r < form.Grid()->RowCount(); ++r)
            if (form.RowKind(r) == kind) return r;
        return -1;
    }
};

} // namespace

TEST_F(RepUnitsFormTest, FifteenKindsInOrderWithTheReportNames)
{
    TRepUnitsForm form(nullptr, &store);
    EXPECT_EQ(form.windowTitle(), "Units used on report");
    const std::vector<std::pair<TUnitsType, QString>> rows{
        {utAirFlowPrim, "Air Flow - fan"},
        {utAirFlowSec, "Air Flow - ventil"},
        {utArea, form.DisplayName(utArea)},
        {utDensity, form.DisplayName(utDensity)},
        {utDutyPrim, "Duty - large"},
        {utDutySec, "Duty - small"},
        {utDutyRate, form.DisplayName(utDutyRate)},
        {utHeatOfRespir, form.DisplayName(utHeatOfRespir)},
        {utHeatTransCoeff, form.DisplayName(utHeatTransCoeff)},
        {utLengthBig, "Length - dimensions"},
        {utLengthSec, "Length - wall thickness"},
        {utMass, form.DisplayName(utMass)},
        {utPressureBar, form.DisplayName(utPressureBar)},
        {utSpecificHeat, form.DisplayName(utSpecificHeat)},
        {utTemperature, form.DisplayName(utTemperature)},
    };
    ASSERT_EQ(form.Grid()->RowCount(), 1 + int(rows.size()));
    for (int r = 1; r <= int(rows.size()); ++r) {
        EXPECT_EQ(form.RowKind(r), rows[r - 1].first) << r;
        EXPECT_EQ(form.Grid()->Cells(0, r), rows[r - 1].second) << r;
    }
}

TEST_F(RepUnitsFormTest, NoStoredValuesGiveMetricDefaults)
{
    TRepUnitsForm form(nullptr, &store);
    for (int k = 0; k < TSetUnitsForm::KindCount; ++k) {
        const auto kind = static_cast<TUnitsType>(k);
        EXPECT_EQ(form.UnitOf(kind), kv::MetricUnit(kind, 0)) << k;
    }
}

TEST_F(RepUnitsFormTest, StoredInItsOwnSectionByDisplayNameAndReadBack)
{
    {
        TRepUnitsForm form(nullptr, &store);
        form.SetUnitSet(true);
        EXPECT_EQ(form.UnitOf(utTemperature), kv::ImperialUnit(utTemperature, 0));
    }
    // Every kind under its name, the six under their report names, and the two column widths;
    // nothing in the base dialog's section.
    TRepUnitsForm names(nullptr, &store);
    for (int k = 0; k < TSetUnitsForm::KindCount; ++k) {
        const QString name = names.DisplayName(static_cast<TUnitsType>(k));
        EXPECT_TRUE(store.ValueExists("RepUnitsForm", name)) << name.toStdString();
    }
    EXPECT_EQ(store.ReadInteger("RepUnitsForm", "Duty - large", -1), kv::ImperialUnit(utDutyPrim, 0));
    EXPECT_TRUE(store.ValueExists("RepUnitsForm", "ColWidth 0"));
    EXPECT_FALSE(store.SectionExists("SetUnitsForm"));

    TRepUnitsForm again(nullptr, &store);
    EXPECT_EQ(again.UnitOf(utTemperature), kv::ImperialUnit(utTemperature, 0));
    EXPECT_EQ(again.UnitOf(utDutyPrim), kv::ImperialUnit(utDutyPrim, 0));
    again.SetUnitSet(false);
    EXPECT_EQ(again.UnitOf(utDutyPrim), kv::MetricUnit(utDutyPrim, 0));
}
