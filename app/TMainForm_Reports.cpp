// The main window's report commands: the summary and detailed reports, the
// report units, the printer set-up, the load summary window and mailing the
// project file.
#include "app/LoadsNote.h"
#include "app/ReportJob.h"
#include "app/ReportSettings.h"
#include "app/TLoadSumForm.h"
#include "app/TMainForm.h"
#include "app/TPreviewForm.h"
#include "app/TRepUnitsForm.h"
#include "base/ini/TMemIniFile.h"
#include "core/TKelvista.h"
#include "files/TProjectProperties.h"
#include "reports/ProjectReport.h"
#include "reports/TPageEngine.h"
#include "reports/TStdReport.h"
#include "services/TFolders.h"
#include "services/TMapiControl.h"
#include "services/TRegistry.h"

#include <QAction>
#include <QFileInfo>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QTabWidget>

void TMainForm::buildReportWindows()
{
    m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    m_printer->setPageSize(QPageSize(QPageSize::A4));
    m_repUnits = new TRepUnitsForm(this);
    m_loadSum = new TLoadSumForm(this);
    connect(m_loadSum, &TLoadSumForm::Closed, this,
            [this] { Action("ActionLoadsBreakdown")->setChecked(false); });
    connect(m_loadSum, &TLoadSumForm::DockRequested, this, [this](bool docked) {
        SetLoadSummaryDocked(docked);
        m_loadSum->show();
        if (docked) PageControl->setCurrentWidget(m_loadSum);
    });
    ReadLoadSummarySettings();
}

void TMainForm::connectReportActions()
{
    connect(Action("ActionSummaryReport"), &QAction::triggered, this, &TMainForm::ActionSummaryReportExecute);
    connect(Action("ActionDetailedReport"), &QAction::triggered, this,
            &TMainForm::ActionDetailedReportExecute);
    connect(Action("ActionReportUnits"), &QAction::triggered, this, &TMainForm::ActionReportUnitsExecute);
    connect(Action("ActionPrinterSetup"), &QAction::triggered, this, &TMainForm::ActionPrinterSetupExecute);
    connect(Action("ActionLoadsBreakdown"), &QAction::triggered, this,
            &TMainForm::ActionLoadsBreakdownExecute);
    connect(Action("ActionSend"), &QAction::triggered, this, &TMainForm::ActionSendExecute);
}

void TMainForm::ReadLoadSummarySettings()
{
    const TRegistry& r = kv::AppRegistry();
    const bool docked = r.ReadBool("Settings", "Docked", true);
    const bool shown = r.ReadBool("Settings", "ViewLoads", false);
    SetLoadSummaryDocked(docked);
    Action("ActionLoadsBreakdown")->setChecked(shown);
    ActionLoadsBreakdownExecute(shown);
}

void TMainForm::WriteLoadSummarySettings() const
{
    TRegistry& r = kv::AppRegistry();
    r.WriteBool("Settings", "Docked", m_loadSum->Docked());
    r.WriteBool("Settings", "ViewLoads", Action("ActionLoadsBreakdown")->isChecked());
    // The report layout is written with the window's other report settings.
    kv::SaveProgramReportLayout();
}

void TMainForm::RefreshLoadSummary()
{
    if (!m_loadSum || !m_project) return;
    m_loadSum->Refresh(kv::LoadFiguresOf(*m_project), m_units.PlantDuty);
    if (!m_loadSum->Docked())
        m_loadSum->setWindowTitle("Load Summary: " + QFileInfo(m_currentFile).fileName());
}

void TMainForm::SetLoadSummaryDocked(bool docked)
{
    const int index = PageControl->indexOf(m_loadSum);
    if (docked && index < 0) {
        m_loadSum->SetDocked(true, this);
        PageControl->addTab(m_loadSum, "Load");
    } else if (!docked) {
        if (index >= 0) PageControl->removeTab(index);
        m_loadSum->SetDocked(false, this);
    }
    RefreshLoadSummary();
}

void TMainForm::ActionLoadsBreakdownExecute(bool checked)
{
    RefreshLoadSummary();
    if (m_loadSum->Docked()) {
        // Docked, the window is the page "Load": shown as a tab or taken out.
        const int index = PageControl->indexOf(m_loadSum);
        if (checked && index < 0) PageControl->addTab(m_loadSum, "Load");
        if (!checked && index >= 0) PageControl->removeTab(index);
        if (checked) PageControl->setCurrentWidget(m_loadSum);
        return;
    }
    m_loadSum->setVisible(checked);
}

bool TMainForm::PrepareReport()
{
    CommitFocused();
    if (!m_resultsShown) ActionSolveExecute();
    if (!m_resultsShown) {
        ShowMessage("Solve first before report...");
        return false;
    }
    return true;
}

void TMainForm::ActionSummaryReportExecute()
{
    if (PrepareReport()) ShowReport(true);
}

void TMainForm::ActionDetailedReportExecute()
{
    if (PrepareReport()) ShowReport(false);
}

void TMainForm::ShowReport(bool summary)
{
    if (m_reportFunc) {
        m_reportFunc(summary);
        return;
    }
    const TFolders& folders = kv::Folders();
    TMemIniFile ini(folders.MainIniFile().toStdString());
    const QString title = QString::fromStdString(ini.ReadString("Report", "Title", "Kelvista Report"));
    TReportContext context;
    context.ShowMessage = [this](const QString& text) { ShowMessage(text); };
    context.VersionText = m_versionText;
    const TReportUnits units = m_repUnits->Units();
    kv::PrepareProjectReport(context, kv::ProjectReportBody(*m_project, units, summary, m_versionText), title,
                             ProjectProperties(), folders.ProgramDir, folders.DataDir);
    TStdReport report;
    TPageEngine engine(context, report);
    TPreviewForm preview(kv::MakeReportJob(engine, kv::ProgramReportLayout(), kv::ProgramReportDefaults()),
                         m_printer.get(), this);
    preview.exec();
    // The reports print in portrait; a set-up made in the preview does not outlive it.
    m_printer->setPageOrientation(QPageLayout::Portrait);
}

void TMainForm::ActionReportUnitsExecute()
{
    CommitFocused();
    m_repUnits->exec();
}

void TMainForm::ActionPrinterSetupExecute()
{
    QPageSetupDialog dialog(m_printer.get(), this);
    dialog.exec();
}

void TMainForm::ActionSendExecute()
{
    CommitFocused();
    // Only a file as saved can go: the message carries the file, not the window.
    if (!m_saved || !QFileInfo(m_currentFile).isFile()) {
        ShowMessage("Save file before sending...");
        return;
    }
    TMapiControl mail;
    if (!m_mailLauncher.isEmpty()) mail.SetLauncher(m_mailLauncher);
    mail.SetMessageFunc([this](const QString& text) { ShowMessage(text); });
    mail.Subject = "Kelvista Results";
    mail.Body = "Please find Kelvista datafile attached...";
    mail.AttachedFiles = {m_currentFile};
    mail.ShowDialog = true;
    // Failures of the mail program itself are its own to show.
    mail.Send();
}
