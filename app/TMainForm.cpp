#include "app/TMainForm.h"

#include "app/LoadsClipboard.h"
#include "app/LoadsNote.h"
#include "app/TGuiReporter.h"
#include "app/TNewProjectForm.h"
#include "app/TPlantPage.h"
#include "app/TProductPage.h"
#include "app/TPropertiesForm.h"
#include "app/TRoomPage.h"
#include "base/KvError.h"
#include "controls/TxCustomEdit.h"
#include "controls/UnitSets.h"
#include "core/CalcSettings.h"
#include "core/CoreContext.h"
#include "core/MoistAir.h"
#include "core/ReadWarnings.h"
#include "core/TKelvista.h"
#include "core/Units.h"
#include "databases/TIniPadForm.h"
#include "services/TAboutBox.h"
#include "services/TCompanions.h"
#include "services/TFolders.h"
#include "services/TPlacement.h"
#include "services/TRegistry.h"
#include "services/TRegistryDefaultsStore.h"
#include "services/TVersion.h"
#include "services/TxMRU.h"
#include "tools/TAirMixForm.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QFileInfo>
#include <QIcon>
#include <QLabel>
#include <QMenuBar>
#include <QPrinter>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>

TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent)
{
    setObjectName("MainForm");
    buildUi();
    // The window keeps between these sizes; it can be minimised but not maximised.
    setMinimumSize(460, 460);
    setMaximumSize(580, 640);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    resize(460, 480);
    kv::RestorePlacement(this);
    m_versionText = kv::VersionText();
    setWindowTitle("Kelvista " + m_versionText);
    m_recent = new TxMRU(this);
    m_recent->InitRecentFiles(ReopenMenu, nullptr, [this](const QString& path) { OpenRecentFile(path); });
    // Before any template is used: templates kept only in the backup come back.
    RestoreTemplateBackup();
    createProject();
    m_settingsEditor = new TIniPadForm(this);
    m_properties = new TPropertiesForm(this);
    m_properties->SetDefaultsStore(
        [] {
            TRegistry& r = kv::AppRegistry();
            return TPropertyDefaults{
                r.ReadString("File Properties", "Name", ""), r.ReadString("File Properties", "Number", ""),
                r.ReadString("File Properties", "Author", kv::Folders().RegisteredOwner),
                r.ReadString("File Properties", "Company", kv::Folders().RegisteredOrganization)};
        },
        [](const TPropertyDefaults& d) {
            TRegistry& r = kv::AppRegistry();
            r.WriteString("File Properties", "Name", d.Name);
            r.WriteString("File Properties", "Number", d.Number);
            r.WriteString("File Properties", "Author", d.Author);
            r.WriteString("File Properties", "Company", d.Company);
        });
    m_properties->ResetProperties();
    m_newProjectForm = new TNewProjectForm(this);
    m_newProjectForm->SetTemplateSource([this] { return TemplateNames(); });
    m_lastFolder = kv::AppRegistry().ReadString("Settings", "LastFolder", kv::Folders().ProgramDir);
    if (!QFileInfo(m_lastFolder).isDir()) m_lastFolder = kv::Folders().ProgramDir;
    connectActions();
    ReadPageSettings();
    ReadUserSettings();
    buildReportWindows();
    ShowProject();
    RefreshUnitTicks();
}

void TMainForm::ShowProject()
{
    // The pages ask for the project each time: they show the one now owned, never the one
    // it replaced. The product list comes first, so the display units show its selection.
    ShowProjectPages();
    m_productPage->ShowPage();
    m_productPage->SetDisplayUnits(m_units.AirTemp, m_units.SpecificHeat, m_units.HeatOfRespir);
}

