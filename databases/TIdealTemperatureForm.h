#pragma once
// The ideal storage temperatures: a short list of room kinds with the room
// temperature that suits each, read from "IdealTemps.dat" in the program
// folder. The main window shows it from the room temperature's "Select from
// List" button and takes the chosen temperature as the room's dry bulb.
#include <QDialog>
#include <QString>
#include <string>
#include <vector>

class QTreeWidget;
class QTreeWidgetItem;

/// One room kind of the list.
struct TIdealTemperature
{
    std::string Name;   ///< room kind, such as "Meat Room"
    double Temperature; ///< °C
};

namespace kv {
/// Name of the list file in the program folder.
inline constexpr const char* kIdealTempsFileName = "IdealTemps.dat";

/// The list used when the file is missing or holds a line without a readable temperature.
const std::vector<TIdealTemperature>& BuiltInIdealTemperatures();

/// Reads the list file: one room kind per line, "name;temperature in °C". Lines that are empty
/// after trimming are skipped. Returns the built-in list when the file is missing or any
/// temperature cannot be read.
std::vector<TIdealTemperature> ReadIdealTemperatures(const std::string& fileName);
} // namespace kv

class TIdealTemperatureForm : public QDialog
{
    Q_OBJECT
public:
    /// Reads `fileName`, by default "IdealTemps.dat" of the program folder, and restores the placement.
    explicit TIdealTemperatureForm(QWidget* parent = nullptr, const QString& fileName = QString());
    ~TIdealTemperatureForm() override;

    /// The unit (index of the temperature kind) in which the caller's room temperature field
    /// shows its value; the list shows its temperatures in it from the next activation.
    void SetTemperatureUnit(int unit);
    int TemperatureUnit() const { return m_unit; }

    /// The selected line's temperature in °C; 0 when no line is selected.
    double SelectedTemperature() const;
    /// The room kinds as read, in list order.
    const std::vector<TIdealTemperature>& Temperatures() const { return m_items; }

    /// Shows the temperatures in the caller's unit and clears the cancel mark (done on activation).
    void FormActivate();

    /// OK when a line is selected and Escape was not pressed, otherwise Cancel, whatever `result` asks.
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildUi();
    void FillList();
    void ListDblClick(QTreeWidgetItem* item);

    QTreeWidget* lvTemps = nullptr;
    std::vector<TIdealTemperature> m_items;
    int m_unit = 0;
    bool m_cancelMark = false;
};
