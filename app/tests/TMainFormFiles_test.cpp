/*
 * Exercises the main window's file handling: writing and opening projects, the save question and
 * the close event, start-up with a command-line file, recent files, box templates and their
 * backup, XML export and import, and the warnings for values brought into range on reading. The
 * fixture routes messages and questions into lists and answers every question with answer, so no
 * dialog appears. Tests change answer to steer AskToSave. Files go into the fixture's temporary
 * folder through path().
 */
#include "app/TMainForm.h"
#include "app/TProductPage.h"
#include "app/TPropertiesForm.h"
#include "core/TBox.h"
#include "core/TKelvista.h"
#include "files/BoxTemplates.h"
#include "files/TProjectProperties.h"
#include "files/XmlProject.h"
#include "services/TFolders.h"
#include "services/TxMRU.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

struct FilesFixture : ::testing::Test
{
    QTemporaryDir dir;
    TMainForm form;
    QStringList messages;
    QStringList questions;
    // The ask function returns this value for every question. It is No unless a test changes it.
    int answer = QMessageBox::No;

    void SetUp() override
    {
        form.SetMessageFunc([this](const QString& m) { messages << m; });
        form.SetAskFunc([this](const QString& q) {
            questions << q;
            return answer;
        });
    }
    // Builds a path inside the fixture's temporary folder.
    QString path(const char* name) const { return dir.filePath(name); }
};

TEST_F(FilesFixture, SaveOpenAndTheSaveQuestion)
{
    form.Project().PeopleCount = 3;
    form.PropertiesForm()->SetProjectName("Dock 4");
    ASSERT_TRUE(form.WriteFile(path("room.kvd")));
    // The status text begins with two spaces for a saved file and with an asterisk for a modified
    // one, as the later checks show.
    EXPECT_EQ(form.StatusFileText(), "  room.kvd");

    // An empty template name starts a project named noname.kvd that shows as modified.
    form.NewProject("");
    EXPECT_EQ(form.StatusFileText(), "* noname.kvd");
    EXPECT_NE(form.Project().PeopleCount, 3);
    // "noname" is never asked about.
    EXPECT_TRUE(form.AskToSave());
    EXPECT_TRUE(questions.isEmpty());

    // Reopening restores the written people count and project name and leaves the project saved,
    // so no question is asked.
    ASSERT_TRUE(form.OpenFile(path("room.kvd")));
    EXPECT_EQ(form.Project().PeopleCount, 3);
    EXPECT_EQ(form.ProjectNameText(), "Dock 4");
    EXPECT_TRUE(form.Saved());
    EXPECT_TRUE(form.AskToSave());
    EXPECT_TRUE(questions.isEmpty());

    form.MarkModified();
    EXPECT_EQ(form.StatusFileText(), "* room.kvd");
    // With Cancel, AskToSave returns false, and the single question names the full path.
    answer = QMessageBox::Cancel;
    EXPECT_FALSE(form.AskToSave());
    ASSERT_EQ(questions.size(), 1);
    EXPECT_EQ(questions[0], path("room.kvd") + " not saved\nSave now?");

    // Closing with Cancel keeps the window; Yes saves and closes.
    QCloseEvent close;
    QApplication::sendEvent(&form, &close);
    EXPECT_FALSE(close.isAccepted());
    answer = QMessageBox::Yes;
    // The count changes after the modified mark, so the 5 found on reopening shows that the close
    // with Yes wrote the file.
    form.Project().PeopleCount = 5;
    QCloseEvent close2;
    QApplication::sendEvent(&form, &close2);
    EXPECT_TRUE(close2.isAccepted());
    EXPECT_TRUE(form.Saved());
    ASSERT_TRUE(form.OpenFile(path("room.kvd")));
    EXPECT_EQ(form.Project().PeopleCount, 5);
}