void TMainForm::createProject()
{
    m_reporter = std::make_unique<TGuiReporter>(this);
    const TFolders& folders = kv::Folders();
    m_context =
        std::make_unique<CoreContext>(folders.DataDir.toStdString(), folders.ProgramDir.toStdString());
    m_context->setReporter(m_reporter.get());
    try {
        TReadWarnings warnings;
        kv::LoadSettings(m_context->settings, m_context->settingsFile(), &warnings);
        if (!warnings.Empty()) m_reporter->showMessage(MessageKind::Warning, warnings.Text());
    } catch (const EKvError& e) {
        // An unwritable settings file: the defaults stay in force.
        m_reporter->showMessage(MessageKind::Warning, e.what());
    }
    kv::RestoreStructDefaults(m_context->structDefaults);
    m_project = std::make_unique<TKelvista>(*m_context, m_versionText.toStdString());
}

void TMainForm::connectActions()
{
    connect(Action("ActionSolve"), &QAction::triggered, this, &TMainForm::ActionSolveExecute);
    connect(Action("ActionNew"), &QAction::triggered, this, &TMainForm::ActionNewExecute);
    connect(Action("ActionOpen"), &QAction::triggered, this, &TMainForm::ActionOpenExecute);
    connect(Action("ActionSave"), &QAction::triggered, this, &TMainForm::ActionSaveExecute);
    connect(Action("ActionSaveAs"), &QAction::triggered, this, &TMainForm::ActionSaveAsExecute);
    connect(Action("ActionOpenKvx"), &QAction::triggered, this, &TMainForm::ActionOpenKvxExecute);
    connect(Action("ActionSaveAsKvx"), &QAction::triggered, this, &TMainForm::ActionSaveAsKvxExecute);
    connect(Action("ActionExportIni"), &QAction::triggered, this, &TMainForm::ActionExportIniExecute);
    connect(Action("ActionReadTemplate"), &QAction::triggered, this, &TMainForm::ActionReadTemplateExecute);
    connect(Action("ActionWriteTemplate"), &QAction::triggered, this, &TMainForm::ActionWriteTemplateExecute);
    connect(Action("ActionProject"), &QAction::triggered, this, &TMainForm::ActionProjectExecute);
    connectBoxDesigner();
    connect(Action("ActionAbout"), &QAction::triggered, this, [this] {
        TAboutBox about(this);
        about.exec();
    });
    connect(Action("ActionResetWindowSize"), &QAction::triggered, this, [this] {
        resize(minimumSize());
        m_roomPage->FitGrids();
    });
    connect(Action("ActionAirMixture"), &QAction::triggered, this, [this] {
        TAirMixForm form(this);
        // The calculator opens in the unit set the window is in.
        if (Action("ActionImperial")->isChecked()) kv::ApplyUnitSet(&form, false);
        form.exec();
    });
    connect(Action("ActionCopyLoads"), &QAction::triggered, this, &TMainForm::ActionCopyLoadsExecute);
    connect(Action("ActionSettings"), &QAction::triggered, this, &TMainForm::ActionSettingsExecute);
    connect(Action("ActionResetDefaults"), &QAction::triggered, this, &TMainForm::ActionResetDefaultsExecute);
    connectHelp();
    connectPlantActions();
    connectCompositeActions();
    connectReportActions();
    connect(Action("ActionProductProperties"), &QAction::triggered, this,
            &TMainForm::ActionProductPropertiesExecute);
}

TMainForm::~TMainForm()
{
    // The pages ask the window for its project: they go while it is still there.
    delete PageControl;
}

void TMainForm::buildUi()
{
    buildActions();
    buildMenus();
    buildToolBar();
    buildPages();
    buildStatusBar();
    ShowSolved(false);
    RefreshFilePanel();
}

QAction* TMainForm::addAction(const QString& name, const QString& text, const QKeySequence& key)
{
    auto* action = new QAction(text, this);
    action->setObjectName(name);
    if (!key.isEmpty()) action->setShortcut(key);
    m_actions[name] = action;
    return action;
}

