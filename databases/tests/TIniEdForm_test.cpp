/*
 * Tests the INI tree editor on a file in the temporary folder: sections and keys as tree nodes,
 * cloning, deleting and restoring through the history list, renaming, adding, sorting and saving.
 * Saving merges the tree into the file as it is on disk at that moment, so sections of other
 * programs and untouched comments stay. Messages and questions are recorded by the fixture, with
 * answerYes as the reply to every question.
 */
#include "databases/IniTreeNode.h"
#include "databases/TIniEdForm.h"
#include "databases/tests/DatabaseTestKit.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QSplitter>
#include <QTreeWidget>

namespace {

/// A tree editor on a file of the temporary folder, its messages and questions recorded.
class IniEdFormTest : public DatabaseFormTest
{
protected:
    void open(const QByteArray& text)
    {
        write("Data.dat", text);
        form.SetFile(file("Data.dat"));
        form.SetMessageFunc([this](const QString& m) { messages << m; });
        form.SetAskFunc([this](const QString& q) {
            questions << q;
            return answerYes;
        });
        form.LoadFile();
    }
    QByteArray onDisk() const
    {
        QFile f(file("Data.dat"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QTreeWidgetItem* section(int i) const { return form.Tree()->topLevelItem(i); }
    QStringList names(const QTreeWidgetItem* parent) const
    {
        QStringList out;
        for (int i = 0; i < parent->childCount(); ++i)
            out << kv::NodeName(parent->child(i));
        return out;
    }
    QStringList sections() const
    {
        QStringList out;
        for (int i = 0; i < form.Tree()->topLevelItemCount(); ++i)
            out << kv::NodeName(section(i));
        return out;
    }
    /// Types into a field as the user would: a changed text that the next commit takes over.
    void type(const char* field, const QString& text)
    {
        auto* edit = form.findChild<QLineEdit*>(field);
        ASSERT_TRUE(edit && edit->isEnabled()) << field;
        edit->setText(text);
        // setText alone leaves the modified flag clear, so the flag is set by hand as typing would
        // set it.
        edit->setModified(true);
    }

    TIniEdForm form;
    QStringList messages, questions;
    bool answerYes = false;
};

TEST_F(IniEdFormTest, ShowsSectionsAndKeysInFileOrder)
{
    open("; products\r\n[Fruit]\r\nPears=90,95\r\nApples = \"90,95\" \r\n\r\n[Beef]\r\nCarcass=85\r\n");
    form.SetValueHint("RH-lo,hi(%)");
    EXPECT_EQ(sections(), QStringList({"Fruit", "Beef"}));
    EXPECT_EQ(names(section(0)), QStringList({"Pears", "Apples"}));
    // Spaces around "=" and after the value are dropped, but the quotes stay part of the value.
    EXPECT_EQ(kv::NodeValue(section(0)->child(1)), "\"90,95\"");
    EXPECT_EQ(form.Tree()->currentItem(), section(0));
    EXPECT_EQ(form.findChild<QLabel*>("ValueLabel")->text(), "Value: RH-lo,hi(%)");
    EXPECT_EQ(form.StatusText(), "Ready...");
    EXPECT_TRUE(form.findChild<QLineEdit*>("edSection")->isEnabled());
    // At opening the first section is selected, so only the section field is enabled.
    EXPECT_FALSE(form.findChild<QLineEdit*>("edValue")->isEnabled());
    EXPECT_FALSE(form.Modified());
}

TEST_F(IniEdFormTest, CloneOfAKeyTakesTheNextFreeNumber)
{
    open("[Walls]\r\nWall1=a\r\nWall3=b\r\nWall7=c\r\n");
    form.Tree()->setCurrentItem(section(0)->child(1));
    form.CloneBtnClick();
    // The highest number among the Wall keys is 7, so the clone of Wall3 is Wall8; it goes in
    // before its source, keeps its value and becomes the current node.
    EXPECT_EQ(names(section(0)), QStringList({"Wall1", "Wall8", "Wall3", "Wall7"}));
    EXPECT_EQ(kv::NodeValue(section(0)->child(1)), "b");
    EXPECT_EQ(form.Tree()->currentItem(), section(0)->child(1));
    EXPECT_TRUE(form.Modified());
}

TEST_F(IniEdFormTest, CloneOfASectionCopiesItsKeys)
{
    open("[Room2]\r\nA=1\r\nB=2\r\n");
    form.CloneBtnClick();
    // Room2 becomes Room3, placed before its source; a name without a number, such as B further
    // down, gets 1 appended.
    EXPECT_EQ(sections(), QStringList({"Room3", "Room2"}));
    EXPECT_EQ(names(section(0)), QStringList({"A", "B"}));
    ASSERT_TRUE(form.SaveFile());
    EXPECT_TRUE(onDisk().contains("[Room3]\r\nA=1\r\nB=2")) << onDisk().toStdString();
}

TEST_F(IniEdFormTest, DeletedSectionComesBackFromTheHistoryAtTheEnd)
{
    open("[A]\r\nk1=1\r\nk2=2\r\n[B]\r\nx=9\r\n");
    form.DeleteNodeClick(); // section A, selected at opening
    EXPECT_EQ(sections(), QStringList({"B"}));
    // The history holds one row per deleted key, with section, key and value in columns 0 to 2.
    ASSERT_EQ(form.History()->topLevelItemCount(), 2);
    EXPECT_EQ(form.History()->topLevelItem(1)->text(0), "A");
    EXPECT_EQ(form.History()->topLevelItem(1)->text(1), "k2");
    EXPECT_EQ(form.History()->topLevelItem(1)->text(2), "2");
    form.History()->selectAll();
    form.RestoreBtnClick();
    // Restoring a section appends it after the remaining ones, and the restored rows leave the
    // history.
    EXPECT_EQ(sections(), QStringList({"B", "A"}));
    EXPECT_EQ(names(section(1)), QStringList({"k1", "k2"}));
    EXPECT_EQ(form.History()->topLevelItemCount(), 0);
    // A key goes back to the first section of its name, whatever its letter case.
    form.Tree()->setCurrentItem(section(0)->child(0));
    form.DeleteNodeClick();
    form.History()->topLevelItem(0)->setText(0, "b");
    form.History()->selectAll();
    form.RestoreBtnClick();
    EXPECT_EQ(names(section(0)), QStringList({"x"}));
    form.ClearBtnClick();
    EXPECT_EQ(form.History()->topLevelItemCount(), 0);
}

TEST_F(IniEdFormTest, RenamedSectionReplacesTheOldOneAndOtherProgramsSectionsStay)
{
    open("[Old]\r\nk=1\r\n\r\n[Kept]\r\n; a note\r\nv = 2\r\n");
    type("edSection", "New");
    form.CommitFields();
    EXPECT_EQ(sections(), QStringList({"New", "Kept"}));
    // Meanwhile another program adds a section of its own.
    write("Data.dat", onDisk() + "\r\n[Other]\r\no=3\r\n");
    ASSERT_TRUE(form.SaveFile());
    // Old is removed, Kept and Other stay in place, and the renamed section goes at the end.
    EXPECT_EQ(onDisk(),
              QByteArray("[Kept]\r\n; a note\r\nv = 2\r\n\r\n[Other]\r\no=3\r\n\r\n[New]\r\nk=1\r\n"));
    EXPECT_FALSE(form.Modified());
    EXPECT_TRUE(form.Saved());
    // A second save knows the file as it is now and changes nothing.
    type("edSection", "New");
    ASSERT_TRUE(form.SaveFile());
    EXPECT_EQ(onDisk(),
              QByteArray("[Kept]\r\n; a note\r\nv = 2\r\n\r\n[Other]\r\no=3\r\n\r\n[New]\r\nk=1\r\n"));
}

TEST_F(IniEdFormTest, EditedSectionKeepsItsPlaceAndItsComments)
{
    open("[A]\r\n; note\r\nk=1\r\nj=2\r\n\r\n[B]\r\nx=1\r\n");
    form.Tree()->setCurrentItem(section(0)->child(0));
    type("edValue", "5");
    form.Tree()->setCurrentItem(section(0)->child(1));
    form.DeleteNodeClick();
    ASSERT_TRUE(form.SaveFile());
    // Only the changed key line and the deleted line differ; the comment and the blank line before
    // B stay.
    EXPECT_EQ(onDisk(), QByteArray("[A]\r\n; note\r\nk=5\r\n\r\n[B]\r\nx=1\r\n"));
    // Sorted, the file takes the order of the tree.
    form.SortedClick(true);
    form.Tree()->setCurrentItem(section(1));
    form.CloneBtnClick();
    ASSERT_TRUE(form.SaveFile());
    // Written in tree order, section A loses its comment line, and the clone of B is named B1.
    EXPECT_EQ(onDisk(), QByteArray("[A]\r\nk=5\r\n\r\n[B]\r\nx=1\r\n\r\n[B1]\r\nx=1\r\n"));
}

TEST_F(IniEdFormTest, BlankNamesAreNotWritten)
{
    open("[A]\r\nk1=1\r\nk2=2\r\n[B]\r\nx=9\r\n");
    type("edSection", "  ");
    form.Tree()->setCurrentItem(section(1)->child(0));
    type("edItem", "");
    ASSERT_TRUE(form.SaveFile());
    // Whitespace-only names count as blank; with no section written, the file ends up empty.
    EXPECT_EQ(messages, QStringList({"Blank section not written", "Blank section not written",
                                     "Blank item not written"}));
    EXPECT_EQ(onDisk(), QByteArray(""));
}

TEST_F(IniEdFormTest, AddPutsAnEmptyNodeBeforeTheSelectedOne)
{
    open("[A]\r\nk=1\r\n");
    form.AddBtnClick();
    // Add inserts a nameless section holding one nameless key before the selected node.
    EXPECT_EQ(sections(), QStringList({"", "A"}));
    EXPECT_EQ(section(0)->childCount(), 1);
    type("edSection", "Z");
    form.Tree()->setCurrentItem(section(0)->child(0));
    type("edItem", "key");
    type("edValue", "v");
    form.Tree()->setCurrentItem(section(1)->child(0));
    form.AddBtnClick();
    EXPECT_EQ(names(section(1)), QStringList({"", "k"}));
    form.SortedClick(true);
    EXPECT_EQ(sections(), QStringList({"A", "Z"}));
    ASSERT_TRUE(form.SaveFile());
    // The empty key added before k is the only one left blank, so it alone is reported and
    // skipped.
    EXPECT_EQ(messages, QStringList({"Blank item not written"}));
    EXPECT_EQ(onDisk(), QByteArray("[A]\r\nk=1\r\n\r\n[Z]\r\nkey=v\r\n"));
}

TEST_F(IniEdFormTest, ClosingUnsavedAsksAndYesKeepsTheWindow)
{
    open("[Data]\r\nk=1\r\n");
    form.show();
    form.Tree()->setCurrentItem(section(0)->child(0));
    type("edValue", "2");
    answerYes = true;
    // With Yes the window stays open and nothing is written yet; with No it closes without saving.
    form.reject();
    EXPECT_EQ(questions, QStringList({"DATA.DAT has not been saved!\nDo you want to save first?"}));
    EXPECT_TRUE(form.isVisible());
    answerYes = false;
    form.reject();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(onDisk(), QByteArray("[Data]\r\nk=1\r\n"));
    // Closing stores the size of the splitter's first pane in the program's registry.
    EXPECT_EQ(kv::AppRegistry().ReadInteger("Settings", "SplitterPos", -1),
              form.findChild<QSplitter*>()->sizes()[0]);
}

TEST_F(IniEdFormTest, OpenOnlyInTheCompanionProgram)
{
    EXPECT_FALSE(form.findChild<QAction*>("OpenItem")->isEnabled());
}

} // namespace
