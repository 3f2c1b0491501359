// Data files that are not sound INI text: both editors open them and save them
// back without losing the lines they did not touch.
#include "databases/IniTextEdit.h"
#include "databases/IniTreeNode.h"
#include "databases/TIniEdForm.h"
#include "databases/TIniPadForm.h"
#include "databases/tests/DatabaseTestKit.h"

#include <QLineEdit>
#include <QTextCursor>
#include <QTreeWidget>

#include <random>

namespace {

/// Bytes of every value but the line ends, a line of a megabyte, a header without "]", and at
/// the end the one section the tests edit.
QByteArray badFile()
{
    std::mt19937 random(7);
    QByteArray garbage;
    for (int i = 0; i < 4000; ++i) {
        const auto c = static_cast<char>(random() % 256);
        if (c != '\r' && c != '\n') garbage += c;
    }
    return "[Good]\r\nA=1\r\n" + garbage + "\r\n[Missing\r\nk=v\r\n" + QByteArray(1 << 20, 'x') +
           "\r\n\r\n[Edit]\r\nKey=old\r\n";
}

class IniBadInputTest : public DatabaseFormTest
{
protected:
    IniBadInputTest() { write("Bad.dat", original); }
    QByteArray onDisk() const
    {
        QFile f(file("Bad.dat"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    /// The bytes before the edited section.
    QByteArray untouched() const { return original.left(original.indexOf("[Edit]")); }

    const QByteArray original = badFile();
    QStringList messages;
};

TEST_F(IniBadInputTest, TreeEditorKeepsTheLinesItDidNotEdit)
{
    TIniEdForm form;
    form.SetMessageFunc([this](const QString& m) { messages << m; });
    form.SetFile(file("Bad.dat"));
    form.LoadFile();
    QTreeWidget* tree = form.Tree();
    ASSERT_GE(tree->topLevelItemCount(), 3);
    QTreeWidgetItem* edit = tree->topLevelItem(tree->topLevelItemCount() - 1);
    EXPECT_EQ(kv::NodeName(tree->topLevelItem(1)), "Missing");
    ASSERT_EQ(kv::NodeName(edit), "Edit");
    tree->setCurrentItem(edit->child(0));
    auto* value = form.findChild<QLineEdit*>("edValue");
    value->setText("new");
    value->setModified(true);
    ASSERT_TRUE(form.SaveFile());
    EXPECT_EQ(messages, QStringList());
    const QByteArray saved = onDisk();
    EXPECT_TRUE(saved.startsWith(untouched()));
    EXPECT_EQ(saved.mid(untouched().size()), QByteArray("[Edit]\r\nKey=new\r\n"));

    // A key of the huge section deleted: its other lines stay where they are.
    tree->setCurrentItem(tree->topLevelItem(1)->child(0));
    form.DeleteNodeClick();
    ASSERT_TRUE(form.SaveFile());
    QByteArray expected = original;
    expected.replace("[Missing\r\nk=v\r\n", "[Missing\r\n").replace("Key=old", "Key=new");
    EXPECT_TRUE(onDisk() == expected);
}

TEST_F(IniBadInputTest, TextEditorKeepsTheLinesItDidNotEdit)
{
    TIniPadForm form;
    form.SetFileName(file("Bad.dat"));
    form.LoadFile();
    QTextCursor cursor(form.TextEdit()->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText("Added=1");
    ASSERT_TRUE(form.Modified());
    ASSERT_TRUE(form.SaveFile());
    EXPECT_TRUE(onDisk() == original + "Added=1") << "saved " << onDisk().size() << " bytes";
}

TEST_F(IniBadInputTest, ReadOnlyFileIsNotReplaced)
{
    QFile::setPermissions(file("Bad.dat"), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    TIniEdForm tree;
    tree.SetMessageFunc([this](const QString& m) { messages << m; });
    tree.SetFile(file("Bad.dat"));
    tree.LoadFile();
    tree.DeleteNodeClick();
    EXPECT_FALSE(tree.SaveFile());
    EXPECT_TRUE(tree.Modified());

    TIniPadForm pad;
    pad.SetMessageFunc([this](const QString& m) { messages << m; });
    pad.SetFileName(file("Bad.dat"));
    pad.LoadFile();
    pad.SetText("[A]\nk=1\n");
    EXPECT_FALSE(pad.SaveFile());
    EXPECT_TRUE(pad.Modified());
    EXPECT_EQ(pad.Text(), "[A]\nk=1\n");
    const QString expected = "Unable to write to " + file("Bad.dat");
    EXPECT_EQ(messages, QStringList({expected, expected}));
    EXPECT_EQ(pad.StatusText(), expected);
    EXPECT_TRUE(onDisk() == original);
}

} // namespace
