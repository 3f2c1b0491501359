#pragma once
// The main window: owns the open project, shows it on the Room, Product,
// Internal and Plant pages, and carries the menus, the tool bar and the
// two-panel status bar.
#include "app/HelpContacts.h"
#include "app/TDisplayUnits.h"

#include <QMainWindow>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QLabel;
class QMenu;
class QTabWidget;
class TxMRU;
class TIdealTemperatureForm;
class TPressureForm;
class TSelectLocationForm;
class TProductPage;
class TProjectPage;
class TRoomPage;
class TInternalPage;
class TPlantPage;
class TPlantDesignForm;
class CoreContext;
class TKelvista;
class TGuiReporter;
class TIniEdForm;
class TIniPadForm;
class TCompositeEdForm;
class TPropertiesForm;
class TNewProjectForm;
class TTemplateEditorForm;
struct TProjectProperties;
class QToolBar;
class QUrl;
class THelpBrowser;
class QPrinter;
class TRepUnitsForm;
class TLoadSumForm;

class TMainForm : public QMainWindow
{
    Q_OBJECT
public:
    explicit TMainForm(QWidget* parent = nullptr);
    ~TMainForm() override;

    /// Status panel 1 for the current results; `solved` false shows "Not Solved...".
    void ShowSolved(bool solved);
    /// The effect of every edit: not saved, results not current, "* " before the file name.
    void MarkModified();
    /// Saved state of the project; true shows two blanks before the file name.
    void SetSaved(bool saved);
    bool Saved() const { return m_saved; }
    bool ResultsShown() const { return m_resultsShown; }

    QString CurrentFile() const { return m_currentFile; }
    void SetCurrentFile(const QString& path);

    /// The texts of the two status panels.
    QString StatusSolvedText() const;
    QString StatusFileText() const;

    /// An action by its object name ("ActionSolve"); null when there is none.
    QAction* Action(const QString& name) const;

    /// Whether leaving the project needs the question to save: not when saved, not
    /// without a file, not for "noname" (whole path without extension, any case).
    static bool NeedsSaveQuestion(const QString& currentFile, bool saved);

    /// A project file named on the command line: a path (relative to the working folder) or
    /// a "file:" URL, as a file manager passes it. It is opened as soon as the event loop
    /// runs, whether or not a window manager ever activates the window.
    void SetCommandLineFile(const QString& argument);
    QString CommandLineFile() const { return m_commandLineFile; }
    /// Opens the command-line file, once (Open without the question to save).
    void OpenCommandLineFile();
    /// "Kelvista " and the version text.
    QString VersionText() const { return m_versionText; }
    TxMRU* RecentFiles() const { return m_recent; }

    /// The open project and the calculation context it lives in.
    TKelvista& Project() const { return *m_project; }
    CoreContext& Context() const { return *m_context; }
    TDisplayUnits& DisplayUnits() { return m_units; }

    /// Every page shown again from the project.
    void ShowProject();
    /// "&Metric" (false) or "&Imperial" (true) for every field and display unit.
    void ApplyUnits(bool imperial);
    /// Ticks "&Metric" or "&Imperial" when every field and display unit is of that set.
    void RefreshUnitTicks();
    TRoomPage* RoomPage() const { return m_roomPage; }
    TInternalPage* InternalPage() const { return m_internalPage; }
    TPlantPage* PlantPage() const { return m_plantPage; }

    // Project file commands.
    /// Whether to go on with replacing the project: asks to save an edited one.
    bool AskToSave();
    void ActionNewExecute();
    /// A new project, from the named box template when not empty.
    void NewProject(const QString& templateName);
    void ActionOpenExecute();
    /// Opens a project file; false (the open project unchanged) when it cannot be read.
    bool OpenFile(const QString& path);
    bool ActionSaveExecute();
    bool ActionSaveAsExecute();
    /// Writes the project file; false (and a message) when it could not be written.
    bool WriteFile(const QString& path);
    void ActionOpenKvxExecute();
    bool ImportKvx(const QString& path);
    void ActionSaveAsKvxExecute();
    void ActionExportIniExecute();
    void ActionReadTemplateExecute();
    bool ReadBoxTemplate(const QString& name);
    void ActionWriteTemplateExecute();
    void ActionProjectExecute();
    /// "&Box Designer": the template editor on a copy of the box; copied back on OK.
    void ActionBoxDesignerExecute();
    TTemplateEditorForm* TemplateEditor() const { return m_templateEditor; }
    /// The box template names, sorted.
    QStringList TemplateNames() const;
    /// The project's descriptive properties, as the properties window holds them.
    TProjectProperties ProjectProperties() const;
    void SetProjectProperties(const TProjectProperties& props);
    TPropertiesForm* PropertiesForm() const { return m_properties; }
    /// The project name, or "Project" when it is empty.
    QString ProjectNameText() const;
    QString LastFolder() const { return m_lastFolder; }

