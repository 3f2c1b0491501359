#pragma once
// What the Room, Internal and Plant pages share: the project they edit (owned
// by the main window and replaced on New and Open), the formatted edits with
// their display-unit keys of the "Settings" section, and the two notifications
// every edit raises towards the main window.
#include "app/ProjectSource.h"
#include "core/Units.h"

#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

class QCheckBox;
class QGridLayout;
class QLabel;
class TFmtEdit;
class TKelvista;
class TRegistry;
class TxCustomEdit;
class TxCustomGrid;

class TProjectPage : public QWidget
{
    Q_OBJECT
public:
    explicit TProjectPage(QWidget* parent = nullptr);
    ~TProjectPage() override;

    /// Where the page finds the project it edits, asked anew each time (the owner replaces
    /// the project on New and Open). Call ShowPage after the project changed.
    void SetProjectSource(TProjectSource source) { m_source = std::move(source); }
    /// The project the page edits at this moment; null when there is none.
    TKelvista* Project() const { return m_source ? m_source() : nullptr; }
    /// Every field of the page shown again from the project.
    virtual void ShowPage() = 0;

    /// A formatted edit and the "Settings" key that keeps its display unit (empty: not kept).
    struct TUnitsEdit
    {
        TFmtEdit* Edit = nullptr;
        QString Key;
        int DefaultUnit = 0; ///< unit index of the edit's kind when the store has none
    };
    const std::vector<TUnitsEdit>& UnitsEdits() const { return m_unitsEdits; }
    /// The formatted edits of the page, in tab order.
    std::vector<TFmtEdit*> FmtEdits() const;

    /// Display units of the edits (and the page's own display units) from section "Settings".
    virtual void ReadUnits(const TRegistry& store);
    virtual void WriteUnits(TRegistry& store) const;
    /// Every formatted edit takes the metric or the imperial unit of its kind.
    virtual void ApplyUnitSet(bool imperial);
    /// Whether no edit that ApplyUnitSet switches shows the other set's unit.
    bool InUnitSet(bool imperial) const;
    /// Column widths of the page's grids, pixels.
    virtual void ReadGridWidths(const TRegistry&) {}
    virtual void WriteGridWidths(TRegistry&) const {}

signals:
    /// Any edit of the project: the main window's MarkModified.
    void Modified();
    /// The main window's ShowSolved with the project's Solved, after edits that recompute the plant duty.
    void ShowSolvedRequested(bool solved);

protected:
    /// Builds a formatted edit. `baseUnit` is the unit in which the project holds the value;
    /// equal `lo` and `hi` mean no range. A kind other than utNone gets a clickable units label.
    TFmtEdit* makeEdit(const char* name, TUnitsType kind, int baseUnit, const char* format, double lo,
                       double hi, const char* unitsKey = nullptr);
    /// The units label of an edit built by makeEdit (a plain caption label for utNone).
    QLabel* unitsLabel(TFmtEdit* edit) const;
    /// Calls `handler` when `edit` is left with a changed text.
    void onChanged(TFmtEdit* edit, std::function<void(TFmtEdit*)> handler);
    /// Runs a recomputation; a calculation failure is shown and the page shown again.
    void guarded(const std::function<void()>& work);
    /// The edit's value in the project's unit; false when the text is no number.
    static bool numberOf(const TFmtEdit* edit, double& value);
    /// Shows a number given in the project's unit.
    static void show(TFmtEdit* edit, double value);

    /// A caption label for a grid layout row.
    static QLabel* caption(const QString& text, QWidget* buddy = nullptr);
    /// Column widths of a grid to and from a registry section ("Col<first>" ...).
    static void readWidths(const TRegistry& store, const QString& section, TxCustomGrid* grid, int first);
    static void writeWidths(TRegistry& store, const QString& section, const TxCustomGrid* grid, int first);
    /// Scales the columns of a grid so that together they fill its visible width.
    static void fitColumns(TxCustomGrid* grid);
    /// Fits the grid's columns whenever its visible width changes.
    void fitOnResize(TxCustomGrid* grid);
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TProjectSource m_source;
    std::vector<TUnitsEdit> m_unitsEdits;
    std::vector<TxCustomGrid*> m_fitted;
};
