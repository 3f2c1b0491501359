/*
 * Checks that the product-properties action opens the product database editor on the data folder's
 * product file, and that an entry saved there is read back into the project's product. The fixture
 * points the shared folders at a temporary data folder and writes a one-group database before the
 * test builds its window. The destructor puts the saved folders back.
 */
#include "app/TMainForm.h"
#include "core/TKelvista.h"
#include "databases/TIniEdForm.h"
#include "services/TFolders.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

/// A main window whose shared data folder is a temporary one holding a small product database.
class DataEditorsTest : public ::testing::Test
{
protected:
    DataEditorsTest() : m_saved(kv::Folders())
    {
        TFolders f = m_saved;
        f.DataDir = tmp.path() + "/";
        kv::SetFolders(f);
        // The key Apples under group Fruit matches the product the test adds, so the first key of
        // the first group in the editor's tree is this entry.
        QFile produce(f.DataDir + "Produce.dat");
        EXPECT_TRUE(produce.open(QIODevice::WriteOnly));
        produce.write("[Fruit]\r\nApples=90,95,-1.5,84,1.1,4\r\n");
    }
    ~DataEditorsTest() override { kv::SetFolders(m_saved); }

    QTemporaryDir tmp;

private:
    TFolders m_saved;
};

TEST_F(DataEditorsTest, ProductPropertiesEditsTheDatabaseAndReadsItAgain)
{
    TMainForm form;
    TProductLoad apples;
    apples.Group = "Fruit";
    apples.Name = "Apples";
    form.Project().Products.push_back(apples);
    QAction* action = form.Action("ActionProductProperties");
    ASSERT_TRUE(action->isEnabled());
    QString hint;
    bool saved = false;
    // The timer always closes the editor, so a failed step fails the test instead of waiting.
    QTimer::singleShot(0, &form, [&] {
        TIniEdForm* editor = form.ProductEditor();
        hint = editor->findChild<QLabel*>("ValueLabel")->text();
        QTreeWidgetItem* key = editor->Tree()->topLevelItem(0)->child(0);
        editor->Tree()->setCurrentItem(key);
        auto* value = editor->findChild<QLineEdit*>("edValue");
        // The third field goes from -1.5 to -2.5 and the fourth from 84 to 80. The checks below
        // expect these as FreezePoint and Water once the project reads the database again.
        value->setText("90,95,-2.5,80,1.1,4");
        value->setModified(true);
        saved = editor->SaveFile();
        editor->reject();
    });
    // trigger runs the modal editor, and the zero timer fires inside its event loop.
    action->trigger();
    EXPECT_EQ(hint, QString::fromUtf8("Value: RH-lo,hi(%),Freeze Pnt(°C),Water Content(%),Heat of "
                                      "Respir(kJ/kg/day),Food Type(1-5)"));
    EXPECT_TRUE(saved);
    EXPECT_DOUBLE_EQ(form.Project().Products[0].FreezePoint, -2.5);
    EXPECT_DOUBLE_EQ(form.Project().Products[0].Water, 80);
}

} // namespace
