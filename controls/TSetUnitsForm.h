#pragma once
// The units customisation dialog: one chosen unit per quantity kind, edited
// in a two-column entry grid, with the metric and imperial sets a click away.
// The choices and the grid's column widths live in the shared registry key,
// section "SetUnitsForm", one value per kind named by its display name.
#include "core/Units.h"

#include <QDialog>
#include <array>

class QAction;
class QStatusBar;
class QToolBar;
class TEntryGrid;
class TRegistry;
class TxCustomGrid;

class TSetUnitsForm : public QDialog
{
    Q_OBJECT
public:
    static constexpr int KindCount = kv::kUnitsTypeCount;
    using TUnitsArray = std::array<int, KindCount>;

    /// `store` defaults to the shared registry key; tests pass their own.
    explicit TSetUnitsForm(QWidget* parent = nullptr, TRegistry* store = nullptr);
    ~TSetUnitsForm() override;

    const TUnitsArray& Units() const { return m_units; }
    int UnitOf(TUnitsType kind) const { return m_units.at(kind); }
    void SetUnits(const TUnitsArray& units);

    /// The display name of a kind, as shown and as stored.
    QString DisplayName(TUnitsType kind) const { return QString::fromStdString(m_names.Name(kind)); }
    /// A derived dialog's own name for a kind (before Load).
    void SetDisplayName(TUnitsType kind, const QString& name) { m_names.SetName(kind, name.toStdString()); }
    /// Which kinds get a row.
    virtual bool ShowsKind(TUnitsType kind) const;
    /// The registry section the dialog keeps its choices in.
    QString StorageSection() const { return m_section; }

    /// Metric defaults overlaid from the registry; rebuilds the rows.
    void Load();
    /// Writes every kind's unit and the two column widths.
    void Save();
    void FillGrid();

    // Tool bar actions.
    void MetricClick();
    void ImperialClick();
    void AcceptClick();
    void CancelClick();

    TEntryGrid* Grid() const { return m_grid; }
    QStatusBar* StatusBar() const { return m_status; }
    /// The kind shown in a grid row (utNone for the header).
    TUnitsType RowKind(int row) const;

protected:
    void showEvent(QShowEvent* event) override;
    /// A derived dialog's own section; a member, not a virtual, since the
    /// destructor saves after the derived part is gone.
    void SetStorageSection(const QString& section) { m_section = section; }

private:
    void buildUi();
    void showConversion(int row);
    void setUnitSet(bool metric);

    TRegistry* m_store = nullptr;
    QString m_section = QStringLiteral("SetUnitsForm");
    TUnitsArray m_units{};
    TUnitsArray m_saved{};
    TUnitNames m_names;
    QList<TUnitsType> m_rowKinds;
    QToolBar* m_toolBar = nullptr;
    TEntryGrid* m_grid = nullptr;
    QStatusBar* m_status = nullptr;
};