    /// Replace the question to save (returns a QMessageBox button) and the message boxes (tests).
    void SetAskFunc(std::function<int(const QString&)> f) { m_askFunc = std::move(f); }
    void SetMessageFunc(std::function<void(const QString&)> f) { m_messageFunc = std::move(f); }
    /// Told the project name text whenever it may have changed (the Room page's link).
    void SetProjectNameFunc(std::function<void(const QString&)> f) { m_projectNameChanged = std::move(f); }

    /// Takes over the value of the field being typed in (before any command).
    void CommitFocused();
    /// "&Solve": the pages copied into the project, the load calculation, the status.
    void ActionSolveExecute();
    /// "&Copy Loads to Clipboard".
    void ActionCopyLoadsExecute();
    /// "S&ettings": the settings file in the text editor, read again when saved.
    void ActionSettingsExecute();
    /// "&Reset Defaults": the default calculation settings written to the file.
    void ActionResetDefaultsExecute();
    /// "Wall &Composite Designer": the composite designer, modal.
    void ActionCompositeDesignerExecute();
    /// "Building &Materials": the materials file in the text editor.
    void ActionBuildingMaterialsExecute();
    /// Once a composite was written: every structure takes its U-value and thickness again.
    void RefreshProjectComposites();
    /// The composite designer (for tests).
    TCompositeEdForm* CompositeDesigner() const { return m_compositeEd; }
    /// "&Product Properties": the product database in the INI tree editor, read again when saved.
    void ActionProductPropertiesExecute();
    /// The product database editor (for tests); made at its first use.
    TIniEdForm* ProductEditor();
    /// The text of status panel 1 for a solved project: "Plant: " with the duty and the duty per m².
    QString SolvedText() const;
    /// The settings file editor (for tests).
    TIniPadForm* SettingsEditor() const { return m_settingsEditor; }

    /// Hooks of the pages: copy their state into the project before a solve, show it after.
    void SetSolveHooks(std::function<void()> before, std::function<void()> after)
    {
        m_beforeSolve = std::move(before);
        m_afterSolve = std::move(after);
    }

    /// The Product page; it shows a project once it is given one (TProductPage::SetProject).
    TProductPage* ProductPage() const { return m_productPage; }
    /// The ideal storage temperatures, modal, shown in `unit` (an index of the temperature
    /// kind); true on OK with the chosen temperature in °C. For the room temperature's button.
    bool ChooseIdealTemperature(int unit, double& temperature);
    /// The barometer, modal, with `pressure` (kPa); at the mouse position the first time.
    /// True on OK with the pressure and the chosen place's name (empty when none was chosen).
    bool EditBarometer(double& pressure, std::string& place);
    /// The barometer window once it has been opened, else null.
    TPressureForm* Barometer() const { return m_barometer; }
    /// The place last chosen for a project (stored as "LastPlace").
    QString LastPlace() const { return m_lastPlace; }

