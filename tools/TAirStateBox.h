#pragma once
// The moist-air state window: name, barometric pressure and ten properties of
// one state in an entry grid. Typing a property solves the state again from
// the two properties typed most recently that fix it (drawn highlighted); an
// unsound state shows its message in the status bar and the last good state
// comes back when the window is left.
#include "core/psy/Psychro.h"
#include "tools/TAirConBox.h"
#include "tools/TCombin.h"

class TPsyPoint;
class TxCustomGrid;

namespace kv {
/// The status text that marks a sound state.
inline constexpr const char* kAirReady = "Ready...";
} // namespace kv

class TAirStateBox : public TAirConBox
{
    Q_OBJECT
public:
    explicit TAirStateBox(QWidget* parent = nullptr);

    /// Shows `point` (not owned; it must outlive the window). Row 1 can be edited only with
    /// editName, row 2 only with editPressure; Cancel is offered only when modal.
    void Bind(TPsyPoint* point, bool editName, bool editPressure, bool modal);
    TPsyPoint* Point() const { return m_point; }
    const TAirCombin& Combin() const { return m_combin; }
    const TPsyState& LastGood() const { return m_lastGood; }

    /// Shows the item name and every property of the state, the input pair highlighted.
    void ShowState();
    /// The user changed a cell: solve and show again (the grid's OnDoSetData).
    void GridSetData(int col, int row);
    /// Puts the last good state back when the status bar does not read "Ready..."; true when
    /// it did so.
    bool RestoreLastGood();
    /// Keeps the current state as the last good one ("Ready..." when it is sound).
    void TakeLastGood();

    /// Reads a 120-byte state file; false (state unchanged) when it is not one.
    bool LoadFromFile(const QString& fileName);
    /// Writes the state as a 120-byte file.
    bool SaveToFile(const QString& fileName) const;
    /// Solves an air text ("db/wb" or a dry bulb) at the current pressure as a dry bulb / wet
    /// bulb pair; false (with the message in the status bar) when it gives no sound state.
    bool PasteText(const QString& text);

    QString XmlText() const override;
    void OpenExecute() override;
    void SaveExecute() override;
    void CopyExecute() override;
    void PasteExecute() override;
    void HelpExecute() override;
    void CancelExecute() override;
    void AcceptExecute() override;

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildGrid();
    /// Reads rows 2 to 12 (base units) into a state record.
    TPsyState readGrid() const;
    /// Accepts a solved state or shows why it is not sound.
    void settle(const TPsyState& solved, const QString& message);
    void adopt(const TPsyState& state);

    TPsyPoint* m_point = nullptr;
    TAirCombin m_combin;
    TPsyState m_lastGood;
};
