/*
 * Builds the Product page's widgets and fills them from the project that the source function
 * returns. buildUi lays out the pull-down time, the icon list, the contents line and the property
 * panel from buildPanel, then connects the list, menu and edit signals to the action handlers.
 * ShowPage fills everything, or clears and disables the page when there is no project. ShowList
 * rebuilds the icons and hands over to ShowSelectedProduct, which fills the panel and records the
 * shown index that the field edits later write back to. ShowContents recomputes the volume check
 * and colours the contents line.
 */
#include "app/TProductPage.h"

#include "app/ProductIconList.h"
#include "base/NumText.h"
#include "base/NumberText.h"
#include "controls/TFmtEdit.h"
#include "controls/TFmtEditLabel.h"
#include "core/ProductDatabase.h"
#include "core/TKelvista.h"
#include "core/Units.h"
#include "databases/GroupPictures.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

/// Colours of the contents line: room within the limit, and too full.
const QColor kContentsOk(0x00, 0x80, 0x00);
const QColor kContentsFull(0xFF, 0x00, 0x00);

/// The load-to-limit picture: a crate filled up to a dashed limit line, with an arrow.
QIcon loadLimitIcon()
{
    // A 20×20 transparent picture. The green fill starts two pixels below the dashed red limit
    // line, and a white arrow points up toward it.
    QPixmap pm(20, 20);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x40, 0x40, 0x40), 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(2.5, 3.5, 15, 14));
    p.fillRect(QRectF(3.5, 8.5, 13, 8), QColor(0x3C, 0x8D, 0x40));
    p.setPen(QPen(QColor(0xC0, 0x30, 0x30), 1.2, Qt::DashLine));
    p.drawLine(QPointF(2.5, 6.5), QPointF(17.5, 6.5));
    p.setPen(QPen(Qt::white, 1.6));
    p.drawLine(QPointF(10, 15.5), QPointF(10, 10));
    p.drawLine(QPointF(7.5, 12.5), QPointF(10, 10));
    p.drawLine(QPointF(12.5, 12.5), QPointF(10, 10));
    return QIcon(pm);
}

QString qs(const std::string& s)
{
    // The std::string is read as UTF-8.
    return QString::fromStdString(s);
}

} // namespace

// With no source, HasProject is false, so ShowPage leaves the page cleared and disabled.
TProductPage::TProductPage(QWidget* parent) : QWidget(parent)
{
    setObjectName("ProductPage");
    buildUi();
    ShowPage();
}

TProductPage::TProductPage(TProjectSource source, QWidget* parent)
    : QWidget(parent), m_source(std::move(source))
{
    setObjectName("ProductPage");
    buildUi();
    ShowPage();
}

TProductPage::~TProductPage() = default;

// Builds a right-aligned, 64 px edit with its format, range and unit kind. A units label is
// attached only when one is given; the pull-down time has none.
static TFmtEdit* makeEdit(QWidget* parent, const char* name, TUnitsType kind, const char* format, double lo,
                          double hi, QLabel* units)
{
    auto* edit = new TFmtEdit(parent);
    edit->setObjectName(name);
    edit->SetFormatStr(format);
    edit->SetRangeLo(lo);
    edit->SetRangeHi(hi);
    edit->SetUnitsType(kind);
    if (units) edit->SetUnitsLabel(units);
    edit->setFixedWidth(64);
    edit->setAlignment(Qt::AlignRight);
    return edit;
}