    // Help menu.
    /// Opens `relative` ("Manual/Manual.htm") of the program folder with the desktop's
    /// handler, or in the program's own help window when the handler fails; a message
    /// when the page is missing.
    void OpenHelpPage(const QString& relative);
    /// "Send an &Enquiry...": the mail program (xdg-email) with the address of [Help].
    void ActionEnquiryExecute();
    /// "Kelvista on the &Web": the web page of [Help] in the desktop's browser.
    void ActionWebSiteExecute();
    /// The contact entries read again from the main settings file, enabled when set.
    void RefreshHelpContacts();
    /// The program's own help window once it has been needed, else null.
    THelpBrowser* HelpBrowser() const { return m_helpBrowser; }
    /// Replace the desktop's handler and the start of a program (tests); each returns
    /// whether it was taken.
    void SetOpenUrlFunc(std::function<bool(const QUrl&)> f) { m_openUrlFunc = std::move(f); }
    void SetStartFunc(std::function<bool(const QString&, const QStringList&)> f)
    {
        m_startFunc = std::move(f);
    }
    /// "Mirokan Program...": the plant designer, modal.
    void ActionPlantDesignerExecute();
    /// "Select Plant" of the Plant page: solve, then the plant selection library's answer
    /// (or why there is none) in the page's plant label.
    void SelectPlantExecute();
    TPlantDesignForm* PlantDesigner() const { return m_plantDesigner; }
    /// The folders searched for the plant selection library (tests point it elsewhere).
    void SetPlantLibraryFolders(const QStringList& folders) { m_plantLibraryFolders = folders; }
    // Reports, the load summary and mail (TMainForm_Reports.cpp).
    /// The report units dialog; its array is the one the reports use.
    TRepUnitsForm* RepUnitsForm() const { return m_repUnits; }
    TLoadSumForm* LoadSumForm() const { return m_loadSum; }
    /// The printer the reports print on and the preview pages are sized for.
    QPrinter& Printer() const { return *m_printer; }
    /// The load summary shown again from the project (when the window exists).
    void RefreshLoadSummary();
    /// "&Loads Breakdown": shows or hides the load summary window.
    void ActionLoadsBreakdownExecute(bool checked);
    /// The load summary window as a page of the page control (true) or floating (false).
    void SetLoadSummaryDocked(bool docked);
    /// Solves when the results are not current; false (and "Solve first before report...")
    /// when they are still not current afterwards.
    bool PrepareReport();
    void ActionSummaryReportExecute();
    void ActionDetailedReportExecute();
    void ActionReportUnitsExecute();
    void ActionPrinterSetupExecute();
    /// "S&end": the saved project file in a new message of the user's mail program.
    void ActionSendExecute();
    /// The mail launcher program (tests pass a fake one).
    void SetMailLauncher(const QString& program) { m_mailLauncher = program; }
    /// Replaces showing a report in the preview (tests): told summary (true) or detailed.
    void SetReportFunc(std::function<void(bool)> f) { m_reportFunc = std::move(f); }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildUi();
    void buildActions();
    void buildMenus();
    void buildToolBar();
    void buildPages();
    void buildStatusBar();
    QAction* addAction(const QString& name, const QString& text, const QKeySequence& key = {});
    void RefreshFilePanel();
    void OpenRecentFile(const QString& path);
    void ShowMessage(const QString& text);
    void RefreshProjectName();
    QString TemplateFile() const;
    /// "boxes.dat" merged with its backup at start-up, copied to the backup at exit.
    void RestoreTemplateBackup();
    void BackupTemplateFile();
    QString DialogFolder() const;
    QString SiblingName(const QString& suffix) const;
    void buildProductPage();
    void buildProjectPages();
    /// The air state window of the zone grid's property buttons and the ventilation air button.
    void buildAirStateWindow();
    std::vector<TProjectPage*> ProjectPages() const;
    void ShowProjectPages();
    void ReadPageSettings();
    void ReadUserSettings();
    void InstallKeyNavigation();
    void WriteUserSettings() const;
    void WritePageSettings() const;
    void createProject();
    void connectActions();
    void buildHelpMenu();
    void connectHelp();
    bool OpenUrl(const QUrl& url);
    bool StartProgram(const QString& program, const QStringList& arguments);
    void connectPlantActions();
    void connectBoxDesigner();
    void connectCompositeActions();
    void buildReportWindows();
    void connectReportActions();
    void ShowReport(bool summary);
    void ReadLoadSummarySettings();
    void WriteLoadSummarySettings() const;

    QTabWidget* PageControl = nullptr;
    QWidget* RoomSheet = nullptr;
    QWidget* ProductSheet = nullptr;
    QWidget* InternalSheet = nullptr;
    QWidget* PlantSheet = nullptr;
    QToolBar* ToolBar = nullptr;
    QMenu* ReopenMenu = nullptr;
    QLabel* m_panelSolved = nullptr;
    QLabel* m_panelFile = nullptr;
    std::map<QString, QAction*> m_actions;

    QString m_currentFile = "noname.kvd";
    QString m_commandLineFile;
    bool m_commandLineOpened = false;
    QString m_versionText;
    TxMRU* m_recent = nullptr;
    bool m_saved = true;
    bool m_resultsShown = false;
    TProductPage* m_productPage = nullptr;
    TRoomPage* m_roomPage = nullptr;
    TInternalPage* m_internalPage = nullptr;
    TPlantPage* m_plantPage = nullptr;
    TIdealTemperatureForm* m_idealTemps = nullptr;
    TPressureForm* m_barometer = nullptr;
    TSelectLocationForm* m_locationForm = nullptr;
    std::unique_ptr<TGuiReporter> m_reporter;
    std::unique_ptr<CoreContext> m_context;
    std::unique_ptr<TKelvista> m_project;
    TDisplayUnits m_units;
    TIniPadForm* m_settingsEditor = nullptr;
    TCompositeEdForm* m_compositeEd = nullptr;
    TIniEdForm* m_productEditor = nullptr;
    TPropertiesForm* m_properties = nullptr;
    TNewProjectForm* m_newProjectForm = nullptr;
    TPlantDesignForm* m_plantDesigner = nullptr;
    QStringList m_plantLibraryFolders;
    TTemplateEditorForm* m_templateEditor = nullptr;
    QString m_lastFolder;
    QString m_lastPlace;
    std::function<int(const QString&)> m_askFunc;
    std::function<void(const QString&)> m_messageFunc;
    std::function<void(const QString&)> m_projectNameChanged;
    std::function<void()> m_beforeSolve;
    std::function<void()> m_afterSolve;
    THelpBrowser* m_helpBrowser = nullptr;
    THelpContacts m_helpContacts;
    std::function<bool(const QUrl&)> m_openUrlFunc;
    std::function<bool(const QString&, const QStringList&)> m_startFunc;
    TRepUnitsForm* m_repUnits = nullptr;
    TLoadSumForm* m_loadSum = nullptr;
    std::unique_ptr<QPrinter> m_printer;
    QString m_mailLauncher;
    std::function<void(bool)> m_reportFunc;
};
