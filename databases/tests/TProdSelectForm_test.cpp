/*
 * Checks the product picker built from Produce.dat in the test directory: its groups in file
 * order, each group's types and picture index, the message when the file is absent, the database
 * being open only while the window is active, the accept and cancel keys, and the splitter width
 * kept in the application registry. Messages are collected into a list through the static
 * SetMessageFunc, so they can be counted and no box is shown.
 */
#include "databases/TProdSelectForm.h"

#include "databases/tests/DatabaseTestKit.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QTest>

namespace {

// A CRLF test file with a comment line and three sections whose names differ in letter case; each
// type line carries six comma-separated fields.
const char* const kProduce = "; test database\r\n"
                             "[Beef]\r\n"
                             "Carcass=85,90,-1.7,74,0,2\r\n"
                             "Steak=85,90,-1.7,70,0,2\r\n"
                             "[fruit]\r\n"
                             "Apples=90,95,-1.5,84,1.1,4\r\n"
                             "Pears=90,95,-1.6,83,1.4,4\r\n"
                             "Plums=90,95,-0.8,87,1.8,4\r\n"
                             "[Exotic]\r\n"
                             "Durian=85,90,-1,65,3,4\r\n";

class ProdSelectTest : public DatabaseFormTest
{
protected:
    ProdSelectTest()
    {
        // The message function is static and outlives any one form, so the destructor clears it
        // before the list it writes into is destroyed.
        TProdSelectForm::SetMessageFunc([this](const QString& text) { messages << text; });
    }
    ~ProdSelectTest() override { TProdSelectForm::SetMessageFunc({}); }

    static QStringList texts(const QListWidget* list)
    {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text();
        return out;
    }
    static QListWidget* types(TProdSelectForm& form) { return form.findChild<QListWidget*>("lbTypes"); }
    static QListWidget* groups(TProdSelectForm& form) { return form.findChild<QListWidget*>("lbGroups"); }

