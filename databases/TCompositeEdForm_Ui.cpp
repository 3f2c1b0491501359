// The composite designer's controls and its settings in the shared registry key.
#include "databases/TCompositeEdForm.h"

#include "controls/TFmtEdit.h"
#include "controls/TxColGrid.h"
#include "controls/UnitSets.h"
#include "controls/UnitsEdit.h"
#include "services/TPlacement.h"
#include "services/TRegistry.h"

#include <QAction>
#include <QFontMetrics>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Builds the composite designer's window: a toolbar with a units menu and the composite actions, a
// left panel of entry fields and read-only results, and a right panel holding the layer grid,
// joined by a splitter above a status bar. Grid row 0 is the header and grid row r shows
// m_layers[r - 1], so a row move re-orders m_layers to match before renumbering and recomputing.
// ReadSettings and WriteSettings keep the last layer, the units of four edits, the column widths
// and the column units under one section of the shared registry. ReadSettings reaches into edits
// and the grid that buildUi creates, so it must run after buildUi.
const QString kSection = QStringLiteral("CompositeEd");
constexpr int kMm = 2;        // the millimetre among the lengths
constexpr int kWattPerMK = 1; // W/(m·K) among the conductivities

/// The layer columns: number, material and its properties; only the thickness is typed in place.
const QStringList kFieldDefs = {
    QStringLiteral("#; ; ;"),
    QStringLiteral("Description; %S; ; NPE"),
    QStringLiteral("L; %0.0f; mm; NPE; 0; 10000"),
    QStringLiteral("R; %0.0f; m2K/W; NPE; 0; 0"),
    QStringLiteral("K; %0.0f; W/mK; NPE; 0; 0"),
    QStringLiteral("ro; %0.0f; kg/m3; NPE; 0; 0"),
    QStringLiteral("Cp; %0.0f; kJ/kgK; NPE; 0; 0"),
};
// Designed pixel width of each column, in kFieldDefs order; ReadSettings falls back to these, and
// the loops over 7 columns assume exactly these seven entries.
constexpr int kColWidths[] = {32, 153, 47, 54, 53, 53, 45};

/// Widens the columns whose header (name and unit) is wider than the column: the
/// designed widths were measured with a smaller font, and a unit switch changes the text.
void widenToHeaders(TxColGrid* grid)
{
    // Header texts are measured with the grid's current font, so the result follows any font
    // change.
    const QFontMetrics metrics(grid->font());
    for (int col = 0; col < grid->ColCount(); ++col) {
        // Row 0 holds the header text; 10 pixels of margin are added, so a header measuring 60
        // pixels needs 70 and a 47-pixel column is widened to 70.
        const int needed = metrics.horizontalAdvance(grid->Cells(col, 0)) + 10;
        // Columns are only widened, never narrowed, so a user's wider column is kept.
        if (grid->ColWidths(col) < needed) grid->SetColWidths(col, needed);
    }
}

/// Each numeric column: its quantity kind and the unit its values are kept in.
struct ColumnUnits
{
    // Grid column index; only the numeric columns 2 to 6 appear in kColumnUnits.
    int col;
    TUnitsType kind;
    // Unit index the column's values are kept in; ReadSettings also uses it as the shown unit when
    // nothing is stored.
    int base;
};
// Drives SetFieldUnits, ReadSettings, WriteSettings and SetUnitSet alike, so a column added here
// is set up, saved and switched in all of them.
constexpr ColumnUnits kColumnUnits[] = {{2, utLengthSec, kMm},
                                        {3, utThermalResist, 0},
                                        {4, utConductivity, kWattPerMK},
                                        {5, utDensity, 0},
                                        {6, utSpecificHeat, 0}};

/// The layer grid: a row without a material and without thickness shows empty cells, not zeros.
class TLayerGrid : public TxColGrid
{
public:
    using TxColGrid::TxColGrid;
    // Only the displayed text changes; the cell values stay as stored.
    QString DisplayText(int col, int row) const override
    {
        // Applies to data rows only (not the header) and to numeric columns only, so the number
        // and description columns still show their text; the empty row left after the layers
        // therefore shows blanks instead of zeros.
        if (row > 0 && col >= 2 && Cells(1, row).trimmed().isEmpty() && GetCellValue(2, row).toDouble() == 0)
            return QString();
        return TxColGrid::DisplayText(col, row);
    }
};

/// A read-only formatted result edit with 5 significant digits.
TFmtEdit* resultEdit(QWidget* parent, const char* name, TUnitsType kind, const char* format)
{
    // Range 0 to 1e300 so any computed result is accepted.
    TFmtEdit* e = kv::NewUnitsEdit(parent, name, kind, format, 0, 1e300);
    e->SetSigDigs(5);
    e->setReadOnly(true);
    // Click focus keeps Tab from stopping on results while a click can still select the text to
    // copy it.
    e->setFocusPolicy(Qt::ClickFocus);
    return e;
}

} // namespace

