// The main window's project file commands: new, open, save, the XML import
// and export, the plain-text export and the box templates, with the question
// to save an edited project before it is replaced.
#include "app/TMainForm.h"
#include "app/TNewProjectForm.h"
#include "app/TPropertiesForm.h"
#include "base/KvError.h"
#include "core/CoreContext.h"
#include "core/ProductDatabase.h"
#include "core/ReadWarnings.h"
#include "core/TBox.h"
#include "core/TKelvista.h"
#include "databases/TSelectSectionForm.h"
#include "files/BoxTemplates.h"
#include "files/IniExport.h"
#include "files/KvdProject.h"
#include "files/TProjectProperties.h"
#include "files/XmlProject.h"
#include "services/TFolders.h"
#include "services/TxMRU.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QTimer>
#include <QUrl>

namespace {

// Project dates are stored as a count of days from this date: a project date of 1900-01-01 gives
// daysTo = 2, stored as 2.0.
const QDate kDayZero(1899, 12, 30);

/// The one message that lists what reading `source` had to change.
QString readWarningsText(const QString& source, const TReadWarnings& warnings)
{
    // The source is a file path or a template name, whichever the caller passes; the warning text
    // is trimmed so the box ends on the last warning and not on a blank line.
    return "Some values in " + source + " were outside the range their fields allow, or could not be " +
           "used, and have been changed:\n\n" + QString::fromStdString(warnings.Text()).trimmed();
}

} // namespace

// Gathers the properties dialog's fields into the record that the file writers and the XML import
// take. The dialog is the only holder of these values on the window's side, so each save or export
// reads them afresh.
TProjectProperties TMainForm::ProjectProperties() const
{
    TProjectProperties p;
    p.ProjectName = m_properties->ProjectName().toStdString();
    p.ProjectNumber = m_properties->ProjectNumber().toStdString();
    p.Description = m_properties->Description().toStdString();
    p.Author = m_properties->Author().toStdString();
    p.Company = m_properties->Company().toStdString();
    // A date before kDayZero gives a negative count.
    p.Date = double(kDayZero.daysTo(m_properties->ProjectDate()));
    return p;
}

// The reverse of ProjectProperties, used after a file or an import has been read.
void TMainForm::SetProjectProperties(const TProjectProperties& p)
{
    m_properties->SetProjectName(QString::fromStdString(p.ProjectName));
    m_properties->SetProjectNumber(QString::fromStdString(p.ProjectNumber));
    m_properties->SetDescription(QString::fromStdString(p.Description));
    m_properties->SetAuthor(QString::fromStdString(p.Author));
    m_properties->SetCompany(QString::fromStdString(p.Company));
    // The cast drops any fraction: a stored 2.9 becomes day 2, that is 1900-01-01.
    m_properties->SetProjectDate(kDayZero.addDays(qint64(p.Date)));
}

// The one template file behind New, the template list, and reading and writing a box template.
QString TMainForm::TemplateFile() const
{
    return kv::Folders().DataDir + kv::kTemplateFileName;
}

// Any EKvError is shown in a message rather than passed on to the caller.
void TMainForm::RestoreTemplateBackup()
{
    try {
        kv::RestoreTemplates(kv::Folders().DataDir.toStdString());
    } catch (const EKvError& e) {
        ShowMessage(QString::fromUtf8(e.what()));
    }
}

// As with the restore, an EKvError only becomes a message.
void TMainForm::BackupTemplateFile()
{
    try {
        kv::BackupTemplates(kv::Folders().DataDir.toStdString());
    } catch (const EKvError& e) {
        ShowMessage(QString::fromUtf8(e.what()));
    }
}

// Every message in this file passes through here; when m_messageFunc is set, it takes the text in
// place of the warning box.
void TMainForm::ShowMessage(const QString& text)
{
    if (m_messageFunc)
        m_messageFunc(text);
    else
        QMessageBox::warning(this, "Kelvista", text);
}