// Opening or starting a project replaces the one the pages show; none of them may draw the
// replaced project (it is freed by then).
TEST_F(FilesFixture, OpenTwiceThenNewWithProductsShown)
{
    // KV_SOURCE_DIR joins the literal by adjacent string literal concatenation.
    const QString example = KV_SOURCE_DIR "/examples/chiller-fruit.kvd";
    // The second pass opens a project while the product page still shows the first one.
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(form.OpenFile(example));
        ASSERT_FALSE(form.Project().Products.empty());
        EXPECT_EQ(form.ProductPage()->SelectedIndex(), 0);
        EXPECT_EQ(form.ProductPage()->findChild<QLabel*>("ProdNameLabel")->text(),
                  QString::fromStdString(form.Project().Products[0].Name));
    }
    const QStringList names = form.TemplateNames();
    ASSERT_FALSE(names.isEmpty());
    // A project started from a template has no products, so the page selects index -1.
    form.NewProject(names.first());
    EXPECT_TRUE(form.Project().Products.empty());
    EXPECT_EQ(form.ProductPage()->SelectedIndex(), -1);
    ASSERT_TRUE(form.OpenFile(KV_SOURCE_DIR "/examples/freezer-meat.kvd"));
    EXPECT_EQ(form.ProductPage()->findChild<QLabel*>("ProdNameLabel")->text(),
              QString::fromStdString(form.Project().Products[0].Name));
    // Any message is printed in the failure output.
    EXPECT_TRUE(messages.isEmpty()) << messages.join("; ").toStdString();
}

// An imported project shows its products' properties from the database at once, and after a
// solve; apples (0.67 kJ/kg/day) show their respiration.
TEST_F(FilesFixture, ImportedProductsShowTheirProperties)
{
    // The checks expect the database's freezing point -1.10 °C, 85 % water and 0.670 kJ/kg/day
    // respiration, shown with two, zero and three decimals.
    ASSERT_TRUE(form.ImportKvx(KV_SOURCE_DIR "/examples/chiller-fruit.kvx"));
    TProductPage* page = form.ProductPage();
    auto label = [page](const char* name) { return page->findChild<QLabel*>(name); };
    ASSERT_EQ(page->SelectedIndex(), 0);
    EXPECT_EQ(label("FreezePntLabel")->text(), QString::fromUtf8("-1.10 °C"));
    EXPECT_EQ(label("PercWaterLabel")->text(), "85 %");
    EXPECT_FALSE(label("HeatOfRespirLabel")->isHidden());
    EXPECT_FALSE(label("HeatOfRespirCaption")->isHidden());
    EXPECT_EQ(label("HeatOfRespirLabel")->text(), "0.670 kJ/kg/day");

    // The project's water is cleared, yet the page still shows 85 % after the solve, so the label
    // does not take its value from this field.
    form.Project().Products[0].Water = 0;
    form.Action("ActionSolve")->trigger();
    EXPECT_EQ(label("PercWaterLabel")->text(), "85 %");
    EXPECT_TRUE(messages.isEmpty()) << messages.join("; ").toStdString();
}

// The file named on the command line is open once the event loop has run, though the window
// is never shown nor activated (a bare X server activates nothing).
TEST_F(FilesFixture, CommandLineFileIsOpenedAtStartUp)
{
    // Three of the four cases open this written file.
    ASSERT_TRUE(form.WriteFile(path("room.kvd")));
    const QString before = QDir::currentPath();
    // The current folder is changed so the bare name room.kvd resolves to the temporary file. It
    // is set back at the end.
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    struct Case
    {
        QString argument;
        QString opened; // empty: stays "noname.kvd" with a message
    };
    // The cases are an absolute path, a relative name, a file URL and a missing file. The missing
    // file leaves noname.kvd and gives one not-found message.
    const Case cases[] = {
        {path("room.kvd"), path("room.kvd")},
        {"room.kvd", path("room.kvd")},
        {QUrl::fromLocalFile(path("room.kvd")).toString(), path("room.kvd")},
        {path("gone.kvd"), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.argument.toStdString());
        TMainForm started;
        QStringList shown;
        started.SetMessageFunc([&shown](const QString& m) { shown << m; });
        started.SetCommandLineFile(c.argument);
        // One pass of the event loop is enough for the queued opening to happen.
        QApplication::processEvents();
        EXPECT_EQ(started.CurrentFile(), c.opened.isEmpty() ? QString("noname.kvd") : c.opened);
        EXPECT_EQ(shown, c.opened.isEmpty() ? QStringList{path("gone.kvd") + " not found"} : QStringList{});
        // A successful open and a failed one both leave the new window saved.
        EXPECT_TRUE(started.Saved());
    }
    QDir::setCurrent(before);
}