// The toolbar goes on top, the splitter takes all spare height (stretch 1) and the status bar sits
// at the bottom; within the splitter the grid panel takes the spare width.
void TCompositeEdForm::buildUi()
{
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    buildToolBar(root);
    auto* split = new QSplitter(Qt::Horizontal, this);
    split->setObjectName("Splitter");
    split->addWidget(buildLeftPanel());
    split->addWidget(buildRightPanel());
    split->setStretchFactor(1, 1);
    root->addWidget(split, 1);
    m_status = new QStatusBar(this);
    m_status->setObjectName("StatusBar");
    m_status->setSizeGripEnabled(true);
    root->addWidget(m_status);
    setMinimumSize(541, 367);
    resize(700, 400); // wide enough for every column at its designed width
}

void TCompositeEdForm::buildToolBar(QVBoxLayout* root)
{
    auto* bar = new QToolBar(this);
    bar->setObjectName("ToolBar");
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Each toolbar action gets its text, object name and tooltip and is wired to a member slot of
    // this form; the slot type is generic so that both the form's own slots and reject fit.
    auto add = [&](const char* name, const QString& text, const QString& hint, auto slot) {
        QAction* a = bar->addAction(text);
        a->setObjectName(name);
        a->setToolTip(hint);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    auto* unitsMenu = new QMenu(this);
    m_metric = unitsMenu->addAction("&Metric", this, [this] { SetUnitSet(true); });
    m_metric->setObjectName("MetricItem");
    m_imperial = unitsMenu->addAction("&Imperial", this, [this] { SetUnitSet(false); });
    m_imperial->setObjectName("ImperialItem");
    auto* units = new QToolButton(bar);
    units->setObjectName("UnitsBtn");
    units->setText("&Units");
    units->setMenu(unitsMenu);
    // InstantPopup makes a click on Units open the menu at once, since the button itself has no
    // action.
    units->setPopupMode(QToolButton::InstantPopup);
    bar->addWidget(units);
    bar->addSeparator();
    add("ClearBtn", "C&lear", "Clear grid", &TCompositeEdForm::ClearBtnClick);
    add("ReadBtn", "&Read", "Read composite", &TCompositeEdForm::ReadBtnClick);
    add("WriteBtn", "&Write", "Write composite", &TCompositeEdForm::WriteBtnClick);
    add("ManageBtn", "Ma&nage", "Edit composite source", &TCompositeEdForm::ManageBtnClick);
    add("RefreshBtn", "Re&fresh", "Refresh all composites", &TCompositeEdForm::RefreshBtnClick);
    add("MaterialBtn", "&Material", "Materials Database Editor", &TCompositeEdForm::MaterialBtnClick);
    bar->addSeparator();
    // Cancel closes through reject and writes nothing; only Accept writes.
    add("CancelBtn", "&Cancel", "Close without writing", &TCompositeEdForm::reject);
    add("AcceptBtn", "&Accept", "Write the composite and close", &TCompositeEdForm::AcceptBtnClick);
    root->addWidget(bar);
}

QWidget* TCompositeEdForm::buildLeftPanel()
{
    auto* panel = new QWidget(this);
    panel->setObjectName("LeftPanel");
    auto* form = new QFormLayout(panel);
    form->setContentsMargins(6, 6, 6, 6);
    edName = new QLineEdit("Wall", panel);
    edName->setObjectName("edName");
    form->addRow("Name", edName);

    edLayer = new QLineEdit(panel);
    edLayer->setObjectName("edLayer");
    // Read-only so a layer comes only from a material picked through LayerBtn.
    edLayer->setReadOnly(true);
    LayerBtn = new QToolButton(panel);
    LayerBtn->setObjectName("LayerBtn");
    LayerBtn->setText("...");
    LayerBtn->setToolTip("Choose a material");
    connect(LayerBtn, &QToolButton::clicked, this, &TCompositeEdForm::LayerBtnClick);
    auto* layerRow = new QHBoxLayout;
    layerRow->addWidget(edLayer, 1);
    layerRow->addWidget(LayerBtn);
    form->addRow("Layer", layerRow);

    // Thickness is limited to 0 to kv::kMaxLayerThickness and both the stored and the shown unit
    // start at millimetres.
    edThickness = kv::NewUnitsEdit(panel, "edThickness", utLengthSec, "%0.1f", 0, kv::kMaxLayerThickness);
    edThickness->SetSigDigs(5);
    edThickness->SetUnitsBase(kMm);
    edThickness->SetUnitsValue(kMm);
    edThickness->SetValue(0.0);
    auto* thickRow = new QHBoxLayout;
    thickRow->addWidget(edThickness, 1);
    thickRow->addWidget(edThickness->UnitsLabel());
    form->addRow("Thickness", thickRow);

    auto* addBtn = new QPushButton("Add", panel);
    addBtn->setObjectName("AddBtn");
    addBtn->setToolTip("Add new layer to composite");
    // Keeps Add from becoming the default button, so Enter typed in a field does not press it.
    addBtn->setAutoDefault(false);
    connect(addBtn, &QPushButton::clicked, this, &TCompositeEdForm::AddBtnClick);
    form->addRow(QString(), addBtn);

    // Overall thickness is kept in millimetres like the layer thickness, so both use the same
    // base.
    edLo = resultEdit(panel, "edLo", utLengthSec, "%0.1f");
    edLo->SetUnitsBase(kMm);
    edLo->SetUnitsValue(kMm);
    edUo = resultEdit(panel, "edUo", utHeatTransCoeff, "%0.5g");
    edCw = resultEdit(panel, "edCw", utThermalCapacity, "%0.1f");
    edFraction = resultEdit(panel, "edFraction", utNone, "%0.1f");
    edFraction->SetRangeLo(0.1);
    edFraction->SetRangeHi(0.9);
    // A ratio has no unit to pick: a plain caption stands where the units label would.
    edFraction->UnitsLabel()->hide();
    const std::pair<const char*, TFmtEdit*> results[] = {{"Overall Thickness", edLo},
                                                         {"Heat Transfer Coeff.", edUo},
                                                         {"Mean Heat Capacity", edCw},
                                                         {"Resistance Fraction", edFraction}};
    // Each result takes two form rows: its caption above, then the edit with its units label
    // beside it.
    for (const auto& [caption, edit] : results) {
        auto* label = new QLabel(caption, panel);
        label->setContentsMargins(0, 6, 0, 0);
        form->addRow(label);
        auto* row = new QHBoxLayout;
        row->addWidget(edit, 1);
        // The fraction shows the fixed caption in place of its hidden units label.
        row->addWidget(edit == edFraction ? new QLabel("Ri/Rt", panel) : edit->UnitsLabel());
        form->addRow(row);
    }
    panel->setMinimumWidth(190);
    return panel;
}

QWidget* TCompositeEdForm::buildRightPanel()
{
    auto* panel = new QWidget(this);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(4, 6, 6, 6);
    auto* caption = new QLabel("Wall Composite Summary (Sort from Outside to Inside)", panel);
    caption->setObjectName("GridCaption");
    layout->addWidget(caption);
    buildGrid();
    layout->addWidget(LayerGrid, 1);
    return panel;
}

void TCompositeEdForm::buildGrid()
{
    // TLayerGrid rather than a plain grid, so the trailing empty row shows blanks.
    LayerGrid = new TLayerGrid(this);
    LayerGrid->setObjectName("LayerGrid");
    // Must match the ';' separating the parts of each kFieldDefs entry.
    LayerGrid->SetDelim(QLatin1Char(';'));
    LayerGrid->SetDefaultRowHeight(20);
    LayerGrid->SetColorEditCol(QColor(0xfd, 0xfb, 0xe8));
    // Header plus one empty data row ready for the first layer.
    LayerGrid->SetRowCount(2);
    LayerGrid->SetFieldDefs(kFieldDefs);
    for (const ColumnUnits& u : kColumnUnits)
        LayerGrid->SetFieldUnits(u.col, u.kind, 0, 1, ft_Fixed, u.base, u.base);
    // Description and material properties come from the chosen material, so among the data columns
    // only the thickness stays editable in place.
    for (int col : {1, 3, 4, 5, 6})
        LayerGrid->SetFieldEnabled(col, false);
    for (int col = 0; col < 7; ++col)
        LayerGrid->SetColWidths(col, kColWidths[col]);
    // Runs after the designed widths are set so that only headers wider than their column widen
    // it.
    widenToHeaders(LayerGrid);
    // Row moving lets the user drag layers into order, which fires OnRowMoved below.
    LayerGrid->SetOptions(LayerGrid->Options() | xgoRowMoving | xgoEditing | xgoColSizing);
    LayerGrid->SetUnitsCallback(FieldGridBase::PickerUnitsCallback());
    LayerGrid->SetScrollBars(ssBoth);
    LayerGrid->installEventFilter(this);
    connect(LayerGrid, &TxCustomGrid::OnDoSetData, this,
            [this](TxCustomGrid*, int col, int row) { GridCellEdited(col, row); });
    connect(LayerGrid, &TxCustomGrid::OnSelectCell, this,
            [this](TxCustomGrid*, int, int row) { GridCellSelected(row); });
    // Grid row r maps to m_layers[r - 1]; moves from or to the header, or past the last layer onto
    // the empty row, are ignored. With three layers, moving row 1 to row 3 takes layer 0 out,
    // leaving [1, 2], and inserts it at index 2, giving [1, 2, 0].
    connect(LayerGrid, &TxCustomGrid::OnRowMoved, this, [this](TxCustomGrid*, int from, int to) {
        // The grid has moved the texts already; the layers follow them.
        if (from < 1 || to < 1 || from > static_cast<int>(m_layers.size()) ||
            to > static_cast<int>(m_layers.size()))
            return;
        // Copied before erase, since erase would invalidate a reference into the vector.
        const kv::CompositeLayer moved = m_layers[from - 1];
        m_layers.erase(m_layers.begin() + (from - 1));
        m_layers.insert(m_layers.begin() + (to - 1), moved);
        // Renumbers the number column, then marks the composite changed and recomputes with the
        // new order.
        RenumberRows();
        MarkChanged();
        ComputeComposite();
    });
    m_gridMenu = new QMenu(this);
    // Acts on the current row, which the context-menu handler below sets to the clicked row first.
    m_gridMenu->addAction("&Delete Row", this, [this] { DeleteRow(LayerGrid->Row()); })
        ->setObjectName("DeleteRowItem");
    m_gridMenu->addAction("&Clear Grid", this, &TCompositeEdForm::ClearBtnClick)
        ->setObjectName("ClearGridItem");
    LayerGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(LayerGrid, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        const int r = LayerGrid->rowAt(pos.y());
        // A click below the last row opens no menu.
        if (r < 0) return;
        // The clicked row, shifted by one into the grid's numbering, becomes current so Delete Row
        // removes it; the column is kept at 1 or more.
        LayerGrid->SetCurrentCell(std::max(LayerGrid->Col(), 1), r + 1);
        m_gridMenu->popup(LayerGrid->viewport()->mapToGlobal(pos));
    });
}

