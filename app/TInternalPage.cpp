#include "app/TInternalPage.h"

#include "controls/TFmtEdit.h"
#include "controls/TxColGrid.h"
#include "core/MoistAir.h"
#include "core/TKelvista.h"
#include "services/TRegistry.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

namespace {

constexpr int kWatt = 1; ///< unit index of the watt among the secondary duties

/// The equipment grid: a row without a description shows its zero power and usage as empty cells.
class TEquipGrid : public TxColGrid
{
public:
    using TxColGrid::TxColGrid;
    QString DisplayText(int col, int row) const override
    {
        if (row > 0 && col >= 2 && Cells(1, row).trimmed().isEmpty() &&
            GetCellValue(col, row).toDouble() == 0)
            return QString();
        return TxColGrid::DisplayText(col, row);
    }
};

QString airText(const TPsyState& air)
{
    return QString::fromStdString(kv::AirText(air, "%0.1f"));
}

} // namespace

TInternalPage::TInternalPage(QWidget* parent) : TProjectPage(parent)
{
    setObjectName(QStringLiteral("InternalPage"));
    buildUi();
    connectEdits();
}

TInternalPage::~TInternalPage() = default;

void TInternalPage::buildUi()
{
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(6, 6, 6, 6);
    root->setSpacing(6);
    root->addWidget(buildFields());
    cbUseBreakdown = new QCheckBox(QStringLiteral("Use Equipment Breakdown"));
    cbUseBreakdown->setObjectName(QStringLiteral("cbUseBreakdown"));
    root->addWidget(cbUseBreakdown);
    buildEquipGrid();
    root->addWidget(EquipGrid, 1);
}

QWidget* TInternalPage::buildFields()
{
    auto* box = new QWidget;
    auto* g = new QGridLayout(box);
    g->setContentsMargins(0, 0, 0, 0);
    g->setHorizontalSpacing(5);
    g->setVerticalSpacing(4);
    const auto word = [](const char* text) { return new QLabel(QString::fromUtf8(text)); };

    edNPeople = makeEdit("edNPeople", utNone, 0, "%0.1f", 0, 500);
    edPeopleHrs = makeEdit("edPeopleHrs", utNone, 0, "%d", 0, 24);
    g->addWidget(caption(QStringLiteral("People"), edNPeople), 0, 0);
    g->addWidget(edNPeople, 0, 1);
    g->addWidget(word("for"), 0, 3);
    g->addWidget(edPeopleHrs, 0, 4);
    g->addWidget(word("hrs/day"), 0, 5);

    edVentAir = makeEdit("edVentAir", utTemperature, 0, "%0.1f/%0.1f", 0, 0, "UnitsVentAir");
    edVentFlow = makeEdit("edVentFlow", utAirFlowSec, 3, "%0.0f", 0, 20, "UnitsVentFlow");
    btnVentAir = new QToolButton;
    btnVentAir->setObjectName(QStringLiteral("btnVentAir"));
    btnVentAir->setText(QStringLiteral("..."));
    btnVentAir->setToolTip(QStringLiteral("Ventilation air state"));
    btnVentAir->setFocusPolicy(Qt::NoFocus);
    btnVentAir->setEnabled(false); // until the air state window is given
    connect(btnVentAir, &QToolButton::clicked, this, &TInternalPage::VentAirBtnClick);
    auto* ventUnits = new QHBoxLayout;
    ventUnits->setSpacing(2);
    ventUnits->addWidget(unitsLabel(edVentAir));
    ventUnits->addWidget(btnVentAir);
    g->addWidget(caption(QStringLiteral("Vent Air"), edVentAir), 1, 0);
    g->addWidget(edVentAir, 1, 1);
    g->addLayout(ventUnits, 1, 2);
    g->addWidget(word("at"), 1, 3);
    g->addWidget(edVentFlow, 1, 4);
    g->addWidget(unitsLabel(edVentFlow), 1, 5);
    g->addWidget(word("per person"), 1, 6, 1, 2);

    edLightPower = makeEdit("edLightPower", utDutySec, kWatt, "%0.0f", 0, 900000, "UnitsLightPower");
    edLightHrs = makeEdit("edLightHrs", utNone, 0, "%d", 0, 24);
    edLightRate = makeEdit("edLightRate", utDutyRate, 0, "%0.1f", 0, 120, "UnitsLightRate");
    edEquipPower = makeEdit("edEquipPower", utDutySec, kWatt, "%0.0f", 0, 900000, "UnitsEquipPower");
    edEquipHrs = makeEdit("edEquipHrs", utNone, 0, "%d", 0, 24);
    edEquipCover = makeEdit("edEquipCover", utDutyRate, 0, "%0.1f", 0, 1200, "UnitsEquipCover");
    const struct
    {
        const char* caption;
        TFmtEdit *power, *hours, *rate;
        const char* hoursWord;
    } rows[] = {{"Lighting", edLightPower, edLightHrs, edLightRate, "hrs/day."},
                {"Equipment", edEquipPower, edEquipHrs, edEquipCover, "hrs/day"}};
    int r = 2;
    for (const auto& row : rows) {
        g->addWidget(caption(QString::fromLatin1(row.caption), row.power), r, 0);
        g->addWidget(row.power, r, 1);
        g->addWidget(unitsLabel(row.power), r, 2);
        g->addWidget(word("for"), r, 3);
        g->addWidget(row.hours, r, 4);
        g->addWidget(word(row.hoursWord), r, 5);
        g->addWidget(row.rate, r, 6);
        g->addWidget(unitsLabel(row.rate), r, 7);
        ++r;
    }
    for (TFmtEdit* e : {edNPeople, edVentAir, edLightPower, edEquipPower})
        e->setFixedWidth(70);
    for (TFmtEdit* e : {edPeopleHrs, edVentFlow, edLightHrs, edEquipHrs})
        e->setFixedWidth(40);
    for (TFmtEdit* e : {edLightRate, edEquipCover})
        e->setFixedWidth(52);
    g->setColumnStretch(8, 1);
    return box;
}