void TProductPage::buildUi()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(4);

    auto* top = new QHBoxLayout;
    auto* pdCaption = new QLabel("Pulldown time", this);
    // Whole hours, from 0.1 to 1000, with no unit switching.
    edPDTime = makeEdit(this, "edPDTime", utNone, "%d", 0.1, 1000, nullptr);
    edPDTime->setFixedWidth(48);
    pdCaption->setBuddy(edPDTime);
    top->addWidget(pdCaption);
    top->addWidget(edPDTime);
    top->addWidget(new QLabel("Hours", this));
    top->addStretch(1);
    AddBtn = new QPushButton("&Add", this);
    AddBtn->setObjectName("AddBtn");
    AddBtn->setToolTip("Add a product from the product database");
    top->addWidget(AddBtn);
    layout->addLayout(top);

    ProdListView = new ProductIconList(this);
    ProdListView->setObjectName("ProdListView");
    layout->addWidget(ProdListView, 1);

    ContentsLabel = new QLabel(this);
    ContentsLabel->setObjectName("ContentsLabel");
    layout->addWidget(ContentsLabel);

    ProdPanel = buildPanel();
    layout->addWidget(ProdPanel);

    ProdPopup = new QMenu(this);
    ProdPopup->setObjectName("ProdPopup");
    // Delete must stay the first action, because ListContextMenu enables it through
    // actions().value(0).
    QAction* del = ProdPopup->addAction("&Delete", this, &TProductPage::DeleteItemClick);
    del->setObjectName("DeleteItem");
    QAction* arrange = ProdPopup->addAction("&Arrange", this, &TProductPage::ArrangeItemClick);
    arrange->setObjectName("ArrangeItem");

    connect(AddBtn, &QPushButton::clicked, this, &TProductPage::AddBtnClick);
    connect(ProdListView, &QListWidget::itemSelectionChanged, this, &TProductPage::ListSelectionChanged);
    connect(ProdListView, &ProductIconList::ItemMoved, this, &TProductPage::MoveProduct);
    // A double-click on the list also adds a product.
    connect(ProdListView, &ProductIconList::ListDblClick, this, &TProductPage::AddBtnClick);
    connect(ProdListView, &ProductIconList::DeletePressed, this, &TProductPage::DeleteItemClick);
    connect(ProdListView, &QWidget::customContextMenuRequested, this, &TProductPage::ListContextMenu);
    connect(edPDTime, &TxCustomEdit::OnExit, this, &TProductPage::PDTimeExit);
    for (TFmtEdit* e : {edPTi, edPLoad, edPTotalMass, edPBulkDensity})
        connect(e, &TxCustomEdit::OnExit, this, &TProductPage::ProductFieldExit);
    // LoadLimitBtn is created in buildPanel as well.
    connect(LoadLimitBtn, &QToolButton::clicked, this, &TProductPage::LoadLimitBtnClick);
}

