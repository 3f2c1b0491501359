// The air state window's Open and Save through their file dialogs, the message
// for a file that is no state file, and kelvista-air started with a file.
#include "core/MoistAir.h"
#include "services/TFolders.h"
#include "tools/AirTool.h"
#include "tools/PsxFile.h"
#include "tools/TAirStateBox.h"
#include "tools/TAirStateDlg.h"
#include "tools/TPsyPoint.h"
#include "tools/TTechGrid.h"
#include "tools/tests/ModalAnswers.h"

#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <cstring>
#include <gtest/gtest.h>

namespace {

bool sameState(const TPsyState& a, const TPsyState& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

/// What a file dialog offered, and the answer it was given.
struct DialogSeen
{
    QString objectName;
    QStringList filters;
    QString folder;
    QString suffix;
};

ModalStep chooseFile(const QString& file, DialogSeen* seen)
{
    return Answer<QFileDialog>([file, seen](QFileDialog* d) {
        *seen = {d->objectName(), d->nameFilters(), QDir(d->directory()).absolutePath(), d->defaultSuffix()};
        // The folder, then the name typed as the user would: selectFile leaves a name field
        // that has the focus as it is.
        d->setDirectory(QFileInfo(file).absolutePath());
        if (auto* name = d->findChild<QLineEdit*>("fileNameEdit")) name->setText(QFileInfo(file).fileName());
        QMetaObject::invokeMethod(d, "accept"); // as the Open or Save button does
    });
}

ModalStep readMessage(QString* text)
{
    return Answer<QMessageBox>([text](QMessageBox* m) {
        *text = m->text();
        m->buttons().value(0)->click();
    });
}

class AirStateFilesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        box.Bind(&point, true, true, false);
        box.show();
    }
    void TearDown() override { box.close(); }
    void writeBytes(const QString& file, const QByteArray& bytes)
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(bytes);
    }

    QTemporaryDir dir;
    TPsyPoint point; // "25/17" at 101.325 kPa
    TAirStateBox box;
};

TEST_F(AirStateFilesTest, SaveThroughTheDialogThenOpenThroughTheDialog)
{
    point.State = kv::ParseAirState("30/20", 0.5, 95);
    box.ShowState();
    const TPsyState saved = point.State;
    DialogSeen save;
    {
        ModalAnswers answers({chooseFile(dir.filePath("hall"), &save)});
        box.Action("ActionSave")->trigger();
        EXPECT_EQ(answers.Unanswered(), 0);
        EXPECT_EQ(answers.Unexpected(), 0);
    }
    EXPECT_EQ(save.objectName, "SaveDialog");
    EXPECT_EQ(save.filters, QStringList{"Moist Air State (*.psx)"});
    EXPECT_EQ(save.suffix, "psx");
    EXPECT_EQ(save.folder, QDir(kv::Folders().ProgramDir).absolutePath());
    ASSERT_EQ(QFileInfo(dir.filePath("hall.psx")).size(), 120) << "the extension is added";

    point.State = kv::ParseAirState("10/5", 0.5, 101.325);
    box.ShowState();
    QSignalSpy edits(&box, &TAirConBox::OnEditAirconItem);
    DialogSeen open;
    {
        ModalAnswers answers({chooseFile(dir.filePath("hall.psx"), &open)});
        box.Action("ActionOpen")->trigger();
        EXPECT_EQ(answers.Unanswered(), 0);
        EXPECT_EQ(answers.Unexpected(), 0);
    }
    EXPECT_EQ(open.objectName, "OpenDialog");
    EXPECT_EQ(open.filters, QStringList{"Moist Air State (*.psx)"});
    EXPECT_EQ(open.folder, QDir(kv::Folders().ProgramDir).absolutePath());
    EXPECT_TRUE(sameState(point.State, saved));
    EXPECT_EQ(box.Grid()->Cells(1, 3), "30.0");
    EXPECT_EQ(edits.count(), 1);
}

TEST_F(AirStateFilesTest, AFileOfAnotherLengthIsRefusedWithItsName)
{
    const TPsyState before = point.State;
    ASSERT_TRUE(
        kv::WritePsxFile(dir.filePath("good.psx").toStdString(), kv::ParseAirState("30/20", 0.5, 101.325)));
    QFile good(dir.filePath("good.psx"));
    ASSERT_TRUE(good.open(QIODevice::ReadOnly));
    const QByteArray bytes = good.readAll();
    for (const int size : {0, 119, 121, 240}) {
        SCOPED_TRACE(size);
        const QString file = dir.filePath(QStringLiteral("len%1.psx").arg(size));
        writeBytes(file, bytes.left(size) + QByteArray(std::max(0, size - 120), '\0'));
        DialogSeen seen;
        QString message;
        {
            ModalAnswers answers({chooseFile(file, &seen), readMessage(&message)});
            box.OpenExecute();
            EXPECT_EQ(answers.Unanswered(), 0);
            EXPECT_EQ(answers.Unexpected(), 0);
        }
        EXPECT_EQ(message, "Error reading file " + file);
        EXPECT_TRUE(sameState(point.State, before));
        EXPECT_EQ(box.Grid()->Cells(1, 3), "25.0");
        EXPECT_EQ(box.SimpleText(), kv::kAirReady);
    }
}

TEST_F(AirStateFilesTest, CancelledDialogsChangeNothing)
{
    const TPsyState before = point.State;
    const auto cancel = Answer<QFileDialog>([](QFileDialog* d) { d->reject(); });
    {
        ModalAnswers answers({cancel, cancel});
        box.OpenExecute();
        box.SaveExecute();
        EXPECT_EQ(answers.Unanswered(), 0);
        EXPECT_EQ(answers.Unexpected(), 0);
    }
    EXPECT_TRUE(sameState(point.State, before));
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

TEST(AirTool, StartsWithTheStateFileOfItsCommandLine)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("room.psx");
    const TPsyState state = kv::ParseAirState("5/3", 0.5, 90);
    ASSERT_TRUE(kv::WritePsxFile(file.toStdString(), state));
    TAirStateDlg dlg;
    kv::StartAirTool(dlg, {"kelvista-air", file});
    TAirStateBox* box = dlg.Box();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isVisible());
    EXPECT_FALSE(box->isModal());
    EXPECT_EQ(dlg.objectName(), "AirStateTool");
    EXPECT_TRUE(sameState(box->Point()->State, state));
    EXPECT_TRUE(box->Grid()->GetRowEnabled(1)) << "name and pressure editable";
    EXPECT_TRUE(box->Grid()->GetRowEnabled(2));
    box->close();
    EXPECT_EQ(dlg.Box(), nullptr) << "closing frees the window";
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(AirTool, AFileThatIsNoStateFileIsNamedAndTheStartStateKept)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("notes.psx");
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("not an air state");
    out.close();
    TAirStateDlg dlg;
    QString message;
    {
        ModalAnswers answers({readMessage(&message)});
        kv::StartAirTool(dlg, {"kelvista-air", file});
        EXPECT_EQ(answers.Unanswered(), 0);
    }
    EXPECT_EQ(message, "Error reading file " + file);
    ASSERT_NE(dlg.Box(), nullptr);
    EXPECT_EQ(dlg.Box()->Grid()->Cells(1, 3), "25.0");
    dlg.Box()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