void TInternalPage::buildEquipGrid()
{
    EquipGrid = new TEquipGrid;
    EquipGrid->setObjectName(QStringLiteral("EquipGrid"));
    EquipGrid->SetDefaultRowHeight(20);
    EquipGrid->SetColorEditCol(QColor(0xfd, 0xfb, 0xe8));
    EquipGrid->SetRowCount(kEquipRows + 1);
    EquipGrid->SetShowItemNumbers(true);
    EquipGrid->SetFieldDefs({QStringLiteral("No"), QStringLiteral("Description;%s;;;;"),
                             QStringLiteral("Power,W;%0.4g;;;0;0"),
                             QStringLiteral("Usage,hr/day;%d;;;0;24")});
    EquipGrid->SetFieldUnits(2, utDutySec, 0, 1, ft_Manual, kWatt, kWatt);
    EquipGrid->SetColWidths(0, 24); // wide enough for two-digit item numbers
    EquipGrid->SetColWidths(1, 200);
    EquipGrid->SetColWidths(2, 80);
    EquipGrid->SetColWidths(3, 80);
    EquipGrid->SetScrollBars(ssVertical);
    fitOnResize(EquipGrid);
    connect(EquipGrid, &TxCustomGrid::OnDoSetData, this, [this] {
        if (!Project()) return;
        StoreEquipItems();
        emit Modified();
    });
}

void TInternalPage::connectEdits()
{
    // Fields that only store their value.
    const auto store = [this](TFmtEdit* edit, auto assign) {
        onChanged(edit, [this, assign](TFmtEdit* e) {
            double v = 0;
            if (!numberOf(e, v)) return ShowPage();
            assign(*Project(), v);
            if (e == edNPeople) show(e, Project()->PeopleCount); // held as a whole number
            emit Modified();
        });
    };
    store(edNPeople,
          [](TKelvista& k, double v) { k.PeopleCount = static_cast<std::int32_t>(std::lround(v)); });
    store(edPeopleHrs,
          [](TKelvista& k, double v) { k.PeopleHours = static_cast<std::int32_t>(std::lround(v)); });
    store(edVentFlow, [](TKelvista& k, double v) { k.VentFlow = v; });
    store(edLightHrs,
          [](TKelvista& k, double v) { k.LightHours = static_cast<std::int32_t>(std::lround(v)); });
    store(edEquipHrs,
          [](TKelvista& k, double v) { k.EquipHours = static_cast<std::int32_t>(std::lround(v)); });
    onChanged(edVentAir, [this](TFmtEdit* e) { ventAirEntered(e->Value().toString()); });

    // Power and rate per floor area: the one typed is the basis, the other follows.
    const auto sync = [this](TFmtEdit* edit, TFmtEdit* other, auto assign, auto shown) {
        onChanged(edit, [this, other, assign, shown](TFmtEdit* e) {
            double v = 0;
            if (!numberOf(e, v)) return ShowPage();
            guarded([&] {
                assign(*Project(), v);
                show(other, shown(*Project()));
            });
            emit Modified();
        });
    };
    sync(
        edLightPower, edLightRate,
        [](TKelvista& k, double v) {
            k.LightPower = v;
            k.LightBasis = kv::kBasisSpec;
            k.SyncLights();
        },
        [](const TKelvista& k) { return k.LightRate; });
    sync(
        edLightRate, edLightPower,
        [](TKelvista& k, double v) {
            k.LightRate = v;
            k.LightBasis = kv::kBasisRate;
            k.SyncLights();
        },
        [](const TKelvista& k) { return k.LightPower; });
    sync(
        edEquipPower, edEquipCover,
        [](TKelvista& k, double v) {
            k.EquipPower = v;
            k.EquipBasis = kv::kBasisSpec;
            k.SyncEquip();
        },
        [](const TKelvista& k) { return k.EquipRate; });
    sync(
        edEquipCover, edEquipPower,
        [](TKelvista& k, double v) {
            k.EquipRate = v;
            k.EquipBasis = kv::kBasisRate;
            k.SyncEquip();
        },
        [](const TKelvista& k) { return k.EquipPower; });
    connect(edEquipPower, &TxCustomEdit::OnUnitsEdited, this, [this] { followEquipPowerUnit(); });
}

