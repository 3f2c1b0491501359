// The main window's side of the plant selection: the plant designer on the
// Design menu and "Select Plant" on the Plant page.
#include "app/PlantLibrary.h"
#include "app/TMainForm.h"
#include "app/TPlantDesignForm.h"
#include "app/TPlantPage.h"
#include "core/PlantConditions.h"
#include "core/TKelvista.h"
#include "services/TFolders.h"

#include <QAction>

void TMainForm::connectPlantActions()
{
    m_plantDesigner = new TPlantDesignForm(kv::Folders().MainIniFile(), this);
    m_plantLibraryFolders = kv::PlantLibraryFolders();
    connect(Action("ActionPlantDesigner"), &QAction::triggered, this, &TMainForm::ActionPlantDesignerExecute);
    connect(m_plantPage, &TPlantPage::SelectPlantRequested, this, &TMainForm::SelectPlantExecute);
}

void TMainForm::ActionPlantDesignerExecute()
{
    CommitFocused();
    // What is stored is what "Select Plant" uses: show that, not edits left without "Accept".
    m_plantDesigner->ReadSettings();
    m_plantDesigner->exec();
}

void TMainForm::SelectPlantExecute()
{
    MarkModified();
    ActionSolveExecute();
    if (!m_resultsShown) {
        m_plantPage->SetPlantLabel("Solve before selecting plant...");
        return;
    }
    const TKelvista& k = *m_project;
    const TPlantDesign design = TPlantDesign::Read(kv::Folders().MainIniFile());
    kv::TPlantQuery query;
    query.DataFile = design.DataFile;
    query.Range = design.Range;
    query.Refrigerant = design.Refrigerant;
    query.Te = kv::EvaporatingTemp(k.RoomTemp());
    query.Tc = kv::CondensingTemp(k.Box->ZoneAir("ambient").DryBulb);
    query.Duty = k.PlantDuty;
    m_plantPage->SetPlantLabel(kv::RunPlantLibrary(m_plantLibraryFolders, query));
}