// Returns false only when the user cancels or chooses Yes and the save fails or is cancelled, so
// the caller keeps the current project. No returns true without saving.
bool TMainForm::AskToSave()
{
    if (!NeedsSaveQuestion(m_currentFile, m_saved)) return true;
    const QString question = m_currentFile + " not saved\nSave now?";
    const int answer = m_askFunc
                           ? m_askFunc(question)
                           : QMessageBox::warning(this, "Kelvista", question,
                                                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    // m_askFunc must answer with the QMessageBox button codes, since only Cancel and Yes are
    // tested and any other value counts as No.
    if (answer == QMessageBox::Cancel) return false;
    if (answer == QMessageBox::Yes) return ActionSaveExecute();
    return true;
}

void TMainForm::ActionNewExecute()
{
    CommitFocused();
    // The save question comes before the template dialog, so a cancel there leaves the project
    // untouched.
    if (!AskToSave()) return;
    if (m_newProjectForm->exec() != QDialog::Accepted) return;
    NewProject(m_newProjectForm->SelectedTemplate());
}

void TMainForm::NewProject(const QString& templateName)
{
    // The unique_ptr is reassigned, so the previous project object is destroyed here.
    m_project = std::make_unique<TKelvista>(*m_context, m_versionText.toStdString());
    TReadWarnings warnings;
    // An empty template name leaves the new box as TKelvista builds it.
    if (!templateName.isEmpty())
        kv::ReadTemplate(*m_context, TemplateFile().toStdString(), templateName.toStdString(), m_project->Box,
                         &m_project->Box->RoomAir, &warnings);
    // The pages show the new project before any warning box appears.
    ShowProject();
    if (!warnings.Empty()) ShowMessage(readWarningsText(templateName, warnings));
    m_properties->ResetProperties();
    RefreshProjectName();
    // The relative name makes the next Save go to Save As, and MarkModified then makes AskToSave
    // ask before this project is replaced.
    SetCurrentFile("noname.kvd");
    MarkModified();
}

QString TMainForm::DialogFolder() const
{
    // For "/p/a.kvd" this gives "/p"; for "noname.kvd" or an empty name it falls back to the
    // folder of the last open or write.
    const QFileInfo current(m_currentFile);
    if (!m_currentFile.isEmpty() && current.isAbsolute()) return current.absolutePath();
    return m_lastFolder;
}

void TMainForm::ActionOpenExecute()
{
    CommitFocused();
    if (!AskToSave()) return;
    // The current file is proposed, so Open followed by Enter reads it again from disk.
    const QString proposed = QDir(DialogFolder()).filePath(QFileInfo(m_currentFile).fileName());
    const QString path = QFileDialog::getOpenFileName(this, "Open", proposed, "Kelvista Data File(*.kvd)");
    if (!path.isEmpty()) OpenFile(path);
}

bool TMainForm::OpenFile(const QString& path)
{
    // A missing file is also dropped from the recent-files list, so the list stops offering it.
    if (!QFileInfo::exists(path)) {
        ShowMessage(path + " not found");
        m_recent->RemoveRecentFile(path);
        return false;
    }
    kv::TKvdContent content;
    try {
        content = kv::ReadKvdFile(path.toStdString(), *m_context, m_versionText.toStdString());
    } catch (const EKvError& e) {
        kv::MirrorDims(*m_project);
        // "Error reading file <path>", with the limit when the file is beyond one.
        ShowMessage(QString::fromUtf8(e.what()));
        return false;
    }
    // The project is replaced only after the read succeeds, so a failed read leaves the shown
    // project in place.
    m_project = std::move(content.Project);
    SetProjectProperties(content.Properties);
    ShowProject();
    if (!content.Warnings.Empty()) ShowMessage(readWarningsText(path, content.Warnings));
    RefreshProjectName();
    SetCurrentFile(path);
    m_lastFolder = QFileInfo(path).absolutePath();
    ShowSolved(false);
    if (m_context->settings.SolveOnLoad) ActionSolveExecute();
    // Marked saved last, after any solve on load, so the file just opened counts as saved.
    SetSaved(true);
    return true;
}

bool TMainForm::ActionSaveExecute()
{
    CommitFocused();
    // A new project has no folder yet: ask where it goes rather than writing
    // into whatever folder the program was started from.
    if (m_currentFile.isEmpty() || !QFileInfo(m_currentFile).isAbsolute()) return ActionSaveAsExecute();
    return WriteFile(m_currentFile);
}

bool TMainForm::ActionSaveAsExecute()
{
    CommitFocused();
    const QString proposed = QDir(DialogFolder()).filePath(QFileInfo(m_currentFile).fileName());
    QString path = QFileDialog::getSaveFileName(this, "Save As", proposed, "Kelvista Data File(*.kvd)");
    if (path.isEmpty()) return false;
    // Only a name without a suffix gets one: "plant" becomes "plant.kvd", while "plant.old" is
    // written as typed.
    if (QFileInfo(path).suffix().isEmpty()) path += ".kvd";
    return WriteFile(path);
}

// The current file name and folder change only after a successful write, so a failed Save As keeps
// the old name.
bool TMainForm::WriteFile(const QString& path)
{
    try {
        kv::WriteKvdFile(path.toStdString(), *m_project, ProjectProperties());
    } catch (const EKvError& e) {
        ShowMessage(QString::fromUtf8(e.what()));
        return false;
    }
    SetCurrentFile(path);
    m_lastFolder = QFileInfo(path).absolutePath();
    SetSaved(true);
    return true;
}

QString TMainForm::SiblingName(const QString& suffix) const
{
    const QFileInfo current(m_currentFile);
    // For "/p/a.b.kvd" with ".kvx" this gives "/p/a.b.kvx"; with no file name it gives "noname" in
    // DialogFolder.
    const QString base =
        current.completeBaseName().isEmpty() ? QString("noname") : current.completeBaseName();
    return QDir(DialogFolder()).filePath(base + suffix);
}

void TMainForm::ActionOpenKvxExecute()
{
    CommitFocused();
    const QString path =
        QFileDialog::getOpenFileName(this, "Open KVX File", SiblingName(".kvx"), "Kelvista XML File(*.kvx)");
    if (!path.isEmpty()) ImportKvx(path);
}

bool TMainForm::ImportKvx(const QString& path)
{
    // The properties start from the dialog's values and reach the dialog only after the import
    // succeeds; a false return and an exception both end with a message and false.
    TProjectProperties props = ProjectProperties();
    TReadWarnings warnings;
    try {
        if (!kv::ImportFromXml(*m_project, props, path.toStdString(), &warnings)) {
            ShowMessage("Error reading file " + path);
            return false;
        }
    } catch (const EKvError& e) {
        ShowMessage(QString::fromUtf8(e.what()));
        return false;
    }
    // The file names the products but not their properties: the page shows them from the
    // database (a product missing there is listed at the next solve).
    for (TProductLoad& product : m_project->Products)
        kv::LoadProductProperties(*m_context, product);
    SetProjectProperties(props);
    ShowProject();
    if (!warnings.Empty()) ShowMessage(readWarningsText(path, warnings));
    // The import changes neither the current file name nor the saved state.
    RefreshProjectName();
    return true;
}

void TMainForm::ActionSaveAsKvxExecute()
{
    CommitFocused();
    QString path = QFileDialog::getSaveFileName(this, "Save As KVX File", SiblingName(".kvx"),
                                                "Kelvista XML File(*.kvx)");
    if (path.isEmpty()) return;
    if (QFileInfo(path).suffix().isEmpty()) path += ".kvx";
    TReadWarnings warnings;
    try {
        kv::ExportToXml(*m_project, ProjectProperties(), path.toStdString(), &warnings);
    } catch (const EKvError& e) {
        ShowMessage(QString::fromUtf8(e.what()));
        return;
    }
    // Characters XML cannot hold, written as blanks: said once.
    if (!warnings.Empty()) ShowMessage(path + ": " + QString::fromUtf8(warnings.Text()));
}

void TMainForm::ActionExportIniExecute()
{
    CommitFocused();
    QString path = QFileDialog::getSaveFileName(this, "Export to INI File", SiblingName(".txt"),
                                                "Kelvista text file (*.txt)");
    if (path.isEmpty()) return;
    if (QFileInfo(path).suffix().isEmpty()) path += ".txt";
    try {
        kv::ExportToIniFile(*m_project, ProjectProperties(), path.toStdString());
    } catch (const EKvError& e) {
        // A failed export is only shown; nothing else on the window changes.
        ShowMessage(QString::fromUtf8(e.what()));
    }
}

QStringList TMainForm::TemplateNames() const
{
    std::vector<std::string> names;
    kv::ListTemplates(TemplateFile().toStdString(), names);
    QStringList list;
    for (const std::string& n : names)
        list << QString::fromStdString(n);
    // The order ignores case: "Alpha", "beta", "Cold".
    list.sort(Qt::CaseInsensitive);
    return list;
}

void TMainForm::ActionReadTemplateExecute()
{
    CommitFocused();
    TSelectSectionForm chooser(this);
    chooser.setWindowTitle("Select Room Template");
    chooser.SetItems(TemplateNames());
    chooser.SetSelectedName(QString::fromStdString(m_project->Box->Name));
    // A cancel or an empty selection reads nothing and leaves the box as it was.
    if (chooser.exec() != QDialog::Accepted || chooser.SelectedText().isEmpty()) return;
    ReadBoxTemplate(chooser.SelectedText());
}

bool TMainForm::ReadBoxTemplate(const QString& name)
{
    TReadWarnings warnings;
    // A failing read returns false with no message of its own, and only a successful read marks
    // the project modified.
    if (!kv::ReadTemplate(*m_context, TemplateFile().toStdString(), name.toStdString(), m_project->Box,
                          &m_project->Box->RoomAir, &warnings))
        return false;
    ShowProject();
    if (!warnings.Empty()) ShowMessage(readWarningsText(name, warnings));
    MarkModified();
    return true;
}

void TMainForm::ActionWriteTemplateExecute()
{
    CommitFocused();
    try {
        kv::WriteTemplate(*m_context, TemplateFile().toStdString(), *m_project->Box);
    } catch (const EKvError& e) {
        ShowMessage(QString::fromUtf8(e.what()));
    }
}

void TMainForm::ActionProjectExecute()
{
    CommitFocused();
    m_properties->SetFileName(m_currentFile);
    if (m_properties->exec() != QDialog::Accepted) return;
    RefreshProjectName();
    // Accepting the dialog refreshes the name, but only a real change marks the project modified.
    if (m_properties->Changed()) MarkModified();
}

void TMainForm::SetCommandLineFile(const QString& argument)
{
    if (argument.isEmpty()) return;
    const QUrl url(argument);
    m_commandLineFile = url.isLocalFile() ? url.toLocalFile() : QFileInfo(argument).absoluteFilePath();
    // The zero-delay timer runs the open once the event loop turns, not during construction.
    QTimer::singleShot(0, this, &TMainForm::OpenCommandLineFile);
}

void TMainForm::OpenCommandLineFile()
{
    // The flag makes the command-line file open at most once, however often this is called.
    if (m_commandLineOpened || m_commandLineFile.isEmpty()) return;
    m_commandLineOpened = true;
    // A file that is not there is said so ("not found"), not passed over in silence. A file
    // manager hands XML projects here too: those are imported as "O&pen KVX File" does.
    if (QFileInfo(m_commandLineFile).suffix().compare("kvx", Qt::CaseInsensitive) == 0 &&
        QFileInfo::exists(m_commandLineFile))
        ImportKvx(m_commandLineFile);
    else
        OpenFile(m_commandLineFile);
}

void TMainForm::OpenRecentFile(const QString& path)
{
    CommitFocused();
    // The save question comes first, and a cancel there leaves the recent file unopened.
    if (AskToSave()) OpenFile(path);
}