QWidget* TProductPage::buildPanel()
{
    // The grid columns hold the captions (0), edits (1) and units (2), a stretching gap (3), then
    // property captions (4) and values (5).
    auto* panel = new QFrame(this);
    panel->setObjectName("ProdPanel");
    panel->setFrameShape(QFrame::StyledPanel);
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(8, 6, 8, 6);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(3);

    ProdNameLabel = new QLabel(panel);
    ProdNameLabel->setObjectName("ProdNameLabel");
    QFont bold = ProdNameLabel->font();
    bold.setBold(true);
    ProdNameLabel->setFont(bold);
    grid->addWidget(ProdNameLabel, 0, 0, 1, 6);

    auto units = [panel](const char* name) {
        auto* label = new TFmtEditLabel(panel);
        label->setObjectName(name);
        label->setToolTip("Click to change the units");
        return label;
    };
    struct EditRow
    {
        const char* caption;
        // A reference to the member pointer, so the loop's assignment fills edPTi, edPLoad,
        // edPTotalMass and edPBulkDensity directly.
        TFmtEdit*& edit;
        const char* name;
        TUnitsType kind;
        const char* format;
        double lo, hi;
        const char* unitsName;
    };
    const EditRow rows[] = {
        {"Temperature", edPTi, "edPTi", utTemperature, "%0.1f", -40, 100, "lblPTiUnits"},
        {"Rate /day", edPLoad, "edPLoad", utMass, "%0.0f", 0, 999000, "lblPLoadUnits"},
        {"Storage", edPTotalMass, "edPTotalMass", utMass, "%0.0f", 0, 9000000, "lblPTotalMassUnits"},
        {"Bulk Density", edPBulkDensity, "edPBulkDensity", utDensity, "%0.5g", 1, 9000,
         "lblPBulkDensityUnits"},
    };
    // Created before the loop because the storage row places it next to its units label.
    LoadLimitBtn = new QToolButton(panel);
    LoadLimitBtn->setObjectName("LoadLimitBtn");
    LoadLimitBtn->setToolTip("Load to room limit");
    LoadLimitBtn->setIcon(loadLimitIcon());
    LoadLimitBtn->setAutoRaise(true);
    int row = 1;
    for (const EditRow& r : rows) {
        auto* caption = new QLabel(r.caption, panel);
        QLabel* unitLabel = units(r.unitsName);
        r.edit = makeEdit(panel, r.name, r.kind, r.format, r.lo, r.hi, unitLabel);
        caption->setBuddy(r.edit);
        grid->addWidget(caption, row, 0);
        grid->addWidget(r.edit, row, 1);
        // Compares after the assignment above, so this holds only on the storage row.
        if (r.edit == edPTotalMass) {
            // The button fills the room with this product: it stands by the stored mass.
            auto* box = new QHBoxLayout;
            box->setSpacing(2);
            box->addWidget(unitLabel);
            box->addWidget(LoadLimitBtn);
            box->addStretch(1);
            grid->addLayout(box, row, 2);
        } else {
            grid->addWidget(unitLabel, row, 2);
        }
        ++row;
    }

    // Returns the caption so that the respiration caption can be hidden together with its value.
    auto prop = [&](const char* caption, QLabel*& value, const char* name, int at) {
        auto* c = new QLabel(caption, panel);
        value = new QLabel(panel);
        value->setObjectName(name);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        grid->addWidget(c, at, 4);
        grid->addWidget(value, at, 5);
        return c;
    };
    // The property rows 1 to 5 sit beside the four edit rows.
    prop("Freezing Point", FreezePntLabel, "FreezePntLabel", 1);
    prop("Water Content", PercWaterLabel, "PercWaterLabel", 2);
    prop("Cp Above Freezing", CpAboveLabel, "CpAboveLabel", 3);
    prop("Cp Below Freezing", CpBelowLabel, "CpBelowLabel", 4);
    HeatOfRespirCaption = prop("Heat of Respiration", HeatOfRespirLabel, "HeatOfRespirLabel", 5);
    HeatOfRespirCaption->setObjectName("HeatOfRespirCaption");
    grid->setColumnMinimumWidth(3, 6);
    grid->setColumnStretch(3, 1);
    grid->setColumnStretch(5, 1);
    return panel;
}

void TProductPage::SetProjectSource(TProjectSource source)
{
    m_source = std::move(source);
    // Cleared first so no field edit can refer to an index from the old project.
    m_shownIndex = -1;
    ShowPage();
}

void TProductPage::SetDisplayUnits(int airTemp, int specificHeat, int heatOfRespir)
{
    // Each index is first clamped to its kind's range, and the panel is then redrawn with the new
    // units.
    m_airTempUnit = kv::ClampUnit(utTemperature, airTemp);
    m_specHeatUnit = kv::ClampUnit(utSpecificHeat, specificHeat);
    m_respirUnit = kv::ClampUnit(utHeatOfRespir, heatOfRespir);
    ShowSelectedProduct();
}

void TProductPage::ShowPage()
{
    setEnabled(HasProject());
    if (!HasProject()) {
        edPDTime->clear();
        ProdListView->clear();
        ProdPanel->hide();
        ContentsLabel->clear();
        m_shownIndex = -1;
        return;
    }
    edPDTime->SetValue(Project().PullDownTime);
    // The first product is selected, or none (-1) when the list is empty.
    ShowList(Project().Products.empty() ? -1 : 0);
    ShowContents();
}

void TProductPage::ShowList(int select)
{
    {
        // Blocks itemSelectionChanged while the list is cleared, refilled and reselected. Once the
        // blocker's scope closes, ShowSelectedProduct runs only once instead of for each step.
        const QSignalBlocker block(ProdListView);
        ProdListView->clear();
        for (const TProductLoad& p : Project().Products) {
            const int picture = kv::GroupPicture(p.Group);
            QIcon icon = kv::GroupIcon(picture);
            // The selected product keeps its own colours; the caption shows the selection.
            icon.addPixmap(kv::GroupPixmap(picture, 32), QIcon::Selected);
            auto* item = new QListWidgetItem(icon, qs(p.Name));
            item->setToolTip(qs(p.Group + ": " + p.Name));
            item->setTextAlignment(Qt::AlignHCenter | Qt::AlignTop);
            ProdListView->addItem(item);
        }
        SelectProduct(select);
    }
    ShowSelectedProduct();
}

