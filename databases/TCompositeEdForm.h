#pragma once
// The composite designer: builds a wall, floor or roof construction from
// layers of building materials (outside first), shows its overall U-value,
// heat capacity, thickness and resistance fraction, and stores it in the
// composite file of the shared data folder.
#include "core/CompositeRecord.h"

#include <QDialog>
#include <QStringList>
#include <functional>
#include <vector>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QStatusBar;
class QToolButton;
class QVBoxLayout;
class TFmtEdit;
class TIniPadForm;
class TSelectSectionForm;
class TxColGrid;
class TxCustomGrid;

class TCompositeEdForm : public QDialog
{
    Q_OBJECT
public:
    explicit TCompositeEdForm(QWidget* parent = nullptr);
    ~TCompositeEdForm() override;

    /// The composite's name: set by the caller before showing, holds the written name after OK.
    QString Name() const;
    void SetName(const QString& name);

    // The operations of the designer.
    /// Shows composite `name` of the composite file; missing materials are listed.
    void ReadComposite(const QString& name);
    /// Stores the composite under "Name" ("Noname" when empty) with the results as shown; false
    /// (and a message) when the file cannot be written.
    bool WriteComposite();
    /// Recomputes every row's R and the results, and shows them.
    void ComputeComposite();
    /// Makes `name` the chosen material: "Layer" and the thickness edit take it.
    void LoadMaterial(const QString& name);
    /// Recomputes every composite of the file from the current materials, replacing the file in
    /// one step; false when it could not be written (the old file then stays).
    bool RefreshComposites();

    /// Reads the material list of the materials file, in file order.
    void LoadMaterials();
    /// Reads the sorted composite names of the composite file.
    void LoadCompositeNames();
    QStringList CompositeNames() const { return m_compositeNames; }
    QStringList MaterialNames() const;

    /// The layers as the grid shows them, outside first (rows without a material included).
    const std::vector<kv::CompositeLayer>& Layers() const { return m_layers; }
    /// The last computed results (unrounded).
    const kv::CompositeResult& Result() const { return m_result; }
    /// The composite was changed since it was read or written.
    bool Changed() const { return m_changed; }
    QString StatusText() const;

    // Commands, named after their controls.
    void AddBtnClick();
    void ClearBtnClick();
    void ReadBtnClick();
    /// "&Write" with the name checks; false when refused or failed.
    bool WriteBtnClick();
    void ManageBtnClick();
    void MaterialBtnClick();
    void RefreshBtnClick();
    void AcceptBtnClick();
    void LayerBtnClick();
    /// Asks "Delete row?" and deletes (or, for the last row left, empties) grid row `row`.
    void DeleteRow(int row);
    /// Every edit and grid column takes the metric (or imperial) default unit of its kind.
    void SetUnitSet(bool metric);
    /// Moves layer `from` to position `to` (grid rows, 1 = outside), as a drag of the row does.
    void MoveLayer(int from, int to);

    // Seams for callers and tests: how the window asks, tells and shows its helper windows.
    /// A Yes/No question; true for Yes.
    void SetAskFunc(std::function<bool(const QString&)> f) { m_ask = std::move(f); }
    void SetMessageFunc(std::function<void(const QString&)> f) { m_message = std::move(f); }
    /// Shows the list of missing materials.
    void SetMissingListFunc(std::function<void(const QStringList&)> f) { m_missingList = std::move(f); }
    /// Runs the item chooser; true for OK.
    void SetChooserFunc(std::function<bool(TSelectSectionForm*)> f) { m_runChooser = std::move(f); }
    /// Runs the INI text editor on a file.
    void SetEditorFunc(std::function<void(TIniPadForm*)> f) { m_runEditor = std::move(f); }

    TxColGrid* Grid() const { return LayerGrid; }
    /// The material description of the chooser's status line ("R=0.1800" or "k=…, ro=…, Cp=…").
    static QString MaterialDescription(const kv::MaterialProps& material);

signals:
    /// A composite was written (its name), or every composite was refreshed (empty name).
    void CompositeWritten(const QString& name);

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildUi();
    void buildToolBar(QVBoxLayout* root);
    QWidget* buildLeftPanel();
    QWidget* buildRightPanel();
    void buildGrid();
    void ReadSettings();
    void WriteSettings();
    void FormActivate();
    void ShowLayers();
    void ShowResults();
    void RenumberRows();
    void GridCellEdited(int col, int row);
    void GridCellSelected(int row);
    void MarkChanged();
    void ShowMissing(const QStringList& names);
    void ShowFaults(std::vector<std::string>& faults);
    /// The results as the edits show them, read back in their stored units.
    kv::CompositeResult ShownResult(const kv::CompositeResult& result);
    QString dataFile(const char* name) const;
    const kv::MaterialProps* material(const QString& name) const;
    bool ask(const QString& text) const;
    void message(const QString& text) const;

    QLineEdit* edName = nullptr;
    QLineEdit* edLayer = nullptr;
    QToolButton* LayerBtn = nullptr;
    TFmtEdit* edThickness = nullptr;
    TFmtEdit* edLo = nullptr;
    TFmtEdit* edUo = nullptr;
    TFmtEdit* edCw = nullptr;
    TFmtEdit* edFraction = nullptr;
    TxColGrid* LayerGrid = nullptr;
    QMenu* m_gridMenu = nullptr;
    QStatusBar* m_status = nullptr;
    QAction* m_metric = nullptr;
    QAction* m_imperial = nullptr;
    TSelectSectionForm* m_chooser = nullptr;
    TIniPadForm* m_editor = nullptr;

    std::vector<kv::MaterialProps> m_materials;
    std::vector<kv::CompositeLayer> m_layers; // one per grid row below the header
    kv::CompositeResult m_result;
    QStringList m_compositeNames;
    QString m_lastLayer; // the material last chosen, by name
    bool m_changed = false;

    std::function<bool(const QString&)> m_ask;
    std::function<void(const QString&)> m_message;
    std::function<void(const QStringList&)> m_missingList;
    std::function<bool(TSelectSectionForm*)> m_runChooser;
    std::function<void(TIniPadForm*)> m_runEditor;
};