TEST_F(FilesFixture, CorruptOrMissingFileLeavesTheProject)
{
    form.Project().PeopleCount = 7;
    QFile bad(path("bad.kvd"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("this is not a project file at all");
    bad.close();
    // Bytes that are not a project give one read error and leave the project as it was: count 7
    // and the unnamed file.
    EXPECT_FALSE(form.OpenFile(path("bad.kvd")));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0], "Error reading file " + path("bad.kvd"));
    EXPECT_EQ(form.Project().PeopleCount, 7);
    EXPECT_EQ(form.CurrentFile(), "noname.kvd");

    // A missing file gives the not-found message instead of the read error.
    EXPECT_FALSE(form.OpenFile(path("gone.kvd")));
    EXPECT_EQ(messages.last(), path("gone.kvd") + " not found");
}

TEST_F(FilesFixture, RecentFilesAfterOpeningSeveral)
{
    // Each WriteFile saves under a new name, which puts the previous name on the recent list.
    for (const char* name : {"a.kvd", "b.kvd", "c.kvd"})
        ASSERT_TRUE(form.WriteFile(path(name)));
    // Saving as b and c put the files left behind on the list, newest first.
    EXPECT_EQ(form.RecentFiles()->Paths().mid(0, 2), (QStringList{path("b.kvd"), path("a.kvd")}));
    // Opening a adds c, which was open, and takes a off: the open file holds no slot.
    ASSERT_TRUE(form.OpenFile(path("a.kvd")));
    const QStringList recent = form.RecentFiles()->Paths();
    ASSERT_GE(recent.size(), 2);
    EXPECT_EQ(recent[0], path("c.kvd"));
    EXPECT_EQ(recent[1], path("b.kvd"));
    EXPECT_FALSE(recent.contains(path("a.kvd")));
    // Once b is removed its open fails, and the failed path is dropped from the list.
    QFile::remove(path("b.kvd"));
    EXPECT_FALSE(form.OpenFile(path("b.kvd")));
    EXPECT_FALSE(form.RecentFiles()->Paths().contains(path("b.kvd")));
}

TEST_F(FilesFixture, TemplatesAndXmlRoundTrip)
{
    const QStringList names = form.TemplateNames();
    ASSERT_FALSE(names.isEmpty());
    form.NewProject("");
    // ReadBoxTemplate loads a room into the current project. A positive volume shows the room was
    // read.
    ASSERT_TRUE(form.ReadBoxTemplate(names.first()));
    const double volume = form.Project().Box->Volume();
    EXPECT_GT(volume, 0);
    form.Action("ActionSolve")->trigger();
    EXPECT_TRUE(form.Project().Solved);
    const double total = form.Project().TotalLoad;

    form.NewProject("");
    ASSERT_TRUE(form.ReadBoxTemplate(names.first()));
    EXPECT_DOUBLE_EQ(form.Project().Box->Volume(), volume);
    form.Action("ActionSolve")->trigger();
    // The same template, solved in a fresh project, gives the same total load within 1e-9, so
    // nothing carries over between projects.
    EXPECT_NEAR(form.Project().TotalLoad, total, 1e-9);
}

} // namespace

