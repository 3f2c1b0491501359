#include "app/TMainForm.h"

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
