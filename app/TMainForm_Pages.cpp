// The main window's side of the Room, Internal and Plant pages: building
// them, showing the project on them, the metric/imperial switch and the
// hooks through which their edits reach the window.
#include "app/TInternalPage.h"
#include "app/TMainForm.h"
#include "app/TPlantPage.h"
#include "app/TProductPage.h"
#include "app/TRepUnitsForm.h"
#include "app/TRoomPage.h"
#include "controls/TFmtEdit.h"
#include "controls/TxCustomEdit.h"
#include "controls/TxCustomGrid.h"
#include "controls/TxInplaceEdit.h"
#include "controls/UnitSets.h"
#include "core/TKelvista.h"
#include "core/Units.h"
#include "services/TRegistry.h"
#include "tools/TAirStateDlg.h"

#include <QAction>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace {

template <class Page> Page* embed(QWidget* sheet)
{
    auto* layout = new QVBoxLayout(sheet);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* page = new Page(sheet);
    layout->addWidget(page);
    return page;
}

// The Product page's fields keep their display units in "Settings" as the
// other pages' fields do ("UnitsPTi" for edPTi ...).
constexpr const char* kProductUnitEdits[] = {"edPTi", "edPLoad", "edPTotalMass", "edPBulkDensity"};

QString unitsKey(const char* edit)
{
    return "Units" + QString::fromLatin1(edit).mid(2);
}

} // namespace

void TMainForm::buildProjectPages()
{
    m_roomPage = embed<TRoomPage>(RoomSheet);
    m_internalPage = embed<TInternalPage>(InternalSheet);
    m_plantPage = embed<TPlantPage>(PlantSheet);
    for (TProjectPage* page : ProjectPages()) {
        page->SetProjectSource([this] { return m_project.get(); });
        connect(page, &TProjectPage::Modified, this, &TMainForm::MarkModified);
        connect(page, &TProjectPage::ShowSolvedRequested, this, &TMainForm::ShowSolved);
    }
    connect(m_roomPage, &TRoomPage::ProductContentsChanged, this, [this] { m_productPage->ShowContents(); });
    connect(m_roomPage, &TRoomPage::FanValuesChanged, this, [this] { m_plantPage->ShowFans(); });
    connect(m_roomPage, &TRoomPage::DisplayUnitsChanged, this, [this] {
        m_units.LengthBig = m_roomPage->DimUnit();
        m_units.AirTemp = m_roomPage->ZoneAirUnit();
        // The product temperatures follow the zone-air unit at once.
        m_productPage->SetDisplayUnits(m_units.AirTemp, m_units.SpecificHeat, m_units.HeatOfRespir);
    });
    connect(m_roomPage, &TRoomPage::ProjectNameClicked, this, &TMainForm::ActionProjectExecute);
    m_roomPage->SetPressureCalculator(
        [this](double& p, std::string& place) { return EditBarometer(p, place); });
    connect(m_roomPage, &TRoomPage::PlaceChosen, this, [this](const QString& place) { m_lastPlace = place; });
    m_roomPage->SetIdealTemperature(
        [this](double& t) { return ChooseIdealTemperature(m_roomPage->RoomTempUnit(), t); });
    SetProjectNameFunc([this](const QString& name) { m_roomPage->SetProjectName(name); });
    buildAirStateWindow();
    connect(m_plantPage, &TPlantPage::SolveRequested, this, &TMainForm::ActionSolveExecute);
    connect(m_plantPage, &TPlantPage::PlantDutyUnitChanged, this, [this](int unit) {
        m_units.PlantDuty = unit;
        ShowSolved(m_project->Solved);
    });
    SetSolveHooks(
        [this] {
            m_internalPage->StoreBeforeSolve();
            m_plantPage->StoreBeforeSolve();
        },
        [this] {
            m_internalPage->ShowPage();
            m_plantPage->ShowPage();
            // Solving read the product properties from the database again.
            m_productPage->ShowSelectedProduct();
        });
    InstallKeyNavigation();
    connect(Action("ActionMetric"), &QAction::triggered, this, [this] { ApplyUnits(false); });
    connect(Action("ActionImperial"), &QAction::triggered, this, [this] { ApplyUnits(true); });
}

