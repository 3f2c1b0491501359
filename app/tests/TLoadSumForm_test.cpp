// The load summary window: its page, "View Source" and "Copy to clipboard".
#include "app/LoadsClipboard.h"
#include "app/TLoadSumForm.h"
#include "testsupport/TempFolder.h"
#include "testsupport/WholeFile.h"

#include <QApplication>
#include <QClipboard>
#include <QTextBrowser>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

TLoadFigures someLoads()
{
    TLoadFigures l;
    l.FabricLoad = 2;
    l.CoolingLoad = 3;
    l.TotalLoad = 5;
    return l;
}

} // namespace

TEST(LoadSumForm, ViewSourceSavesTheLinesAndOpensTheFile)
{
    kv::test::TempFolder dir;
    TLoadSumForm form;
    form.Refresh(someLoads(), 0);
    QUrl opened;
    form.SetOpenFunc([&](const QUrl& url) {
        opened = url;
        return true;
    });
    ASSERT_TRUE(form.ViewSourceClick(QString::fromStdString(dir.path().string())));
    EXPECT_EQ(opened.toLocalFile().toStdString(), dir.file("RepStr.txt"));
    EXPECT_EQ(kv::test::ReadFile(dir.file("RepStr.txt")), form.Lines().join('\n').toStdString() + "\n");
    EXPECT_TRUE(form.Lines().contains("<tr><td><b>Wall heat</b></td><td>2.000</td><td>40.0</td></tr>"));
}

TEST(LoadSumForm, ViewSourceInAFolderThatCannotBeWrittenFails)
{
    TLoadSumForm form;
    form.Refresh(someLoads(), 0);
    bool opened = false;
    form.SetOpenFunc([&](const QUrl&) { return opened = true; });
    EXPECT_FALSE(form.ViewSourceClick("/nonexistent/folder"));
    EXPECT_FALSE(opened);
}

TEST(LoadSumForm, CopyPutsTheShownTextNotTheHtml)
{
    TLoadSumForm form;
    form.Refresh(someLoads(), 0);
    form.CopyClick();
    const QString text = QApplication::clipboard()->text();
    EXPECT_TRUE(text.contains("Wall heat")) << text.toStdString();
    EXPECT_TRUE(text.contains("Total Load")) << text.toStdString();
    EXPECT_FALSE(text.contains("<td>"));
}
