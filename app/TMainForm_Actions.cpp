// The main window's calculation commands: solve, the status line of the
// results, the loads on the clipboard and the calculation settings.
#include "app/LoadsClipboard.h"
#include "app/LoadsNote.h"
#include "app/TGuiReporter.h"
#include "app/TMainForm.h"
#include "base/KvError.h"
#include "controls/TxCustomEdit.h"
#include "controls/TxCustomGrid.h"
#include "controls/TxInplaceEdit.h"
#include "core/CalcSettings.h"
#include "core/CoreContext.h"
#include "core/MoistAir.h"
#include "core/ReadWarnings.h"
#include "core/TKelvista.h"
#include "core/Units.h"
#include "databases/TIniPadForm.h"

#include <QApplication>
#include <QClipboard>

void TMainForm::CommitFocused()
{
    QWidget* focus = QApplication::focusWidget();
    // A cell being typed in is taken as leaving it takes it: the grid stores the
    // text and tells the page, which writes it into the project.
    if (auto* cell = qobject_cast<TxInplaceEdit*>(focus)) {
        if (cell->Grid()->EditorMode()) cell->Grid()->HideEditor();
        return;
    }
    if (auto* edit = qobject_cast<TxCustomEdit*>(focus)) TxCustomEdit::CommitEdit(edit);
}

QString TMainForm::SolvedText() const
{
    const TKelvista& p = *m_project;
    QString text = "Plant: " + QString::fromStdString(kv::FormatValue(utDutyPrim, m_units.PlantDuty, 0, false,
                                                                      " ", true, p.PlantDuty));
    // A room without floor area has no duty per m²: show a dash rather than an overflow.
    const double floor = p.Box->FloorArea();
    if (floor > 0) {
        const double perArea = kv::SafeRatio(1.7e308, floor, p.PlantDuty) * 1000;
        text += " (" +
                QString::fromStdString(
                    kv::FormatValue(utDutyRate, m_units.DutyRate, 0, false, " ", true, perArea)) +
                ")";
    } else {
        text += " (- " + QString::fromStdString(kv::UnitLabel(utDutyRate, m_units.DutyRate)) + ")";
    }
    return text;
}

void TMainForm::ActionSolveExecute()
{
    CommitFocused();
    if (m_beforeSolve) m_beforeSolve();
    m_project->Solve();
    if (m_afterSolve) m_afterSolve();
    ShowSolved(m_project->Solved);
}

void TMainForm::ActionCopyLoadsExecute()
{
    CommitFocused();
    QApplication::clipboard()->setText(
        QString::fromStdString(kv::LoadsClipboardText(kv::LoadFiguresOf(*m_project))));
}

void TMainForm::ActionSettingsExecute()
{
    CommitFocused();
    m_settingsEditor->SetFileName(QString::fromStdString(m_context->settingsFile()));
    m_settingsEditor->LoadFile();
    m_settingsEditor->exec();
    TReadWarnings warnings;
    if (m_settingsEditor->Saved())
        kv::ReadSettings(m_context->settings, m_context->settingsFile(), &warnings);
    if (!warnings.Empty()) ShowMessage(QString::fromStdString(warnings.Text()).trimmed());
    ShowSolved(false);
}

void TMainForm::ActionResetDefaultsExecute()
{
    CommitFocused();
    try {
        kv::ResetSettings(m_context->settings, m_context->settingsFile());
    } catch (const EKvError& e) {
        m_reporter->showMessage(MessageKind::Error, e.what());
    }
    ShowSolved(false);
}
