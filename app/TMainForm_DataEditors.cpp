// The main window's editors of the data files: the product database in the
// INI tree editor.
#include "app/TMainForm.h"
#include "app/TProductPage.h"
#include "core/CoreContext.h"
#include "core/ProductDatabase.h"
#include "core/TKelvista.h"
#include "databases/TIniEdForm.h"

namespace {

// The layout of a product's value, shown above the value field.
const QString kProductValueHint =
    QString::fromUtf8("RH-lo,hi(%),Freeze Pnt(°C),Water Content(%),Heat of Respir(kJ/kg/day),Food Type(1-5)");

} // namespace

TIniEdForm* TMainForm::ProductEditor()
{
    if (!m_productEditor) m_productEditor = new TIniEdForm(this);
    return m_productEditor;
}

void TMainForm::ActionProductPropertiesExecute()
{
    CommitFocused();
    const std::string fileName = m_context->dataFile(kv::kProductFileName);
    TIniEdForm* editor = ProductEditor();
    editor->SetFile(QString::fromStdString(fileName));
    editor->SetValueHint(kProductValueHint);
    editor->exec();
    if (!editor->Saved()) return;
    // The products of the project take their properties from the edited file; the selector
    // lists its groups and types afresh at the next Add.
    m_context->dataFiles.forget(fileName);
    for (TProductLoad& product : m_project->Products)
        kv::LoadProductProperties(*m_context, product);
    m_productPage->ProductDatabaseChanged();
    m_productPage->ShowPage();
    ShowSolved(false);
}
