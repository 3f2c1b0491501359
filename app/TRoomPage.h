#pragma once
// The "Room" page: the box name, the barometer, the room temperature, the
// dimensions of the box and the air beyond each structure (the zones).
#include "app/TProjectPage.h"
#include "core/psy/Psychro.h"

#include <functional>
#include <string>

class QLabel;
class QToolButton;
class TEntryGrid;
class TFmtEdit;

class TRoomPage : public TProjectPage
{
    Q_OBJECT
public:
    explicit TRoomPage(QWidget* parent = nullptr);
    ~TRoomPage() override;

    void ShowPage() override;
    /// The dimension grid shown again from the box, in the room-dimension display unit.
    void ShowDimensions();
    /// The zone grid shown again from the box, in the zone-air display unit.
    void ShowZones();
    /// The "Project Name" link shows `name`, or "Project" when it is empty.
    void SetProjectName(const QString& name);

    /// Program-wide display units kept by this page: room dimensions (utLengthBig) and
    /// zone air temperatures (utTemperature). Setting one shows its grid again.
    int DimUnit() const { return m_dimUnit; }
    void SetDimUnit(int unit);
    int ZoneAirUnit() const { return m_zoneAirUnit; }
    void SetZoneAirUnit(int unit);

    void ReadUnits(const TRegistry& store) override;
    void WriteUnits(TRegistry& store) const override;
    void ApplyUnitSet(bool imperial) override;
    void ReadGridWidths(const TRegistry& store) override;
    void WriteGridWidths(TRegistry& store) const override;
    /// The two grids fill their share of the page width.
    void FitGrids();

    /// The pressure calculator: starts with `pressure` (kPa); on OK returns true with the
    /// chosen pressure and the name of the place chosen (empty when none was chosen).
    using TPressureFunc = std::function<bool(double& pressure, std::string& place)>;
    /// The ideal storage temperature window: on OK returns true with the temperature, °C.
    using TIdealTempFunc = std::function<bool(double& temperature)>;
    /// The air state window: room pressure (kPa), the air text and the item name; on OK returns
    /// true with the state chosen.
    using TAirStateFunc =
        std::function<bool(double pressure, const QString& text, const QString& item, TPsyState& state)>;
    /// The display unit of the room temperature field (the ideal temperature window shows its list in it).
    int RoomTempUnit() const;
    /// Each enables its button (or the zone rows' property buttons) once given.
    void SetPressureCalculator(TPressureFunc f);
    void SetIdealTemperature(TIdealTempFunc f);
    void SetAirStateWindow(TAirStateFunc f);
    /// The "Box Design" link and the double-click on the box name.
    void SetBoxDesignerEnabled(bool enabled);

    // The handlers, public so that the main window and tests can run them.
    void BarometerBtnClick();
    void RoomTempBtnClick();
    void DimensionEntered(int row);
    void ZoneEntered(int row);
    /// The zone row's property button: the air state window with the row's text.
    bool ZonePropertyEditor(int row, QVariant& value);

signals:
    /// The room volume changed: the Product page shows its contents line again.
    void ProductContentsChanged();
    /// Unit fans recomputed from the room temperature: the Plant page shows its fan fields again.
    void FanValuesChanged();
    /// A place was chosen with the barometer: the main window's last place.
    void PlaceChosen(const QString& place);
    /// The room-dimension or zone-air display unit changed through a grid header.
    void DisplayUnitsChanged();
    void ProjectNameClicked();
    void BoxDesignRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildUi();
    QWidget* buildHeader();
    void buildGrids();
    void connectEdits();
    void roomPressureEntered(double pressure);
    void roomTempEntered(double t);
    void dimHeaderMenu(const QPoint& pos);
    void zoneHeaderMenu(const QPoint& pos);

    TFmtEdit* edBoxName = nullptr;
    TFmtEdit* edRoomPa = nullptr;
    TFmtEdit* edRoomDb = nullptr;
    QLabel* lbProjectName = nullptr;
    QLabel* lbBoxDesign = nullptr;
    QToolButton* btnBarometer = nullptr;
    QToolButton* btnRoomTemp = nullptr;
    TEntryGrid* DimensionGrid = nullptr;
    TEntryGrid* ZoneGrid = nullptr;

    int m_dimUnit = 0;
    int m_zoneAirUnit = 0;
    bool m_boxDesigner = false;
    bool m_zoneFromEditor = false; ///< the next zone entry came from the air state window
    TPressureFunc m_pressureCalc;
    TIdealTempFunc m_idealTemp;
    TAirStateFunc m_airState;
};