    QStringList messages;
};

TEST_F(ProdSelectTest, GroupsTypesAndPicturesInFileOrder)
{
    write("Produce.dat", kProduce);
    TProdSelectForm form;
    EXPECT_EQ(form.windowTitle(), "Produce");
    EXPECT_EQ(form.Groups(), QStringList({"Beef", "fruit", "Exotic"}));
    EXPECT_EQ(form.SelectedGroup(), "Beef");
    EXPECT_EQ(texts(types(form)), QStringList({"Carcass", "Steak"}));
    EXPECT_EQ(form.SelectedType(), "Carcass");
    EXPECT_EQ(form.PictureIndex(), 0);

    struct Case
    {
        int row;
        const char* group;
        int picture;
        QStringList types;
    };
    const Case cases[] = {
        {1, "fruit", 5, {"Apples", "Pears", "Plums"}}, // letter case ignored
        {2, "Exotic", 10, {"Durian"}},                 // no picture of its own
        {-1, "", -1, {}},                              // no group: no picture
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group);
        // Row -1 clears the group selection, leaving no group, no types and picture -1.
        form.SelectGroup(c.row);
        EXPECT_EQ(form.SelectedGroup(), c.group);
        EXPECT_EQ(form.PictureIndex(), c.picture);
        EXPECT_EQ(texts(types(form)), c.types);
        // value(0) gives an empty string for an empty list, which matches no selected type.
        EXPECT_EQ(form.SelectedType(), c.types.value(0));
    }
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(ProdSelectTest, MissingDatabaseToldAtCreationAndOncePerShowing)
{
    TProdSelectForm form;
    const QString expected = file("Produce.dat") + " not found.";
    // The missing file is reported while the form is constructed, before any showing.
    ASSERT_EQ(messages, QStringList({expected}));
    EXPECT_TRUE(form.Groups().isEmpty());
    EXPECT_EQ(types(form)->count(), 0);
    EXPECT_EQ(form.PictureIndex(), -1);

    // Within one showing the first activation reports the missing file once; the activation that
    // follows a deactivation does not report it again.
    form.FormActivate();
    form.FormDeactivate();
    form.FormActivate(); // the message box took the activation away and gave it back
    EXPECT_EQ(messages.size(), 2);
    EXPECT_EQ(messages.last(), expected);
    EXPECT_FALSE(form.DatabaseOpen());
    // Closing with reject ends the showing, so the next activation reports the file again.
    form.reject();
    form.FormActivate(); // a new showing tells again
    EXPECT_EQ(messages.size(), 3);
}

TEST_F(ProdSelectTest, DatabaseOpenWhileActiveAndTypesReadAfresh)
{
    write("Produce.dat", kProduce);
    TProdSelectForm form;
    form.FormActivate();
    // The database is open only between an activation and the next deactivation.
    EXPECT_TRUE(form.DatabaseOpen());
    form.FormDeactivate();
    EXPECT_FALSE(form.DatabaseOpen());

    // Edited while the window was not active: the group's types come from the
    // file as it is now; the group list stays as it was when the window was made.
    QByteArray edited(kProduce);
    edited.replace("Plums=", "Quinces=90,95,-2,83,1,4\r\nPlums=");
    edited.append("[Nuts]\r\nWalnuts=65,70,-6.7,4,0,1\r\n");
    write("Produce.dat", edited);
    // Choosing the group reads its types from the file as it is now, so Quinces appears; the added
    // Nuts section does not reach the group list, which still has 3 entries.
    form.SelectGroup(1);
    EXPECT_EQ(texts(types(form)), QStringList({"Apples", "Pears", "Quinces", "Plums"}));
    EXPECT_EQ(form.Groups().size(), 3);
}

TEST_F(ProdSelectTest, DoubleClickAndEnterAcceptEscapeCancels)
{
    write("Produce.dat", kProduce);
    TProdSelectForm form;
    auto* add = form.findChild<QPushButton*>("AddBtn");
    ASSERT_NE(add, nullptr);
    // Add is the default button, which lets Return in the type list accept the dialog.
    EXPECT_TRUE(add->isDefault());
    EXPECT_EQ(form.findChild<QPushButton*>("CloseBtn")->text(), "&Close");

    form.show();
    form.SelectGroup(1);
    types(form)->setCurrentRow(2);
    // A double-click on a type accepts with that group and type selected.
    emit types(form)->itemDoubleClicked(types(form)->item(2));
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(form.SelectedGroup(), "fruit");
    EXPECT_EQ(form.SelectedType(), "Plums");

    form.show();
    QTest::keyClick(types(form), Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Rejected);

    form.show();
    QTest::keyClick(types(form), Qt::Key_Return);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Accepted);

    form.show();
    QTest::keyClick(groups(form), Qt::Key_Escape);
    EXPECT_EQ(form.result(), QDialog::Rejected);
}

TEST_F(ProdSelectTest, GroupListWidthStoredUnderTheFormName)
{
    write("Produce.dat", kProduce);
    {
        TProdSelectForm form;
        form.show();
        EXPECT_EQ(form.GroupListWidth(), 104); // the designed width
        form.findChild<QSplitter*>("Splitter")->setSizes({150, 200});
        form.reject();
    }
    // The width is stored under the form name with the key "GroupList Width"; the fallback 0 makes
    // a key that was not written fail the check.
    EXPECT_EQ(kv::AppRegistry().ReadInteger("ProdSelectForm", "GroupList Width", 0), 150);
    TProdSelectForm again;
    again.show();
    EXPECT_EQ(again.GroupListWidth(), 150);
    // The captions stand 3 pixels right of their lists, and follow them.
    auto* caption = again.findChild<QLabel*>("lblTypes");
    EXPECT_EQ(caption->mapTo(&again, caption->contentsRect().topLeft()).x(),
              types(again)->mapTo(&again, QPoint(0, 0)).x() + 3);
    again.reject();
}

} // namespace
