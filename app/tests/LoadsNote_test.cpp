#include "app/LoadsNote.h"
#include "app/TMainForm.h"
#include "core/TKelvista.h"

#include <QAction>
#include <QStatusBar>
#include <gtest/gtest.h>

namespace {

TEST(LoadsNote, OnlyWhenTheLoadsAddUpToZeroOrLess)
{
    struct Case
    {
        double fabric, people;
        const char* note;
    };
    const Case cases[] = {
        {2.0, 0.5, ""},
        {-3.6170, 0.5, "The loads add up to less than zero: -3.117 kW; the total is taken as 1.000 kW"},
        {-0.5, 0.5, "The loads add up to zero; the total is taken as 1.000 kW"},
    };
    for (const Case& c : cases) {
        TLoadFigures loads;
        loads.FabricLoad = c.fabric;
        loads.PeopleLoad = c.people;
        loads.TotalLoad = c.fabric + c.people > 0 ? c.fabric + c.people : 1.0;
        EXPECT_EQ(kv::LoadsBelowZeroNote(loads), c.note) << c.fabric;
    }
}

// A room warmer than its surroundings: the status bar says why the total reads 1 kW.
TEST(LoadsNote, StatusBarTellsWhileTheResultsAreShown)
{
    TMainForm form;
    form.Action("ActionSolve")->trigger();
    ASSERT_TRUE(form.Project().Solved);
    EXPECT_EQ(form.statusBar()->currentMessage(), "");
    TKelvista& p = form.Project();
    p.FabricLoad = -(p.InfiltrationLoad + p.VentLoad + p.CoolingLoad + p.FreezingLoad + p.RespirationLoad +
                     p.PeopleLoad + p.LightLoad + p.EquipLoad + p.DefrostLoad + p.FanLoad + 2.5);
    p.TotalLoad = 1.0;
    form.ShowSolved(true);
    EXPECT_EQ(form.statusBar()->currentMessage(),
              "The loads add up to less than zero: -2.500 kW; the total is taken as 1.000 kW");
    form.MarkModified();
    EXPECT_EQ(form.statusBar()->currentMessage(), "");
}

} // namespace