void TCompositeEdForm::ReadSettings()
{
    TRegistry& r = kv::SharedRegistry();
    m_lastLayer = r.ReadString(kSection, "LastLayer", QString());
    const std::pair<const char*, TFmtEdit*> edits[] = {
        {"ThicknessUnits", edThickness}, {"LoUnits", edLo}, {"UoUnits", edUo}, {"CpUnits", edCw}};
    for (const auto& [key, edit] : edits)
        edit->SetUnitsValue(r.ReadInteger(kSection, key, edit->UnitsValue()));
    for (int col = 0; col < 7; ++col) {
        // A width from the store is used only when it leaves the column visible and on screen.
        const int width = r.ReadInteger(kSection, "Col" + QString::number(col), kColWidths[col]);
        // A stored width of 5 or 3000 is replaced by the designed width; 300 is used as stored.
        LayerGrid->SetColWidths(col, width >= 8 && width <= 2000 ? width : kColWidths[col]);
    }
    for (const ColumnUnits& u : kColumnUnits) {
        const int unit = r.ReadInteger(kSection, "ColUnits" + QString::number(u.col), u.base);
        // ClampUnit keeps a stored index within the units of the column's kind, whatever the store
        // holds.
        LayerGrid->SetFieldUnitsValue(u.col, kv::ClampUnit(u.kind, unit));
    }
}

