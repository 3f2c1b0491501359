/*
 * Tests the template manager against a boxes.dat in the test folder. It lists the file's section
 * names sorted ignoring case and selects the name given to Prepare. The name field is editable
 * only when saving, and TemplateName trims the typed text. Deleting asks through the hook and
 * rewrites the file at once, keeping the rest of its text. A missing file lists nothing.
 */
#include "databases/TTemplateMngForm.h"

#include "databases/tests/DatabaseTestKit.h"

#include <QLineEdit>
#include <QListWidget>
#include <QTest>

namespace {

class TemplateMngTest : public DatabaseFormTest
{
protected:
    TemplateMngTest()
    {
        // A leading comment line and names of mixed case, to check the sorting and what deleting
        // keeps.
        write("boxes.dat",
              "; templates\n[Freezer]\nNStructs=1\n\n[chiller]\nNStructs=1\n\n[Blast]\nNStructs=1\n");
        form.SetAskFunc([this](const QString& q) {
            questions << q;
            return answer;
        });
    }
    QListWidget* list() { return form.findChild<QListWidget*>("lbTemplates"); }
    QLineEdit* name() { return form.findChild<QLineEdit*>("edName"); }
    QByteArray text() const
    {
        QFile f(file("boxes.dat"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    TTemplateMngForm form;
    QStringList questions;
    bool answer = true;
};

TEST_F(TemplateMngTest, ListsTheTemplatesSortedAndSelectsTheName)
{
    form.Prepare("Open Template", "Freezer", false);
    form.FormActivate();
    EXPECT_EQ(form.windowTitle(), "Open Template");
    EXPECT_EQ(form.Names(), (QStringList{"Blast", "chiller", "Freezer"}));
    EXPECT_EQ(list()->currentItem()->text(), "Freezer");
    EXPECT_FALSE(name()->isEnabled());

    list()->setCurrentRow(1);
    // ListClick copies the selected row into TemplateName.
    form.ListClick();
    EXPECT_EQ(form.TemplateName(), "chiller");
}

TEST_F(TemplateMngTest, SaveLetsTheNameBeTyped)
{
    form.Prepare("Save Template", "New Room", true);
    form.FormActivate();
    EXPECT_TRUE(name()->isEnabled());
    // New Room is not in the file, so no row is selected.
    EXPECT_EQ(list()->currentItem(), nullptr);
    name()->setText("  Other Room ");
    EXPECT_EQ(form.TemplateName(), "Other Room");
}

TEST_F(TemplateMngTest, DeleteAsksAndErasesTheTemplateAtOnce)
{
    form.Prepare("Open Template", "", false);
    form.FormActivate();
    // Row 2 is Freezer in sorted order.
    list()->setCurrentRow(2);
    answer = false;
    form.DeleteBtnClick();
    EXPECT_EQ(questions, QStringList{"Delete Freezer?"});
    EXPECT_EQ(form.Names().size(), 3);

    answer = true;
    // The Delete key deletes the same way the button does.
    QTest::keyClick(list(), Qt::Key_Delete);
    EXPECT_EQ(form.Names(), (QStringList{"Blast", "chiller"}));
    // Gone from the file even though the dialog is then cancelled.
    form.reject();
    EXPECT_FALSE(text().contains("[Freezer]"));
    EXPECT_TRUE(text().startsWith("; templates\n"));
    EXPECT_TRUE(text().contains("[chiller]"));
}

TEST_F(TemplateMngTest, MissingFileListsNothing)
{
    QFile::remove(file("boxes.dat"));
    form.FormActivate();
    EXPECT_TRUE(form.Names().isEmpty());
    form.DeleteBtnClick(); // nothing selected: nothing asked
    EXPECT_TRUE(questions.isEmpty());
}

} // namespace
