// The main window's box designer: the template editor on a copy of the
// project's box.
#include "app/TMainForm.h"
#include "app/TNewProjectForm.h"
#include "app/TRoomPage.h"
#include "core/TBox.h"
#include "core/TKelvista.h"
#include "databases/TCompositeEdForm.h"
#include "databases/TLeaksForm.h"
#include "databases/TSunForm.h"
#include "databases/TTemplateEditorForm.h"

#include <QAction>
#include <QTabWidget>

void TMainForm::connectBoxDesigner()
{
    m_templateEditor = new TTemplateEditorForm(*m_context, this);
    auto* sun = new TSunForm(this);
    m_templateEditor->SetSunDialog([sun](TStructure& s) { return sun->Execute(s); });
    auto* leaks = new TLeaksForm(this);
    m_templateEditor->SetLeaksDialog([leaks](TBox& box, TLeak& leak) { return leaks->Execute(box, leak); });
    connect(Action("ActionBoxDesigner"), &QAction::triggered, this, &TMainForm::ActionBoxDesignerExecute);
    connect(m_roomPage, &TRoomPage::BoxDesignRequested, this, &TMainForm::ActionBoxDesignerExecute);
    connect(m_newProjectForm, &TNewProjectForm::BoxDesignerClicked, this,
            &TMainForm::ActionBoxDesignerExecute);
    // The composite designer on the structure's composite; on OK its name is the one written.
    m_templateEditor->SetCompositeDesigner([this](QString& name) {
        m_compositeEd->SetName(name);
        if (m_compositeEd->exec() != QDialog::Accepted) return false;
        name = m_compositeEd->Name();
        return true;
    });
    m_roomPage->SetBoxDesignerEnabled(true);
}

void TMainForm::ActionBoxDesignerExecute()
{
    CommitFocused();
    PageControl->setCurrentWidget(RoomSheet);
    TBox& box = *m_project->Box;
    m_templateEditor->SetBox(box);
    m_templateEditor->SetDisplayUnits(m_units.HeatTransCoeff, m_units.Area, m_units.LengthSec);
    if (m_templateEditor->exec() != QDialog::Accepted) {
        // The editor shares the evaluator: the project's dimensions are put back in it.
        for (const auto& [name, value] : box.Dims)
            box.SetDim(name, value);
        return;
    }
    box.Assign(m_templateEditor->Box());
    ShowProject();
    if (m_templateEditor->Modified()) MarkModified();
}