QAction* TMainForm::Action(const QString& name) const
{
    auto it = m_actions.find(name);
    return it == m_actions.end() ? nullptr : it->second;
}

void TMainForm::buildActions()
{
    addAction("ActionNew", "&New", QKeySequence("Ctrl+N"));
    addAction("ActionOpen", "&Open", QKeySequence("Ctrl+O"));
    addAction("ActionOpenKvx", "O&pen KVX File");
    addAction("ActionSave", "&Save", QKeySequence("Ctrl+S"));
    addAction("ActionSaveAs", "Save &As");
    addAction("ActionSaveAsKvx", "Sa&ve As KVX File");
    addAction("ActionProject", "&Project");
    addAction("ActionSend", "S&end");
    addAction("ActionExportIni", "Export to INI File (plain text)");
    addAction("ActionExit", "&Exit");
    addAction("ActionLoadsBreakdown", "&Loads Breakdown")->setCheckable(true);
    addAction("ActionMetric", "&Metric")->setCheckable(true);
    addAction("ActionImperial", "&Imperial")->setCheckable(true);
    addAction("ActionViewRoom", "&Room");
    addAction("ActionViewProduct", "&Product");
    addAction("ActionViewInternal", "&Internal");
    addAction("ActionViewPlant", "Pl&ant");
    addAction("ActionResetWindowSize", "Reset Window Size");
    addAction("ActionSolve", "&Solve", QKeySequence(Qt::Key_F9));
    addAction("ActionSettings", "S&ettings");
    addAction("ActionResetDefaults", "&Reset Defaults");
    addAction("ActionSummaryReport", "&Summary Report");
    addAction("ActionDetailedReport", "&Detailed Report", QKeySequence("Ctrl+P"));
    addAction("ActionReportUnits", "Set Report &Units");
    addAction("ActionCopyLoads", "&Copy Loads to Clipboard");
    addAction("ActionPrinterSetup", "&Printer Setup");
    addAction("ActionBoxDesigner", "&Box Designer");
    addAction("ActionReadTemplate", "&Read Box Template");
    addAction("ActionWriteTemplate", "&Write Box Template");
    addAction("ActionCompositeDesigner", "Wall &Composite Designer");
    addAction("ActionProductProperties", "&Product Properties");
    addAction("ActionBuildingMaterials", "Building &Materials");
    addAction("ActionPlantDesigner", "Mirokan Program...");
    addAction("ActionAirMixture", "Air Mixture Calculator");
    addAction("ActionHelpContents", "Help &Contents");
    addAction("ActionManual", "Manual");
    addAction("ActionTutorial", "T&utorial");
    addAction("ActionAbout", "&About");
    connect(Action("ActionExit"), &QAction::triggered, this, &QWidget::close);
}

