// The Help menu: the help pages, the manual and the tutorial shipped with the program,
// and the two ways to contact the maker that the main settings file names.
#include "app/HelpContacts.h"
#include "app/THelpBrowser.h"
#include "app/TMainForm.h"
#include "services/TFolders.h"

#include <QAction>
#include <QDesktopServices>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QUrl>

void TMainForm::buildHelpMenu()
{
    QMenu* help = menuBar()->addMenu("&Help");
    help->setObjectName("HelpMenu");
    for (const char* n : {"ActionHelpContents", "ActionManual", "ActionTutorial"})
        help->addAction(Action(n));
    help->addSeparator();
    help->addAction(addAction("ActionEnquiry", "Send an &Enquiry..."));
    help->addAction(addAction("ActionWebSite", "Kelvista on the &Web"));
    help->addSeparator();
    help->addAction(Action("ActionAbout"));
}

void TMainForm::connectHelp()
{
    const std::pair<const char*, const char*> pages[] = {
        {"ActionHelpContents", "Help/Index.htm"},
        {"ActionManual", "Manual/Manual.htm"},
        {"ActionTutorial", "Manual/Tutorial.htm"},
    };
    for (const auto& [name, page] : pages) {
        const QString relative = page;
        connect(Action(name), &QAction::triggered, this, [this, relative] { OpenHelpPage(relative); });
    }
    connect(Action("ActionEnquiry"), &QAction::triggered, this, &TMainForm::ActionEnquiryExecute);
    connect(Action("ActionWebSite"), &QAction::triggered, this, &TMainForm::ActionWebSiteExecute);
    RefreshHelpContacts();
}

void TMainForm::RefreshHelpContacts()
{
    m_helpContacts = kv::ReadHelpContacts(kv::Folders().MainIniFile());
    // Shipped empty: an installation that has somebody to write to fills them in.
    Action("ActionEnquiry")->setEnabled(!m_helpContacts.Enquiry.isEmpty());
    Action("ActionWebSite")->setEnabled(!m_helpContacts.WebSite.isEmpty());
}

bool TMainForm::OpenUrl(const QUrl& url)
{
    return m_openUrlFunc ? m_openUrlFunc(url) : QDesktopServices::openUrl(url);
}

bool TMainForm::StartProgram(const QString& program, const QStringList& arguments)
{
    // An argument list, never a shell: the address cannot become a command.
    return m_startFunc ? m_startFunc(program, arguments) : QProcess::startDetached(program, arguments);
}

void TMainForm::OpenHelpPage(const QString& relative)
{
    const QString file = kv::FindHelpFile(kv::Folders().ProgramDir, kv::Folders().InstallDir, relative);
    if (file.isEmpty()) {
        ShowMessage(kv::Folders().ProgramDir + relative + "\nnot found...");
        return;
    }
    if (OpenUrl(QUrl::fromLocalFile(file))) return;
    // No handler for HTML pages on this desktop: the program's own window shows them.
    if (!m_helpBrowser) m_helpBrowser = new THelpBrowser(this);
    m_helpBrowser->ShowFile(file);
}

void TMainForm::ActionEnquiryExecute()
{
    const QString address = m_helpContacts.Enquiry;
    if (!kv::IsMailAddress(address)) {
        ShowMessage("The enquiry address \"" + address + "\" in section [Help] of " +
                    kv::Folders().MainIniFile() + " is not an e-mail address.");
        return;
    }
    if (!StartProgram("xdg-email", {"--subject", "Kelvista enquiry", address}))
        ShowMessage("No mail program could be started. Please write to " + address + ".");
}

void TMainForm::ActionWebSiteExecute()
{
    const QString page = m_helpContacts.WebSite;
    if (!kv::IsWebAddress(page)) {
        ShowMessage("The web page \"" + page + "\" in section [Help] of " + kv::Folders().MainIniFile() +
                    " is not an http or https address.");
        return;
    }
    if (!OpenUrl(QUrl(page, QUrl::StrictMode)))
        ShowMessage("No web browser could be started. The page is " + page + ".");
}