void TCompositeEdForm::WriteSettings()
{
    TRegistry& r = kv::SharedRegistry();
    r.WriteString(kSection, "LastLayer", m_lastLayer);
    r.WriteInteger(kSection, "ThicknessUnits", edThickness->UnitsValue());
    r.WriteInteger(kSection, "LoUnits", edLo->UnitsValue());
    r.WriteInteger(kSection, "UoUnits", edUo->UnitsValue());
    r.WriteInteger(kSection, "CpUnits", edCw->UnitsValue());
    for (int col = 0; col < 7; ++col)
        r.WriteInteger(kSection, "Col" + QString::number(col), LayerGrid->ColWidths(col));
    for (const ColumnUnits& u : kColumnUnits)
        r.WriteInteger(kSection, "ColUnits" + QString::number(u.col), LayerGrid->GetFieldUnitsValue(u.col));
    // Also stores the window's placement for the next opening.
    kv::SavePlacement(this);
}

void TCompositeEdForm::SetUnitSet(bool metric)
{
    // kv::ApplyUnitSet gets the whole form; the grid columns are switched separately below.
    kv::ApplyUnitSet(this, metric);
    for (const ColumnUnits& u : kColumnUnits)
        LayerGrid->SetFieldUnitsValue(u.col, metric ? kv::MetricUnit(u.kind) : kv::ImperialUnit(u.kind));
    // Unit names in the headers change with the switch, so the columns may need widening again.
    widenToHeaders(LayerGrid);
    // Redisplays the results in their new units.
    ShowResults();
}
