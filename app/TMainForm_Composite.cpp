// The main window's side of the wall composites: the composite designer and
// the materials file in the text editor.
#include "app/TMainForm.h"

#include "core/CompositeFile.h"
#include "core/CompositeRecord.h"
#include "core/CoreContext.h"
#include "core/TBox.h"
#include "core/TKelvista.h"
#include "databases/TCompositeEdForm.h"
#include "databases/TIniPadForm.h"
#include "services/TFolders.h"

#include <QAction>

void TMainForm::connectCompositeActions()
{
    // Made once and kept for the whole run, so that it keeps its place, units and last material.
    m_compositeEd = new TCompositeEdForm(this);
    connect(m_compositeEd, &TCompositeEdForm::CompositeWritten, this, &TMainForm::RefreshProjectComposites);
    connect(Action("ActionCompositeDesigner"), &QAction::triggered, this,
            &TMainForm::ActionCompositeDesignerExecute);
    connect(Action("ActionBuildingMaterials"), &QAction::triggered, this,
            &TMainForm::ActionBuildingMaterialsExecute);
}

void TMainForm::ActionCompositeDesignerExecute()
{
    CommitFocused();
    m_compositeEd->exec();
}

void TMainForm::ActionBuildingMaterialsExecute()
{
    CommitFocused();
    m_settingsEditor->SetFileName(kv::Folders().DataDir + QString::fromLatin1(kv::kMaterialFileName));
    m_settingsEditor->LoadFile();
    m_settingsEditor->exec();
}

void TMainForm::RefreshProjectComposites()
{
    // The file was just replaced: no parsed copy of the old one may answer.
    m_context->dataFiles.forget(m_context->dataFile(kv::kCompositeFileName));
    m_project->Box->LoadComposites(false);
    ShowProjectPages();
    ShowSolved(false);
}
