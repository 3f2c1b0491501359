// The main window's Design menu items of the wall composites.
#include "app/TMainForm.h"
#include "core/TBox.h"
#include "core/TKelvista.h"
#include "databases/TCompositeEdForm.h"
#include "databases/TIniPadForm.h"
#include "services/TFolders.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

/// The main window on a data folder of its own, holding copies of the shipped data files.
class MainFormComposite : public ::testing::Test
{
protected:
    MainFormComposite() : m_saved(kv::Folders())
    {
        const QDir source(KV_SOURCE_DATA_DIR);
        for (const QString& name : source.entryList({"*.dat", "*.ini"}, QDir::Files))
            QFile::copy(source.filePath(name), dir.filePath(name));
        TFolders f = m_saved;
        f.DataDir = dir.path() + "/";
        kv::SetFolders(f);
        form = std::make_unique<TMainForm>();
    }
    ~MainFormComposite() override
    {
        form.reset();
        kv::SetFolders(m_saved);
    }

    QTemporaryDir dir;
    std::unique_ptr<TMainForm> form;

private:
    TFolders m_saved;
};

TEST_F(MainFormComposite, ItemsAreEnabled)
{
    EXPECT_TRUE(form->findChild<QAction*>("ActionCompositeDesigner")->isEnabled());
    EXPECT_TRUE(form->findChild<QAction*>("ActionBuildingMaterials")->isEnabled());
}

TEST_F(MainFormComposite, WrittenCompositeReachesTheProject)
{
    TStructure& wall = *form->Project().Box->Structures.front();
    wall.SetComposite("Freezer Wall");
    EXPECT_EQ(wall.U, 0) << "not written yet";

    TCompositeEdForm* designer = form->CompositeDesigner();
    designer->SetMessageFunc([](const QString& m) { ADD_FAILURE() << m.toStdString(); });
    designer->SetAskFunc([](const QString&) { return false; });
    QTimer::singleShot(0, [designer] {
        ASSERT_EQ(QApplication::activeModalWidget(), designer);
        designer->SetName("Freezer Wall");
        designer->ReadComposite("Freezer Wall");
        designer->LoadMaterial("Steel sheet");
        designer->AddBtnClick();
        designer->LoadMaterial("Polyurethane foam (PUR)");
        designer->AddBtnClick();
        designer->AcceptBtnClick();
    });
    form->findChild<QAction*>("ActionCompositeDesigner")->trigger();
    ASSERT_EQ(designer->Layers().size(), 2u);
    EXPECT_GT(wall.U, 0);
    EXPECT_NEAR(wall.U, designer->Result().Uo, 1e-4 * designer->Result().Uo);
    EXPECT_NEAR(wall.Thickness, designer->Result().Lo, 0.05);
}

TEST_F(MainFormComposite, BuildingMaterialsOpensTheMaterialsFile)
{
    QString shown;
    QTimer::singleShot(0, [&] {
        auto* editor = qobject_cast<TIniPadForm*>(QApplication::activeModalWidget());
        ASSERT_NE(editor, nullptr);
        shown = editor->FileName();
        EXPECT_TRUE(editor->Text().contains("[Steel sheet]"));
        editor->reject();
    });
    form->findChild<QAction*>("ActionBuildingMaterials")->trigger();
    EXPECT_EQ(shown, dir.path() + "/materials.dat");
}

} // namespace
