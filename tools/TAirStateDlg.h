#pragma once
// The launchers of the air-conditioning item windows: non-visual objects that
// live as long as their owner window, keep the window's remembered place,
// size, column widths and row units in the user's registry, and open a new
// window for an item on each Execute.
#include "tools/TPsyPoint.h"

#include <QObject>
#include <QString>
#include <array>
#include <memory>
#include <optional>

class TAirConBox;
class TAirStateBox;
class TRegistry;

/// Launcher of an item's window.
class TAirConDlg : public QObject
{
    Q_OBJECT
public:
    explicit TAirConDlg(QObject* parent = nullptr);

    QString Caption;
    int FormLeft = kUnsetFormPos;
    int FormTop = kUnsetFormPos;
    bool Modal = false;

signals:
    /// After every change of the item's data in the window.
    void OnEditAirconItem(TAirConBox* box);
};

/// Launcher of the moist-air state window; owns one state ("Node1", "Moist Air", "25/17").
class TAirStateDlg : public TAirConDlg
{
    Q_OBJECT
public:
    explicit TAirStateDlg(QObject* parent = nullptr);
    /// Writes the remembered placement to the application key.
    ~TAirStateDlg() override;

    bool EditItemName = true;
    bool EditPressure = true;
    int FormWidth = 216;
    int FormHeight = 295;
    std::array<int, 3> ColWidths{85, 70, 52};
    /// Unit index of each grid row 0 to 12 (rows 6 and 7: g/kg and %).
    std::array<int, 13> RowUnits{0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0};

    QString ItemName() const;
    void SetItemName(const QString& name);
    /// The state's pressure, kPa.
    double Pressure() const;
    /// Rebuilds the state from the air text at pressure p (kPa).
    void SetPressure(double p);
    QString Temperature() const { return m_temperature; }
    /// Stores the air text and rebuilds the state from it at the current pressure; a text that
    /// gives no state is replaced by "24/17".
    void SetTemperature(const QString& text);
    /// Reads the remembered placement (the stored form sets it when the owner is loaded).
    void SetDummy(bool value);

    /// Shows the window for `point` (null: the launcher's own) at (left, top); -99 means the
    /// remembered place, no value the mouse position. Modal: 1 accepted, 2 cancelled; else 0.
    int Execute(TPsyPoint* point = nullptr, std::optional<int> left = {}, std::optional<int> top = {});
    void GetState(TPsyState& state) const { state = m_point.State; }
    /// "%0.1f/%0.1f" of dry bulb and wet bulb.
    QString GetTemperature() const;
    TPsyPoint& Point() { return m_point; }

    /// The remembered placement in section `objectName()` of `store`, clamped to `screen`.
    void ReadSettings(const TRegistry& store, QSize screen);
    void WriteSettings(TRegistry& store) const;
    /// The window of the running Execute (tests), or null.
    TAirStateBox* Box() const { return m_box; }

private:
    void rebuild();
    void applyTo(TAirStateBox* box, TPsyPoint* point, std::optional<int> left, std::optional<int> top);
    void keepFrom(TAirStateBox* box, TPsyPoint* point);

    TPsyPoint m_point;
    QString m_temperature = QStringLiteral("25/17");
    TAirStateBox* m_box = nullptr;
};
