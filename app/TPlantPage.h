#pragma once
// The "Plant" page: defrost heaters, unit fans, safety factor, running time
// and plant duty.
#include "app/TProjectPage.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QToolButton;
class TFmtEdit;

class TPlantPage : public TProjectPage
{
    Q_OBJECT
public:
    explicit TPlantPage(QWidget* parent = nullptr);
    ~TPlantPage() override;

    void ShowPage() override;
    /// The three fan fields shown again (and enabled unless the default air changes are in use).
    void ShowFans();
    /// The state of "Use Defrost Time" (read by the solve).
    bool UseDefrostTime() const;
    /// What the solve takes from this page: a ticked "Use Defrost Time" makes time the defrost basis.
    void StoreBeforeSolve();

    /// The plant label under the plant fields: "..." while not solved, the status text otherwise.
    void SetPlantLabel(const QString& text);
    QString PlantLabel() const;

    /// The display unit of the plant duty field (the program's plant-duty display unit follows it).
    int PlantDutyUnit() const;

    /// "Auto size defrost heaters": the defrost percentage from the room temperature, then a solve.
    void AutoDefrostBtnClick();
    /// Defrost percentage of the heat load, %, for a room at `t` °C.
    static double AutoDefrostPercent(double t);

signals:
    /// The main window's Solve.
    void SolveRequested();
    /// "Select Plant": the main window runs the plant selection.
    void SelectPlantRequested();
    /// The user switched the plant duty field's unit through its label.
    void PlantDutyUnitChanged(int unit);

private:
    void buildUi();
    QWidget* buildDefrost();
    QWidget* buildFans();
    QWidget* buildPlant();
    void connectDefrost();
    void connectFans();
    void connectPlant();
    void showDefrost();
    void setFansEnabled(bool enabled);
    void DefaultAirChangesClick();

    TFmtEdit* edDefrostLoad = nullptr;
    TFmtEdit* edDefrostPercent = nullptr;
    TFmtEdit* edDefrostTime = nullptr;
    TFmtEdit* edDefrostCycles = nullptr;
    TFmtEdit* edFanLoad = nullptr;
    TFmtEdit* edFanAirChanges = nullptr;
    TFmtEdit* edFanAirFlow = nullptr;
    TFmtEdit* edSafetyFactor = nullptr;
    TFmtEdit* edRunningTime = nullptr;
    TFmtEdit* edPlantDuty = nullptr;
    QCheckBox* cbUseDefrostTime = nullptr;
    QCheckBox* cbDefaultAirChanges = nullptr;
    QToolButton* btnAutoDefrost = nullptr;
    QLabel* lbPlant = nullptr;
    QPushButton* btnSelectPlant = nullptr;
};