void TInternalPage::ventAirEntered(const QString& text)
{
    TPsyState& air = Project()->VentAir;
    guarded([&] {
        // A dry bulb alone, or a pair the library refuses, takes the wet bulb at 50 % humidity.
        const TAirTemps t = kv::ParseAirText(text.toStdString(), air.Pressure, false);
        psy::SetState(air, air.Pressure, t.DryBulb, t.WetBulb, pmDbWb);
    });
    edVentAir->SetValue(airText(air));
    emit Modified();
}

void TInternalPage::SetAirStateWindow(TAirStateFunc f)
{
    m_airState = std::move(f);
    btnVentAir->setEnabled(static_cast<bool>(m_airState));
}

void TInternalPage::VentAirBtnClick()
{
    if (!m_airState || !Project()) return;
    QString text = edVentAir->Value().toString().trimmed();
    if (edVentAir->text().trimmed().isEmpty()) text = QStringLiteral("32/21");
    TPsyState state = Project()->VentAir;
    if (!m_airState(Project()->Box->RoomAir.Pressure, text, QStringLiteral("VentAir"), state)) return;
    emit Modified();
    Project()->VentAir = state;
    edVentAir->SetValue(airText(state));
}

void TInternalPage::ShowPage()
{
    if (!Project()) return;
    const TKelvista& k = *Project();
    show(edNPeople, k.PeopleCount);
    show(edPeopleHrs, k.PeopleHours);
    show(edVentFlow, k.VentFlow);
    edVentAir->SetValue(airText(k.VentAir));
    show(edLightRate, k.LightRate);
    show(edLightPower, k.LightPower);
    show(edLightHrs, k.LightHours);
    show(edEquipCover, k.EquipRate);
    show(edEquipPower, k.EquipPower);
    show(edEquipHrs, k.EquipHours);
    cbUseBreakdown->setChecked(k.UseBreakdown);
    ShowEquipment();
}

bool TInternalPage::UseEquipBreakdown() const
{
    return cbUseBreakdown->isChecked();
}

void TInternalPage::StoreBeforeSolve()
{
    if (!Project()) return;
    Project()->UseBreakdown = UseEquipBreakdown();
    StoreEquipItems();
}

void TInternalPage::followEquipPowerUnit()
{
    EquipGrid->SetFieldUnitsValue(2, edEquipPower->UnitsValue());
}

void TInternalPage::ReadUnits(const TRegistry& store)
{
    TProjectPage::ReadUnits(store);
    followEquipPowerUnit();
}

void TInternalPage::ApplyUnitSet(bool imperial)
{
    TProjectPage::ApplyUnitSet(imperial);
    followEquipPowerUnit();
}

void TInternalPage::ReadGridWidths(const TRegistry& store)
{
    readWidths(store, QStringLiteral("EquipGrid"), EquipGrid, 1);
}

void TInternalPage::WriteGridWidths(TRegistry& store) const
{
    writeWidths(store, QStringLiteral("EquipGrid"), EquipGrid, 1);
}
