/*
 * Tests the Help menu: which contact actions the settings file enables, how help pages are found
 * and handed to the desktop, the window's own browser when that fails, and the mail and web
 * address checks. The fixture points the program and install folders at temporary folders. It
 * replaces URL opening, program starting and messages with recorders, whose results handlerTakes
 * and startWorks choose. TearDown puts the original folders back.
 */
#include "app/HelpContacts.h"
#include "app/THelpBrowser.h"
#include "app/TMainForm.h"
#include "core/TBox.h"
#include "core/TKelvista.h"
#include "services/TFolders.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

void writeText(const QString& path, const QByteArray& text)
{
    // The parent folders are created first, so nested help paths can be written.
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}

// A main window whose program folder and installed files are temporary folders,
// with the desktop's handler and program starts recorded instead of done.
struct HelpFixture : ::testing::Test
{
    QTemporaryDir program;
    QTemporaryDir install;
    TFolders saved = kv::Folders();
    TMainForm form;
    QStringList messages;
    QList<QUrl> opened;
    // The recorded URL handler returns this. False makes the window fall back to its own browser.
    bool handlerTakes = true;
    QStringList started;
    bool startWorks = true;

    void SetUp() override
    {
        TFolders folders = saved;
        folders.ProgramDir = program.path() + "/";
        folders.InstallDir = install.path() + "/";
        kv::SetFolders(folders);
        form.SetMessageFunc([this](const QString& m) { messages << m; });
        form.SetOpenUrlFunc([this](const QUrl& url) {
            opened << url;
            return handlerTakes;
        });
        form.SetStartFunc([this](const QString& name, const QStringList& args) {
            started << name + " " + args.join(" ");
            return startWorks;
        });
    }
    void TearDown() override { kv::SetFolders(saved); }

    // Writes both keys under a Help section of the main settings file, then makes the window read
    // them again.
    void setContacts(const QByteArray& enquiry, const QByteArray& web)
    {
        writeText(kv::Folders().MainIniFile(),
                  "[Companions]\r\n\r\n[Help]\r\nEnquiry=" + enquiry + "\r\nWebSite=" + web + "\r\n");
        form.RefreshHelpContacts();
    }
};

TEST_F(HelpFixture, ContactEntriesFollowTheSettingsFile)
{
    struct Case
    {
        const char* enquiry;
        const char* web;
    };
    // The cases are both empty, only mail, only web, and blank mail with a one-letter web entry.
    // An action is enabled when its trimmed value is not empty, so two spaces count as empty while
    // x enables the web action.
    const Case cases[] = {{"", ""}, {"sales@example.com", ""}, {"", "https://example.com/"}, {"  ", "x"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.enquiry) + "|" + c.web);
        setContacts(c.enquiry, c.web);
        EXPECT_EQ(form.Action("ActionEnquiry")->isEnabled(), !QString(c.enquiry).trimmed().isEmpty());
        EXPECT_EQ(form.Action("ActionWebSite")->isEnabled(), !QString(c.web).trimmed().isEmpty());
    }
    // With no settings file both actions end disabled.
    QFile::remove(kv::Folders().MainIniFile());
    form.RefreshHelpContacts();
    EXPECT_FALSE(form.Action("ActionEnquiry")->isEnabled());
    EXPECT_FALSE(form.Action("ActionWebSite")->isEnabled());
}

TEST_F(HelpFixture, PagesOpenWithTheDesktopHandler)
{
    writeText(program.filePath("Help/Index.htm"), "<html><title>Index</title></html>");
    writeText(install.filePath("Manual/Manual.htm"), "<html><title>Manual</title></html>");
    // All three page actions are enabled before any page file is looked up.
    for (const char* name : {"ActionHelpContents", "ActionManual", "ActionTutorial"})
        EXPECT_TRUE(form.Action(name)->isEnabled()) << name;
    form.Action("ActionHelpContents")->trigger();
    form.Action("ActionManual")->trigger();
    // The program folder's copy first, else the installed one.
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[0], QUrl::fromLocalFile(program.filePath("Help/Index.htm")));
    EXPECT_EQ(opened[1], QUrl::fromLocalFile(install.filePath("Manual/Manual.htm")));
    EXPECT_TRUE(messages.isEmpty());
    // No built-in browser is created while the handler accepts.
    EXPECT_EQ(form.HelpBrowser(), nullptr);
}

TEST_F(HelpFixture, MissingPageGivesAMessage)
{
    form.Action("ActionTutorial")->trigger();
    EXPECT_TRUE(opened.isEmpty());
    ASSERT_EQ(messages.size(), 1);
    // The message names the program folder's path when neither folder has the page.
    EXPECT_EQ(messages[0], kv::Folders().ProgramDir + "Manual/Tutorial.htm\nnot found...");
}

