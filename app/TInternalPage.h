#pragma once
// The "Internal" page: people and their ventilation air, lighting, equipment
// and the equipment breakdown grid.
#include "app/TProjectPage.h"
#include "core/psy/Psychro.h"

#include <functional>

class QCheckBox;
class QToolButton;
class TFmtEdit;
class TxColGrid;

class TInternalPage : public TProjectPage
{
    Q_OBJECT
public:
    /// Item rows of the equipment grid (more when a project brings more items).
    static constexpr int kEquipRows = 20;

    explicit TInternalPage(QWidget* parent = nullptr);
    ~TInternalPage() override;

    void ShowPage() override;
    /// The equipment grid emptied and filled from the project's items, item i in row i.
    void ShowEquipment();
    /// The equipment grid into the project's items: every row with a description, a power or a
    /// usage, in row order. The main window calls it at the start of every solve.
    void StoreEquipItems();
    /// The state of "Use Equipment Breakdown" (read by the solve).
    bool UseEquipBreakdown() const;
    /// What the solve takes from this page: the tick box and the equipment grid.
    void StoreBeforeSolve();

    void ReadUnits(const TRegistry& store) override;
    void ApplyUnitSet(bool imperial) override;
    void ReadGridWidths(const TRegistry& store) override;
    void WriteGridWidths(TRegistry& store) const override;

    /// The air state window (see TRoomPage::TAirStateFunc); enables the ventilation-air button.
    using TAirStateFunc =
        std::function<bool(double pressure, const QString& text, const QString& item, TPsyState& state)>;
    void SetAirStateWindow(TAirStateFunc f);
    void VentAirBtnClick();

private:
    void buildUi();
    QWidget* buildFields();
    void buildEquipGrid();
    void connectEdits();
    void ventAirEntered(const QString& text);
    /// The grid's power column in the unit of the equipment power field.
    void followEquipPowerUnit();

    TFmtEdit* edNPeople = nullptr;
    TFmtEdit* edPeopleHrs = nullptr;
    TFmtEdit* edVentAir = nullptr;
    TFmtEdit* edVentFlow = nullptr;
    TFmtEdit* edLightPower = nullptr;
    TFmtEdit* edLightHrs = nullptr;
    TFmtEdit* edLightRate = nullptr;
    TFmtEdit* edEquipPower = nullptr;
    TFmtEdit* edEquipHrs = nullptr;
    TFmtEdit* edEquipCover = nullptr;
    QCheckBox* cbUseBreakdown = nullptr;
    QToolButton* btnVentAir = nullptr;
    TxColGrid* EquipGrid = nullptr;
    TAirStateFunc m_airState;
};
