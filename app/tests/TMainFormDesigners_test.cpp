// The box designer from the Design menu: the box copied in, and back on OK.
#include "app/TMainForm.h"
#include "app/TRoomPage.h"
#include "core/TBox.h"
#include "core/TKelvista.h"
#include "databases/TTemplateEditorForm.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include <functional>

namespace {

/// Runs `work` on the next modal template editor. A message box in its way fails the
/// test and is closed, so the editor still comes and the test ends.
void onEditor(std::function<void(TTemplateEditorForm*)> work)
{
    // The zero timer defers the work until the action's modal dialog is up and running its own
    // event loop.
    QTimer::singleShot(0, [=] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            ADD_FAILURE() << box->text().toStdString();
            // The helper is armed again before the box closes, so the editor that follows the box
            // is still caught.
            onEditor(work);
            box->reject();
            return;
        }
        auto* editor = qobject_cast<TTemplateEditorForm*>(modal);
        ASSERT_NE(editor, nullptr);
        // Messages the editor reports go to an empty function, so the editor opens no message box
        // of its own.
        editor->SetMessageFunc([](const QString&) {});
        work(editor);
    });
}

class MainFormDesigners : public ::testing::Test
{
protected:
    // The project starts as saved so each test can tell whether the designer marked it modified.
    MainFormDesigners() { form.SetSaved(true); }
    TBox& box() { return *form.Project().Box; }
    TMainForm form;
};

TEST_F(MainFormDesigners, AcceptedChangeComesBackAndMarksTheProject)
{
    QAction* action = form.Action("ActionBoxDesigner");
    ASSERT_TRUE(action->isEnabled());
    // The count is taken before the designer runs. The editor must see the same number, and the
    // project gains one only after accept.
    const std::size_t count = box().Structures.size();
    std::size_t seen = 0;
    bool windowsThere = false;
    onEditor([&](TTemplateEditorForm* editor) {
        seen = editor->Box().Structures.size();
        // The sun dialog, the opening editor and the composite designer are wired in.
        editor->SelectStructure(static_cast<int>(seen) - 1);
        windowsThere = editor->findChild<QToolButton*>("btnSun")->isEnabled() &&
                       editor->findChild<QToolButton*>("btnLeaks")->isEnabled() &&
                       editor->findChild<QAction*>("ActionComposite")->isEnabled();
        editor->AddStructureOfKind(skWindow);
        editor->RenameStructure(0, "North wall");
        editor->AcceptBtnClick();
    });
    action->trigger();
    EXPECT_EQ(seen, count);
    EXPECT_TRUE(windowsThere);
    // One structure more, a window at the end and the renamed first structure show that the
    // accepted box replaced the project's box.
    ASSERT_EQ(box().Structures.size(), count + 1);
    EXPECT_EQ(box().Structures.back()->Kind, "Window");
    EXPECT_EQ(box().Structures[0]->Caption, "North wall");
    EXPECT_FALSE(form.Saved());
}

TEST_F(MainFormDesigners, UnchangedOrCancelledLeavesTheProjectSaved)
{
    const std::size_t count = box().Structures.size();
    // Accepting with no change keeps the project saved.
    onEditor([](TTemplateEditorForm* editor) { editor->AcceptBtnClick(); });
    form.ActionBoxDesignerExecute();
    EXPECT_TRUE(form.Saved());

    onEditor([](TTemplateEditorForm* editor) {
        editor->AddStructureOfKind(skDoor);
        // Cancelling drops the added door. The count check below shows the project's box
        // untouched.
        editor->CancelBtnClick();
    });
    form.ActionBoxDesignerExecute();
    EXPECT_TRUE(form.Saved());
    EXPECT_EQ(box().Structures.size(), count);
}

TEST_F(MainFormDesigners, RoomPageLinkOpensTheDesigner)
{
    auto* link = form.RoomPage()->findChild<QLabel*>("lbBoxDesign");
    ASSERT_NE(link, nullptr);
    EXPECT_TRUE(link->isEnabled());
    bool opened = false;
    onEditor([&](TTemplateEditorForm* editor) {
        opened = true;
        editor->CancelBtnClick();
    });
    // Emitting linkActivated acts as a click on the label's link.
    emit link->linkActivated("box");
    EXPECT_TRUE(opened);
}

} // namespace