TEST_F(HelpFixture, OwnWindowWhenTheHandlerFails)
{
    writeText(
        program.filePath("Manual/Tutorial.htm"),
        "<html><head><title>Tutorial</title></head><body><a href=\"Manual.htm#files\">m</a></body></html>");
    writeText(program.filePath("Manual/Manual.htm"), "<html><head><title>Manual</title></head><body>"
                                                     "<h2 id=\"files\">Files</h2></body></html>");
    // The handler refuses, so the page opens in the window's own browser.
    handlerTakes = false;
    form.Action("ActionTutorial")->trigger();
    ASSERT_NE(form.HelpBrowser(), nullptr);
    EXPECT_TRUE(form.HelpBrowser()->isVisible());
    EXPECT_EQ(form.HelpBrowser()->CurrentFile(), program.filePath("Manual/Tutorial.htm"));
    EXPECT_EQ(form.HelpBrowser()->windowTitle(), "Tutorial");
    EXPECT_TRUE(form.HelpBrowser()->Browser()->toPlainText().contains("m"));
    // A link to another page is followed inside the window.
    emit form.HelpBrowser()->Browser()->anchorClicked(QUrl("Manual.htm#files"));
    EXPECT_EQ(form.HelpBrowser()->CurrentFile(), program.filePath("Manual/Manual.htm"));
    EXPECT_EQ(form.HelpBrowser()->windowTitle(), "Manual");
    EXPECT_TRUE(messages.isEmpty());
    // The same window serves the next page.
    THelpBrowser* first = form.HelpBrowser();
    form.Action("ActionTutorial")->trigger();
    EXPECT_EQ(form.HelpBrowser(), first);
    EXPECT_EQ(first->CurrentFile(), program.filePath("Manual/Tutorial.htm"));
}

TEST_F(HelpFixture, EnquiryStartsTheMailProgramWithTheAddressAlone)
{
    setContacts("sales@example.com", "https://example.com/kelvista");
    form.Action("ActionEnquiry")->trigger();
    ASSERT_EQ(started.size(), 1);
    // The recorded start line shows the program name, a subject option, and the address alone as
    // the last argument.
    EXPECT_EQ(started[0], "xdg-email --subject Kelvista enquiry sales@example.com");
    form.Action("ActionWebSite")->trigger();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0], QUrl("https://example.com/kelvista"));
    EXPECT_TRUE(messages.isEmpty());

    // When both fail, each gives one message naming the address it tried.
    startWorks = false;
    handlerTakes = false;
    form.Action("ActionEnquiry")->trigger();
    form.Action("ActionWebSite")->trigger();
    ASSERT_EQ(messages.size(), 2);
    EXPECT_TRUE(messages[0].contains("sales@example.com"));
    EXPECT_TRUE(messages[1].contains("https://example.com/kelvista"));
}

TEST_F(HelpFixture, UnsoundContactsAreRefusedWithAMessage)
{
    // A mail entry that begins like an option and a web entry with a non-web scheme. Neither
    // reaches the starter or the handler, and each gets its own message.
    setContacts("--utf8 x@y.z", "file:///etc/passwd");
    form.Action("ActionEnquiry")->trigger();
    form.Action("ActionWebSite")->trigger();
    EXPECT_TRUE(started.isEmpty());
    EXPECT_TRUE(opened.isEmpty());
    ASSERT_EQ(messages.size(), 2);
    EXPECT_TRUE(messages[0].contains("is not an e-mail address"));
    EXPECT_TRUE(messages[1].contains("is not an http or https address"));
}

// A file manager hands either project form to the program: the XML one is imported.
TEST(TMainFormDesktop, ProjectFilesNamedByAFileManager)
{
    // Each example is passed as a file URL.
    for (const char* name : {"chiller-fruit.kvd", "chiller-fruit.kvx"}) {
        SCOPED_TRACE(name);
        const QString path = QString(KV_SOURCE_DIR) + "/examples/" + name;
        TMainForm started;
        QStringList shown;
        started.SetMessageFunc([&shown](const QString& m) { shown << m; });
        started.SetCommandLineFile(QUrl::fromLocalFile(path).toString());
        QApplication::processEvents();
        EXPECT_TRUE(shown.isEmpty()) << shown.join('\n').toStdString();
        EXPECT_EQ(started.Project().Box->Name, "Fruit chiller");
        EXPECT_EQ(started.Project().Products.size(), 1u);
        // The binary file becomes the current file; an import stays unnamed until saved.
        EXPECT_EQ(started.CurrentFile(), QString(name).endsWith(".kvd") ? path : QString("noname.kvd"));
    }
}

TEST(HelpContacts, AddressRules)
{
    struct Case
    {
        const char* text;
        bool mail;
        bool web;
    };
    // The cases show the rules. A mail address needs one @, no spaces, no leading dash and a
    // dotted domain, so localhost fails. A web address needs http or https and a host.
    const Case cases[] = {
        {"sales@example.com", true, false},
        {"first.last+kv@mail.example.org", true, false},
        {"-x@example.com", false, false},
        {"a b@example.com", false, false},
        {"a@b@example.com", false, false},
        {"nobody", false, false},
        {"a@localhost", false, false},
        {"http://example.com", false, true},
        {"https://example.com/kelvista/index.html?x=1", false, true},
        {"ftp://example.com", false, false},
        {"javascript:alert(1)", false, false},
        {"https://", false, false},
        {"", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(kv::IsMailAddress(c.text), c.mail);
        EXPECT_EQ(kv::IsWebAddress(c.text), c.web);
    }
}

} // namespace
