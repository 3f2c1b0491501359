#include "services/TConfirmChangeDlg.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

TEST(ConfirmChangeDlg, ShowsBothSections)
{
    TConfirmChangeDlg dlg;
    EXPECT_EQ(dlg.windowTitle(), "Install notice");
    dlg.Prepare("Produce.dat", "Beef", {"Tf=-1.7", "Cp=3.2"}, {"Tf=-1.8", "Cp=3.2"});
    EXPECT_EQ(dlg.windowTitle(), "Install notice: Produce.dat");
    EXPECT_EQ(dlg.findChild<QPlainTextEdit*>("LiveMemo")->toPlainText(), "[Beef]\nTf=-1.7\nCp=3.2");
    EXPECT_EQ(dlg.findChild<QPlainTextEdit*>("InstallMemo")->toPlainText(), "[Beef]\nTf=-1.8\nCp=3.2");
    EXPECT_NE(dlg.findChild<QSplitter*>("Splitter"), nullptr);
}

TEST(ConfirmChangeDlg, ButtonsTextsAndHints)
{
    struct Case
    {
        const char* name;
        const char* text;
        const char* hint;
        TMergeAnswer answer;
    };
    const Case cases[] = {
        {"KeepBtn", "Keep your data", "Keep your data and ignore installed data", TMergeAnswer::Keep},
        {"ReplaceBtn", "Use install data", "Replace your data with install data", TMergeAnswer::Replace},
        {"LaterBtn", "&Decide later", "Decide all later", TMergeAnswer::Later},
        {"AcceptAllBtn", "&Accept All", "Accept all installed data", TMergeAnswer::AcceptAll},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TConfirmChangeDlg dlg;
        // Start from an answer the button does not give, to see it change.
        if (c.answer == TMergeAnswer::Keep) dlg.findChild<QPushButton*>("ReplaceBtn")->click();
        dlg.show();
        auto* b = dlg.findChild<QPushButton*>(c.name);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->text(), c.text);
        EXPECT_EQ(b->toolTip(), c.hint);
        b->click();
        EXPECT_EQ(dlg.Answer(), c.answer);
        EXPECT_FALSE(dlg.isVisible());
    }
    TConfirmChangeDlg dlg;
    EXPECT_TRUE(dlg.findChild<QPushButton*>("ReplaceBtn")->isDefault());
}

TEST(ConfirmChangeDlg, EscapeDecidesLaterAndClosingRepeatsTheLastAnswer)
{
    TConfirmChangeDlg dlg;
    EXPECT_EQ(dlg.Answer(), TMergeAnswer::Keep);
    dlg.show();
    QTest::keyClick(&dlg, Qt::Key_Escape);
    EXPECT_EQ(dlg.Answer(), TMergeAnswer::Later);

    TConfirmChangeDlg other;
    other.show();
    other.findChild<QPushButton*>("ReplaceBtn")->click();
    other.show();
    other.close();
    EXPECT_EQ(other.Answer(), TMergeAnswer::Replace);

    TConfirmChangeDlg fresh;
    fresh.show();
    fresh.close();
    EXPECT_EQ(fresh.Answer(), TMergeAnswer::Keep);
}

TEST(ConfirmChangeDlg, AskWaitsForTheUser)
{
    TConfirmChangeDlg dlg;
    QTimer::singleShot(0, &dlg, [&dlg] { dlg.findChild<QPushButton*>("AcceptAllBtn")->click(); });
    EXPECT_EQ(dlg.Ask("boxes.dat", "Small store", {"a=1"}, {"a=2"}), TMergeAnswer::AcceptAll);
}

} // namespace