void TMainForm::buildMenus()
{
    auto add = [this](QMenu* menu, const char* name) { menu->addAction(Action(name)); };
    QMenu* file = menuBar()->addMenu("&File");
    file->setObjectName("FileMenu");
    for (const char* n : {"ActionNew", "ActionOpen", "ActionOpenKvx"})
        add(file, n);
    ReopenMenu = file->addMenu("R&eopen");
    ReopenMenu->setObjectName("ReopenMenu");
    for (const char* n :
         {"ActionSave", "ActionSaveAs", "ActionSaveAsKvx", "ActionProject", "ActionSend", "ActionExportIni"})
        add(file, n);
    file->addSeparator();
    add(file, "ActionExit");

    QMenu* view = menuBar()->addMenu("&View");
    add(view, "ActionLoadsBreakdown");
    QMenu* units = view->addMenu("&Units");
    add(units, "ActionMetric");
    add(units, "ActionImperial");
    // A unit label may have switched one field since: the tick is found when the menu opens.
    connect(units, &QMenu::aboutToShow, this, &TMainForm::RefreshUnitTicks);
    view->addSeparator();
    for (const char* n : {"ActionViewRoom", "ActionViewProduct", "ActionViewInternal", "ActionViewPlant"})
        add(view, n);
    view->addSeparator();
    add(view, "ActionResetWindowSize");

    QMenu* calc = menuBar()->addMenu("&Calculate");
    for (const char* n : {"ActionSolve", "ActionSettings", "ActionResetDefaults"})
        add(calc, n);

    QMenu* report = menuBar()->addMenu("&Report");
    for (const char* n : {"ActionSummaryReport", "ActionDetailedReport", "ActionReportUnits",
                          "ActionCopyLoads", "ActionPrinterSetup"})
        add(report, n);

    QMenu* design = menuBar()->addMenu("&Design");
    for (const char* n :
         {"ActionBoxDesigner", "ActionReadTemplate", "ActionWriteTemplate", "ActionCompositeDesigner",
          "ActionProductProperties", "ActionBuildingMaterials", "ActionPlantDesigner"})
        add(design, n);

    QMenu* tools = menuBar()->addMenu("&Tools");
    tools->setObjectName("ToolsMenu");
    add(tools, "ActionAirMixture");
    // The companion programs this installation lists in its main settings file.
    const QList<TCompanion> companions = kv::ReadCompanions(kv::Folders().MainIniFile());
    if (!companions.isEmpty()) tools->addSeparator();
    for (const TCompanion& companion : companions) {
        QAction* action = tools->addAction(companion.Caption);
        const QString path = companion.Path;
        connect(action, &QAction::triggered, this, [this, path] { kv::RunCompanion(path, QString(), this); });
    }

    buildHelpMenu();
}

void TMainForm::buildToolBar()
{
    Q_INIT_RESOURCE(icons);
    ToolBar = addToolBar("Tools");
    ToolBar->setObjectName("ToolBar");
    ToolBar->setMovable(false);
    ToolBar->setIconSize(QSize(24, 24));
    ToolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    const std::pair<const char*, const char*> buttons[] = {
        {"ActionNew", "new"},
        {"ActionOpen", "open"},
        {"ActionSave", "save"},
        {"ActionSolve", "solve"},
        {"ActionSummaryReport", "summary"},
        {"ActionDetailedReport", "detailed"},
        {"ActionBoxDesigner", "boxdesigner"},
        {"ActionReadTemplate", "readtemplate"},
        {"ActionWriteTemplate", "writetemplate"},
    };
    for (const auto& [name, icon] : buttons) {
        QAction* action = Action(name);
        action->setIcon(QIcon(QString(":/icons/%1.svg").arg(icon)));
        action->setToolTip(action->text().remove('&'));
        ToolBar->addAction(action);
        // Groups: files, calculation and reports, the box.
        if (QString(name) == "ActionSave" || QString(name) == "ActionDetailedReport") ToolBar->addSeparator();
    }
}

void TMainForm::buildPages()
{
    PageControl = new QTabWidget(this);
    PageControl->setObjectName("PageControl");
    auto page = [this](const char* name, const char* caption) {
        auto* w = new QWidget(PageControl);
        w->setObjectName(name);
        PageControl->addTab(w, caption);
        return w;
    };
    RoomSheet = page("RoomSheet", "Room");
    ProductSheet = page("ProductSheet", "Product");
    InternalSheet = page("InternalSheet", "Internal");
    PlantSheet = page("PlantSheet", "Plant");
    buildProductPage();
    buildProjectPages();
    setCentralWidget(PageControl);
    connect(Action("ActionViewRoom"), &QAction::triggered, this,
            [this] { PageControl->setCurrentWidget(RoomSheet); });
    connect(Action("ActionViewProduct"), &QAction::triggered, this,
            [this] { PageControl->setCurrentWidget(ProductSheet); });
    connect(Action("ActionViewInternal"), &QAction::triggered, this,
            [this] { PageControl->setCurrentWidget(InternalSheet); });
    connect(Action("ActionViewPlant"), &QAction::triggered, this,
            [this] { PageControl->setCurrentWidget(PlantSheet); });
}

