#pragma once
// The main window: owns the open project, shows it on the Room, Product,
// Internal and Plant pages, and carries the menus, the tool bar and the
// two-panel status bar.
#include "app/TDisplayUnits.h"

#include <QMainWindow>
#include <QString>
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
class CoreContext;
class TKelvista;
class TGuiReporter;
class TIniEdForm;
class TIniPadForm;
class TPropertiesForm;
class TNewProjectForm;
struct TProjectProperties;
class QToolBar;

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
    TIniEdForm* m_productEditor = nullptr;
    TPropertiesForm* m_properties = nullptr;
    TNewProjectForm* m_newProjectForm = nullptr;
    QString m_lastFolder;
    QString m_lastPlace;
    std::function<int(const QString&)> m_askFunc;
    std::function<void(const QString&)> m_messageFunc;
    std::function<void(const QString&)> m_projectNameChanged;
    std::function<void()> m_beforeSolve;
    std::function<void()> m_afterSolve;
};