int TProductPage::SelectedIndex() const
{
    if (!HasProject()) return -1;
    const int row = ProdListView->currentRow();
    // The current row may be out of range, or stay set with nothing selected; both count as no
    // selection.
    if (row < 0 || row >= static_cast<int>(Project().Products.size())) return -1;
    // A current row that is not selected also gives -1.
    return ProdListView->item(row)->isSelected() ? row : -1;
}

void TProductPage::SelectProduct(int index)
{
    // Any index outside the list, -1 included, clears both the selection and the current row. For
    // example, 3 in a list of 3 clears them.
    if (index < 0 || index >= ProdListView->count()) {
        ProdListView->clearSelection();
        ProdListView->setCurrentRow(-1);
        return;
    }
    // Makes the row current and the only selected one.
    ProdListView->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
    ProdListView->scrollToItem(ProdListView->item(index));
}

void TProductPage::ListSelectionChanged()
{
    // Fields still being typed belong to the product shown before.
    ShowSelectedProduct();
}

void TProductPage::ShowSelectedProduct()
{
    const int i = SelectedIndex();
    // Set before the early return, so with no selection ProductFieldExit has no product to write
    // to.
    m_shownIndex = i;
    if (i < 0) {
        ProdPanel->hide();
        return;
    }
    const TProductLoad& p = Project().Products[static_cast<std::size_t>(i)];
    ProdNameLabel->setText(qs(p.Name));
    edPTi->SetValue(p.EnterTemp);
    edPLoad->SetValue(p.DailyRate);
    edPTotalMass->SetValue(p.StoredMass);
    edPBulkDensity->SetValue(p.BulkDensity);
    auto value = [](TUnitsType kind, int unit, double x) {
        return qs(kv::FormatValue(kind, unit, 0, false, " ", true, x));
    };
    FreezePntLabel->setText(value(utTemperature, m_airTempUnit, p.FreezePoint));
    PercWaterLabel->setText(qs(kv::FormatFixed(p.Water, 0)) + " %");
    // Both specific heats are derived from the water content, not stored with the product.
    CpAboveLabel->setText(value(utSpecificHeat, m_specHeatUnit, TKelvista::CpAbove(p.Water)));
    CpBelowLabel->setText(value(utSpecificHeat, m_specHeatUnit, TKelvista::CpBelow(p.Water)));
    HeatOfRespirLabel->setText(value(utHeatOfRespir, m_respirUnit, p.Respiration));
    // A product that does not respire shows no respiration line; the value decides, not its
    // text (apples at 0.67 kJ/kg/day respire).
    const bool respires = p.Respiration != 0;
    HeatOfRespirLabel->setVisible(respires);
    HeatOfRespirCaption->setVisible(respires);
    ProdPanel->show();
}

QString TProductPage::ContentsText() const
{
    return ContentsLabel->text();
}

void TProductPage::ShowContents()
{
    if (!HasProject()) return;
    QString text;
    try {
        // The ratio is read only after CheckProductVolume has run.
        m_tooMuch = Project().CheckProductVolume();
        const double r = Project().ProductVolumeRatio;
        // Above 1 the ratio is shown as a multiple, such as 2.5 × Vol. Otherwise it is shown as a
        // percentage of 100 × r, so 0.75 becomes 75. The decimals come from DecimalsForDigits on
        // r.
        if (r > 1)
            text = "Product: " + qs(kv::FormatFixed(r, kv::DecimalsForDigits(4, 2, r))) + " x Vol";
        else
            text = "Product: " + qs(kv::FormatFixed(100 * r, kv::DecimalsForDigits(3, 1, r))) + "% Vol";
    } catch (const std::exception& e) {
        // A room without volume or a product without bulk density: the
        // ratio cannot be formed; say why instead of a number.
        m_tooMuch = true;
        text = qs(e.what());
    }
    ContentsLabel->setText(text);
    QPalette pal = ContentsLabel->palette();
    // Red when there is too much product or the ratio could not be formed; green otherwise.
    pal.setColor(QPalette::WindowText, m_tooMuch ? kContentsFull : kContentsOk);
    ContentsLabel->setPalette(pal);
}