void TMainForm::buildStatusBar()
{
    m_panelSolved = new QLabel(this);
    m_panelSolved->setObjectName("StatusSolved");
    m_panelSolved->setMinimumWidth(200);
    m_panelFile = new QLabel(this);
    m_panelFile->setObjectName("StatusFile");
    m_panelFile->setMinimumWidth(200);
    statusBar()->addWidget(m_panelSolved);
    statusBar()->addWidget(m_panelFile, 1);
}

void TMainForm::ShowSolved(bool solved)
{
    m_resultsShown = solved;
    m_panelSolved->setText(solved && m_project ? SolvedText() : QString("Not Solved..."));
    if (m_plantPage) m_plantPage->SetPlantLabel(solved && m_project ? SolvedText() : QString("..."));
    // The total is held at its floor when the loads add up to zero or less: say so while
    // those results are shown.
    const QString note = solved && m_project
                             ? QString::fromStdString(kv::LoadsBelowZeroNote(kv::LoadFiguresOf(*m_project)))
                             : QString();
    if (note.isEmpty())
        statusBar()->clearMessage();
    else
        statusBar()->showMessage(note);
    statusBar()->setToolTip(note);
    // Solves and unit changes both end here: the load summary follows them.
    RefreshLoadSummary();
}

void TMainForm::MarkModified()
{
    m_saved = false;
    ShowSolved(false);
    RefreshFilePanel();
}

void TMainForm::SetSaved(bool saved)
{
    m_saved = saved;
    RefreshFilePanel();
}

void TMainForm::SetCurrentFile(const QString& path)
{
    // The open file never takes a slot of the recent list: the file left goes
    // in, the one opened comes out.
    if (m_recent && path != m_currentFile) {
        if (NeedsSaveQuestion(m_currentFile, false)) m_recent->AddRecentFile(m_currentFile);
        m_recent->RemoveRecentFile(path);
    }
    m_currentFile = path;
    RefreshFilePanel();
}

void TMainForm::RefreshFilePanel()
{
    if (m_currentFile.isEmpty()) {
        m_panelFile->setText("  unnamed...");
        return;
    }
    const QString name = QFileInfo(m_currentFile).fileName();
    m_panelFile->setText((m_saved ? QString("  ") : QString("* ")) + name);
}

QString TMainForm::StatusSolvedText() const
{
    return m_panelSolved->text();
}

QString TMainForm::StatusFileText() const
{
    return m_panelFile->text();
}

bool TMainForm::NeedsSaveQuestion(const QString& currentFile, bool saved)
{
    if (saved || currentFile.isEmpty()) return false;
    const QFileInfo info(currentFile);
    QString withoutExt = currentFile;
    if (!info.suffix().isEmpty()) withoutExt.chop(info.suffix().size() + 1);
    return withoutExt.compare("noname", Qt::CaseInsensitive) != 0;
}

QString TMainForm::ProjectNameText() const
{
    const QString name = m_properties->ProjectName();
    return name.isEmpty() ? QString("Project") : name;
}

void TMainForm::RefreshProjectName()
{
    if (m_projectNameChanged) m_projectNameChanged(ProjectNameText());
}

void TMainForm::closeEvent(QCloseEvent* event)
{
    CommitFocused();
    if (!AskToSave()) {
        event->ignore();
        return;
    }
    kv::AppRegistry().WriteString("Settings", "LastFolder", m_lastFolder);
    WritePageSettings();
    WriteUserSettings();
    WriteLoadSummarySettings();
    kv::SaveStructDefaults(m_context->structDefaults);
    kv::SavePlacement(this);
    m_recent->SaveRecentFiles(NeedsSaveQuestion(m_currentFile, false) ? m_currentFile : QString());
    BackupTemplateFile();
    event->accept();
}
