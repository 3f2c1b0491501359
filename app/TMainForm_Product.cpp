// The main window's side of the Product page and of the ideal storage
// temperatures of the room temperature's button.
#include "app/TMainForm.h"
#include "app/TProductPage.h"
#include "controls/TxCustomEdit.h"
#include "databases/TIdealTemperatureForm.h"
#include "databases/TSelectLocationForm.h"
#include "tools/TPressureForm.h"

#include <QCursor>

#include <QApplication>
#include <QVBoxLayout>

void TMainForm::buildProductPage()
{
    auto* layout = new QVBoxLayout(ProductSheet);
    layout->setContentsMargins(0, 0, 0, 0);
    m_productPage = new TProductPage([this] { return m_project.get(); }, ProductSheet);
    layout->addWidget(m_productPage);
    m_productPage->SetModifiedFunc([this] { MarkModified(); });
    m_productPage->SetCommitFunc(
        [] { TxCustomEdit::CommitEdit(qobject_cast<TxCustomEdit*>(QApplication::focusWidget())); });
}

bool TMainForm::ChooseIdealTemperature(int unit, double& temperature)
{
    // Made once and reused, so that it keeps its place and size.
    if (!m_idealTemps) m_idealTemps = new TIdealTemperatureForm(this);
    m_idealTemps->SetTemperatureUnit(unit);
    if (m_idealTemps->exec() != QDialog::Accepted) return false;
    temperature = m_idealTemps->SelectedTemperature();
    return true;
}

bool TMainForm::EditBarometer(double& pressure, std::string& place)
{
    // Made once and kept: the first time at the mouse, afterwards where the user left it.
    if (!m_barometer) {
        m_barometer = new TPressureForm(this);
        m_barometer->move(QCursor::pos());
        m_barometer->SetLocationChooser([this](QString& text, kv::TWorldLocation& record) {
            // Made once and kept, as the barometer is.
            if (!m_locationForm) m_locationForm = new TSelectLocationForm(m_barometer);
            m_locationForm->SetLocationText(text);
            if (m_locationForm->exec() != QDialog::Accepted) return false;
            text = m_locationForm->LocationText();
            record = m_locationForm->Record();
            return true;
        });
    }
    m_barometer->SetPressure(pressure);
    if (m_barometer->exec() != QDialog::Accepted) return false;
    pressure = m_barometer->Pressure();
    place = m_barometer->PlaceChosen() ? m_barometer->Place().Name : std::string();
    return true;
}