namespace {

// Every shipped room solves cleanly and can be exchanged as XML.
TEST_F(FilesFixture, EveryShippedTemplateSolvesAndExports)
{
    // Each template is loaded, solved, exported to XML and imported back. The same room.kvx is
    // overwritten on every round.
    for (const QString& name : form.TemplateNames()) {
        SCOPED_TRACE(name.toStdString());
        form.NewProject("");
        ASSERT_TRUE(form.ReadBoxTemplate(name));
        form.Action("ActionSolve")->trigger();
        EXPECT_TRUE(form.Project().Solved);
        EXPECT_GT(form.Project().FabricLoad, 0);
        EXPECT_NO_THROW(
            kv::ExportToXml(form.Project(), form.ProjectProperties(), path("room.kvx").toStdString()));
        EXPECT_TRUE(form.ImportKvx(path("room.kvx")));
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join("; ").toStdString();
}

} // namespace

namespace {

QByteArray readBytes(const QString& path)
{
    QFile f(path);
    // A file that cannot be opened reads as an empty array.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    // An ASSERT in a void helper returns only from the helper, and the calling test goes on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The templates survive an installation that replaces "boxes.dat": merged back
// from the backup at start, the backup refreshed at exit.
TEST(TMainFormTemplates, BackupMergedAtStartAndWrittenAtExit)
{
    QTemporaryDir data;
    const TFolders saved = kv::Folders();
    TFolders folders = saved;
    folders.DataDir = data.path() + "/";
    kv::SetFolders(folders);
    // Both names are built in the temporary data folder, so the real template files are untouched.
    const QString boxes = folders.DataDir + kv::kTemplateFileName;
    const QString backup = folders.DataDir + kv::kTemplateBackupName;
    writeBytes(boxes, "; my templates\r\n[Mine]\r\nNStructs=1\r\n");
    writeBytes(backup, "[Lost]\r\nNStructs=2\r\n");
    {
        TMainForm form;
        // Answering No to the save question lets the close go through without saving.
        form.SetAskFunc([](const QString&) { return int(QMessageBox::No); });
        // At start-up the backup's section was appended after a blank line, and the user's comment
        // and section stay first.
        EXPECT_EQ(readBytes(boxes), "; my templates\r\n[Mine]\r\nNStructs=1\r\n\r\n[Lost]\r\nNStructs=2\r\n");
        // The file is replaced while the window is open. The close must copy exactly this content
        // to the backup.
        writeBytes(boxes, "[Only]\r\nNStructs=3\r\n");
        QCloseEvent close;
        QApplication::sendEvent(&form, &close);
        EXPECT_TRUE(close.isAccepted());
    }
    EXPECT_EQ(readBytes(backup), "[Only]\r\nNStructs=3\r\n");
    // The folders are restored only after the inner scope has destroyed the window.
    kv::SetFolders(saved);
}

} // namespace

namespace {

TEST_F(FilesFixture, OpenDialogProposesTheCurrentFile)
{
    ASSERT_TRUE(form.WriteFile(path("room.kvd")));
    QStringList proposed;
    // The zero timer fires inside the file dialog's modal loop. Without a dialog it does nothing
    // and proposed stays empty.
    QTimer::singleShot(0, &form, [&proposed] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            proposed = dialog->selectedFiles();
            dialog->reject();
        }
    });
    form.ActionOpenExecute();
    EXPECT_EQ(proposed, QStringList{path("room.kvd")});
}

} // namespace

namespace {

TEST_F(FilesFixture, ValuesBroughtIntoRangeAreShownOnceAfterOpening)
{
    const auto spoil = [](TKelvista& k) {
        k.Box->Dims["length"] = -5; // as a damaged file holds it
        // Both air temperatures lie above what the checks allow; 90/90 °C is expected to be used.
        k.Box->Zones["Ambient"].DryBulb = 150;
        k.Box->Zones["Ambient"].WetBulb = 140;
    };
    // Expects exactly one message listing both corrections: length -5 m raised to 0.01 m, and
    // ambient air 150/140 °C brought to 90/90 °C.
    const auto expectTheWarnings = [&](const QString& file) {
        ASSERT_EQ(messages.size(), 1) << messages.join("\n---\n").toStdString();
        EXPECT_TRUE(messages[0].startsWith("Some values in " + file)) << messages[0].toStdString();
        EXPECT_TRUE(messages[0].contains("Zone \"Ambient\" air: 150/140 °C read, 90/90 °C used"));
        EXPECT_TRUE(messages[0].contains("Dimension \"length\": -5 m read, 0.01 m used"));
        EXPECT_EQ(form.Project().Box->Length(), 0.01);
    };
    spoil(form.Project());
    ASSERT_TRUE(form.WriteFile(path("bad.kvd")));
    // Messages from writing are cleared, so only the warnings from opening are counted.
    messages.clear();
    ASSERT_TRUE(form.OpenFile(path("bad.kvd")));
    expectTheWarnings(path("bad.kvd"));

    // The reopened project holds the corrected values, so it is spoiled again before the XML round
    // trip.
    spoil(form.Project());
    kv::ExportToXml(form.Project(), form.ProjectProperties(), path("bad.kvx").toStdString());
    messages.clear();
    ASSERT_TRUE(form.ImportKvx(path("bad.kvx")));
    expectTheWarnings(path("bad.kvx"));

    // A sound project opens without a word.
    form.NewProject("");
    ASSERT_TRUE(form.WriteFile(path("good.kvd")));
    messages.clear();
    ASSERT_TRUE(form.OpenFile(path("good.kvd")));
    EXPECT_TRUE(messages.isEmpty()) << messages.join("\n").toStdString();
}

} // namespace