void TMainForm::buildAirStateWindow()
{
    // One launcher for the zones and the ventilation air: pressure and name are the room's.
    auto* dlg = new TAirStateDlg(this);
    dlg->Modal = true;
    dlg->EditItemName = false;
    dlg->EditPressure = false;
    dlg->SetDummy(true);
    const auto edit = [dlg](double pressure, const QString& text, const QString& item, TPsyState& state) {
        dlg->SetPressure(pressure);
        dlg->SetTemperature(text);
        dlg->SetItemName(item);
        if (dlg->Execute(nullptr, kv::kUnsetFormPos, kv::kUnsetFormPos) != 1) return false;
        dlg->GetState(state);
        return true;
    };
    m_roomPage->SetAirStateWindow(edit);
    m_internalPage->SetAirStateWindow(edit);
}

std::vector<TProjectPage*> TMainForm::ProjectPages() const
{
    return {m_roomPage, m_internalPage, m_plantPage};
}

void TMainForm::ShowProjectPages()
{
    for (TProjectPage* page : ProjectPages())
        page->ShowPage();
    m_roomPage->SetProjectName(ProjectNameText());
}

void TMainForm::ApplyUnits(bool imperial)
{
    CommitFocused();
    for (TProjectPage* page : ProjectPages())
        page->ApplyUnitSet(imperial);
    kv::ApplyUnitSet(m_productPage, !imperial);
    m_units.ApplySet(!imperial);
    if (auto* duty = m_plantPage->findChild<TFmtEdit*>("edPlantDuty")) m_units.PlantDuty = duty->UnitsValue();
    m_roomPage->SetDimUnit(m_units.LengthBig);
    m_roomPage->SetZoneAirUnit(m_units.AirTemp);
    m_productPage->SetDisplayUnits(m_units.AirTemp, m_units.SpecificHeat, m_units.HeatOfRespir);
    // The report units follow the window's unit set.
    if (m_repUnits) m_repUnits->SetUnitSet(imperial);
    ShowSolved(m_project->Solved);
    RefreshUnitTicks();
}

void TMainForm::RefreshUnitTicks()
{
    // A window with units of both sets (a field switched on its own) ticks neither.
    for (const bool metric : {true, false}) {
        bool in = m_units.InSet(metric) && kv::InUnitSet(m_productPage, metric);
        for (const TProjectPage* page : ProjectPages())
            in = in && page->InUnitSet(!metric);
        Action(metric ? "ActionMetric" : "ActionImperial")->setChecked(in);
    }
}

void TMainForm::ReadPageSettings()
{
    const TRegistry& store = kv::AppRegistry();
    m_units.Read(store);
    for (TProjectPage* page : ProjectPages()) {
        page->ReadUnits(store);
        page->ReadGridWidths(store);
    }
    for (const char* name : kProductUnitEdits)
        if (auto* edit = m_productPage->findChild<TFmtEdit*>(name))
            edit->SetUnitsValue(
                kv::ClampUnit(edit->UnitsType(), store.ReadInteger("Settings", unitsKey(name), 0)));
    if (auto* duty = m_plantPage->findChild<TFmtEdit*>("edPlantDuty")) m_units.PlantDuty = duty->UnitsValue();
    m_roomPage->SetDimUnit(m_units.LengthBig);
    m_roomPage->SetZoneAirUnit(m_units.AirTemp);
}

void TMainForm::WritePageSettings() const
{
    TRegistry& store = kv::AppRegistry();
    m_units.Write(store);
    for (TProjectPage* page : ProjectPages()) {
        page->WriteUnits(store);
        page->WriteGridWidths(store);
    }
    for (const char* name : kProductUnitEdits)
        if (auto* edit = m_productPage->findChild<TFmtEdit*>(name))
            store.WriteInteger("Settings", unitsKey(name), edit->UnitsValue());
}

void TMainForm::InstallKeyNavigation()
{
    // A grid's cell editor is left alone: inside a grid the keys belong to the grid.
    for (TxCustomEdit* edit : findChildren<TxCustomEdit*>())
        if (!qobject_cast<TxInplaceEdit*>(edit)) edit->installEventFilter(this);
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event)
{
    // Outside the grids, Enter and the down arrow go to the next field and the up
    // arrow to the previous one, once the field's value has been accepted.
    auto* edit = qobject_cast<TxCustomEdit*>(watched);
    if (edit && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const bool next = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Down;
        if (next || key == Qt::Key_Up) {
            if (edit->ValidateEdit()) focusNextPrevChild(next);
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}
