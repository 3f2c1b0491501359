#pragma once
// The main window: owns the open project, shows it on the Room, Product,
// Internal and Plant pages, and carries the menus, the tool bar and the
// two-panel status bar.
#include <QMainWindow>
#include <QString>
#include <functional>
#include <map>

class QAction;
class QLabel;
class QMenu;
class QTabWidget;
class TxMRU;
class TIdealTemperatureForm;
class TProductPage;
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

    /// A project file named on the command line, opened at the first activation.
    void SetCommandLineFile(const QString& path) { m_commandLineFile = path; }
    QString CommandLineFile() const { return m_commandLineFile; }
    /// "Kelvista " and the version text.
    QString VersionText() const { return m_versionText; }
    TxMRU* RecentFiles() const { return m_recent; }

    /// The text of status panel 1 for a solved project; set by the owner of the units.
    using SolvedTextFunc = std::function<QString()>;
    void SetSolvedTextFunc(SolvedTextFunc f) { m_solvedText = std::move(f); }

    /// The Product page; it shows a project once it is given one (TProductPage::SetProject).
    TProductPage* ProductPage() const { return m_productPage; }
    /// The ideal storage temperatures, modal, shown in `unit` (an index of the temperature
    /// kind); true on OK with the chosen temperature in °C. For the room temperature's button.
    bool ChooseIdealTemperature(int unit, double& temperature);

protected:
    void closeEvent(QCloseEvent* event) override;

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
    void buildProductPage();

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
    QString m_versionText;
    TxMRU* m_recent = nullptr;
    bool m_saved = true;
    bool m_resultsShown = false;
    SolvedTextFunc m_solvedText;
    TProductPage* m_productPage = nullptr;
    TIdealTemperatureForm* m_idealTemps = nullptr;
};
