#include "app/TNewProjectForm.h"
#include "app/TPropertiesForm.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(TPropertiesForm, CancelRestoresExactly)
{
    TPropertiesForm form;
    form.SetDescription("line one\r\nline two");
    form.SetProjectName("Dock 4");
    form.show();
    auto* comments = form.findChild<QPlainTextEdit*>("mmComments");
    comments->setFocus();
    QTest::keyClicks(comments, " and more");
    EXPECT_TRUE(form.Changed());
    form.findChild<QPushButton*>("CancelBtn")->click();
    EXPECT_EQ(form.result(), QDialog::Rejected);
    EXPECT_EQ(form.Description(), QString("line one\nline two"));
    EXPECT_EQ(form.ProjectName(), "Dock 4");
    EXPECT_FALSE(form.Changed());
}

TEST(TPropertiesForm, KeepAsDefaultStoresAuthorAndCompany)
{
    TPropertyDefaults stored;
    TPropertiesForm form;
    form.SetDefaultsStore([&stored] { return stored; },
                          [&stored](const TPropertyDefaults& d) { stored = d; });
    form.SetAuthor("A. Engineer");
    form.SetCompany("Cold Stores Ltd");
    form.SetProjectName("P1");
    form.show();
    form.findChild<QCheckBox*>("cbKeepDefault")->setChecked(true);
    form.findChild<QPushButton*>("AcceptBtn")->click();
    EXPECT_EQ(stored.Author, "A. Engineer");
    EXPECT_EQ(stored.Company, "Cold Stores Ltd");

    form.SetAuthor("someone else");
    form.SetDescription("old");
    form.ResetProperties();
    EXPECT_EQ(form.Author(), "A. Engineer");
    EXPECT_EQ(form.ProjectName(), "P1");
    EXPECT_EQ(form.Description(), "");
    EXPECT_EQ(form.ProjectDate(), QDate::currentDate());
}

TEST(TPropertiesForm, GeneralTabOnlyForAnExistingFile)
{
    EXPECT_EQ(TPropertiesForm::SizeText(2048), "2.00 KB (2048 bytes)");
    TPropertiesForm form;
    form.SetFileName("noname.kvd");
    form.show();
    EXPECT_FALSE(form.GeneralTabVisible());
    form.reject();

    QTemporaryDir dir;
    QFile f(dir.filePath("room.kvd"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(2048, 'x'));
    f.close();
    form.SetFileName(f.fileName());
    form.show();
    EXPECT_TRUE(form.GeneralTabVisible());
    EXPECT_EQ(form.findChild<QLabel*>("lbType")->text(), "Type: Kelvista Data File");
    form.reject();
}

TEST(TPropertiesForm, FileTypeIsNamed)
{
    const std::pair<const char*, const char*> cases[] = {
        {"/p/room.kvd", "Kelvista Data File"},
        {"/p/ROOM.KVX", "Kelvista XML File"},
        {"/p/room.qqz", "QQZ File"},
        {"/p/room", "File"},
    };
    for (const auto& [path, type] : cases)
        EXPECT_EQ(TPropertiesForm::TypeText(path), type) << path;
}

TEST(TNewProjectForm, ListsTemplatesSortedFirstSelected)
{
    TNewProjectForm form;
    form.SetTemplateSource([] { return QStringList{"Freezer", "Chiller"}; });
    form.show();
    EXPECT_EQ(form.SelectedTemplate(), "Chiller");
    form.reject();

    form.SetTemplateSource([] { return QStringList{}; });
    form.show();
    EXPECT_EQ(form.SelectedTemplate(), "");
    form.accept();
}

} // namespace

#include <QApplication>
#include <QLineEdit>

namespace {

TEST(TPropertiesForm, EnterUpAndDownMoveBetweenTheControls)
{
    TPropertiesForm form;
    form.show();
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    auto* name = form.findChild<QLineEdit*>("edName");
    auto* number = form.findChild<QLineEdit*>("edNumber");
    auto* comments = form.findChild<QPlainTextEdit*>("mmComments");
    name->setFocus();
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_TRUE(form.isVisible()) << "Enter does not close the window";
    EXPECT_TRUE(number->hasFocus());
    QTest::keyClick(number, Qt::Key_Down);
    EXPECT_TRUE(comments->hasFocus());
    QTest::keyClick(comments, Qt::Key_Return);
    EXPECT_TRUE(comments->hasFocus()) << "the comments take Enter as a line break";
    EXPECT_EQ(form.Description(), "\n");
    number->setFocus();
    QTest::keyClick(number, Qt::Key_Up);
    EXPECT_TRUE(name->hasFocus());
    form.reject();
}

// Both windows come back where the user left them.
TEST(TPropertiesForm, WindowsKeepTheirPlacement)
{
    const QPoint place(123, 77);
    {
        TPropertiesForm props;
        props.show();
        props.move(place);
        props.reject();
        TNewProjectForm newProject;
        newProject.show();
        newProject.move(place + QPoint(10, 10));
        newProject.reject();
    }
    TPropertiesForm props;
    EXPECT_EQ(props.pos(), place);
    TNewProjectForm newProject;
    EXPECT_EQ(newProject.pos(), place + QPoint(10, 10));
}

} // namespace
