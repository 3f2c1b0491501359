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
class TReadWarnings;
class TRegistry;

/// Launcher of an item's window. Its events are those of the window it opened, passed on.
class TAirConDlg : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString Caption MEMBER Caption)
    Q_PROPERTY(int FormLeft MEMBER FormLeft)
    Q_PROPERTY(int FormTop MEMBER FormTop)
    Q_PROPERTY(bool Modal MEMBER Modal)
public:
    explicit TAirConDlg(QObject* parent = nullptr);

    QString Caption;
    int FormLeft = kv::kUnsetFormPos;
    int FormTop = kv::kUnsetFormPos;
    bool Modal = false;

signals:
    /// After every change of the item's data in the window.
    void OnEditAirconItem(TAirConBox* box);
    /// After a click in the window's units column has been handled (`row`: grid row).
    void OnAfterRightClick(TAirConBox* box, int row);
    /// After a column of the window's grid changed its width.
    void OnColWidthsChanged(TAirConBox* box);
    /// After the window changed its size.
    void OnResize(TAirConBox* box);

protected:
    /// Passes the window's events on as the launcher's own.
    void forwardEvents(TAirConBox* box);
};

/// Launcher of the moist-air state window; owns one state ("Node1", "Moist Air", "25/17").
class TAirStateDlg : public TAirConDlg
{
    Q_OBJECT
    Q_PROPERTY(QString ItemName READ ItemName WRITE SetItemName)
    Q_PROPERTY(bool EditItemName MEMBER EditItemName)
    Q_PROPERTY(bool EditPressure MEMBER EditPressure)
    Q_PROPERTY(double Pressure READ Pressure WRITE SetPressure)
    Q_PROPERTY(QString Temperature READ Temperature WRITE SetTemperature)
    Q_PROPERTY(bool Dummy READ Dummy WRITE SetDummy)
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
    bool Dummy() const { return m_dummy; }
    /// Reads the remembered placement (the stored form sets it when the owner is loaded); what
    /// had to be brought into range is shown in the status bar of the next window opened.
    void SetDummy(bool value);

    /// Shows the window for `point` (null: the launcher's own) at (left, top); -99 means the
    /// remembered place, no value the mouse position. Modal: 1 accepted, 2 cancelled; else 0.
    int Execute(TPsyPoint* point = nullptr, std::optional<int> left = {}, std::optional<int> top = {});
    void GetState(TPsyState& state) const { state = m_point.State; }
    /// "%0.1f/%0.1f" of dry bulb and wet bulb.
    QString GetTemperature() const;
    TPsyPoint& Point() { return m_point; }

    /// The remembered placement in section `objectName()` of `store`, brought into range for
    /// `screen` (pixels); each value changed on the way, or unreadable, is noted in `warnings`.
    void ReadSettings(const TRegistry& store, QSize screen, TReadWarnings* warnings = nullptr);
    /// What the last SetDummy had to change, one "<key>: <read> read, <used> used" per line;
    /// emptied when a window has shown it.
    QString PendingReadWarnings() const { return m_readWarnings; }
    void WriteSettings(TRegistry& store) const;
    /// The window of the running Execute (tests), or null.
    TAirStateBox* Box() const { return m_box; }

private:
    void rebuild();
    void applyTo(TAirStateBox* box, TPsyPoint* point, std::optional<int> left, std::optional<int> top);
    void keepFrom(TAirStateBox* box, TPsyPoint* point);
    /// Size, column widths and row units of the window, as the user left them.
    void keepLayout(const TAirStateBox* box);

    TPsyPoint m_point;
    bool m_dummy = true;
    bool m_layoutRemembered = false; ///< column widths read from the registry
    QString m_readWarnings;
    QString m_temperature = QStringLiteral("25/17");
    TAirStateBox* m_box = nullptr;
};
