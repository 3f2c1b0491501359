#include "app/TRoomPage.h"

#include "controls/TEntryGrid.h"
#include "controls/TFmtEdit.h"
#include "core/CoreContext.h"
#include "core/MoistAir.h"
#include "core/TKelvista.h"
#include "services/TRegistry.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const char* const kSettings = "Settings";

QString link(const QString& text)
{
    return QStringLiteral("<a href=\"#\">") + text.toHtmlEscaped() + QStringLiteral("</a>");
}

QToolButton* toolButton(const char* name, const QString& hint)
{
    auto* b = new QToolButton;
    b->setObjectName(QString::fromLatin1(name));
    b->setText(QStringLiteral("..."));
    b->setToolTip(hint);
    b->setFocusPolicy(Qt::NoFocus);
    b->setEnabled(false); // until the main window gives the window behind it
    return b;
}

TEntryGrid* entryGrid(const char* name)
{
    auto* g = new TEntryGrid;
    g->setObjectName(QString::fromLatin1(name));
    g->SetColCount(2);
    g->SetUnitsColumn(-1);
    g->SetDefaultRowHeight(20);
    g->SetScrollBars(ssVertical);
    g->SetColorEditCol(QColor(0xfd, 0xfb, 0xe8));
    g->horizontalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
    return g;
}

} // namespace

TRoomPage::TRoomPage(QWidget* parent) : TProjectPage(parent)
{
    setObjectName(QStringLiteral("RoomPage"));
    buildUi();
    connectEdits();
}

TRoomPage::~TRoomPage() = default;

void TRoomPage::buildUi()
{
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(6, 6, 6, 6);
    root->setSpacing(6);
    root->addWidget(buildHeader());
    buildGrids();
    auto* grids = new QHBoxLayout;
    grids->setSpacing(5);
    grids->addWidget(DimensionGrid, 1);
    grids->addWidget(ZoneGrid, 1);
    root->addLayout(grids, 1);
}

QWidget* TRoomPage::buildHeader()
{
    auto* box = new QWidget;
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(4);

    lbProjectName = new QLabel(link(QStringLiteral("Project")));
    lbProjectName->setObjectName(QStringLiteral("lbProjectName"));
    lbProjectName->setToolTip(QStringLiteral("Project properties"));
    connect(lbProjectName, &QLabel::linkActivated, this, [this] { emit ProjectNameClicked(); });
    lbBoxDesign = new QLabel;
    lbBoxDesign->setObjectName(QStringLiteral("lbBoxDesign"));
    SetBoxDesignerEnabled(false);
    connect(lbBoxDesign, &QLabel::linkActivated, this, [this] {
        if (m_boxDesigner) emit BoxDesignRequested();
    });
    grid->addWidget(lbProjectName, 0, 0, 1, 3);
    grid->addWidget(lbBoxDesign, 0, 3, 1, 2, Qt::AlignRight);

    edBoxName = makeEdit("edBoxName", utNone, 0, "%S", 0, 0);
    edBoxName->setAlignment(Qt::AlignLeft);
    edBoxName->installEventFilter(this);
    grid->addWidget(caption(QStringLiteral("Room name"), edBoxName), 1, 0);
    grid->addWidget(edBoxName, 1, 1, 1, 4);

    edRoomPa = makeEdit("edRoomPa", utPressureBar, 0, "%0.3f", 70, 120, "UnitsRoomPa");
    btnBarometer = toolButton("btnBarometer", QStringLiteral("Edit barometer"));
    connect(btnBarometer, &QToolButton::clicked, this, &TRoomPage::BarometerBtnClick);
    grid->addWidget(caption(QStringLiteral("Barometer"), edRoomPa), 2, 0);
    grid->addWidget(edRoomPa, 2, 1);
    grid->addWidget(unitsLabel(edRoomPa), 2, 2);
    grid->addWidget(btnBarometer, 2, 3);

    edRoomDb = makeEdit("edRoomDb", utTemperature, 0, "%0.1f", -60, 90, "UnitsRoomDb");
    btnRoomTemp = toolButton("btnRoomTemp", QStringLiteral("Select from List"));
    connect(btnRoomTemp, &QToolButton::clicked, this, &TRoomPage::RoomTempBtnClick);
    grid->addWidget(caption(QStringLiteral("Room Temp."), edRoomDb), 3, 0);
    grid->addWidget(edRoomDb, 3, 1);
    grid->addWidget(unitsLabel(edRoomDb), 3, 2);
    grid->addWidget(btnRoomTemp, 3, 3);

    for (TFmtEdit* e : {edRoomPa, edRoomDb})
        e->setFixedWidth(90);
    unitsLabel(edRoomPa)->setMinimumWidth(44);
    grid->setColumnStretch(4, 1);
    return box;
}

void TRoomPage::buildGrids()
{
    DimensionGrid = entryGrid("DimensionGrid");
    DimensionGrid->SetColWidths(0, 110);
    DimensionGrid->SetColWidths(1, 90);
    connect(DimensionGrid, &TxCustomGrid::OnDoSetData, this,
            [this](TxCustomGrid*, int, int row) { DimensionEntered(row); });
    connect(DimensionGrid->horizontalHeader(), &QWidget::customContextMenuRequested, this,
            &TRoomPage::dimHeaderMenu);

    fitOnResize(DimensionGrid);
    ZoneGrid = entryGrid("ZoneGrid");
    ZoneGrid->SetColWidths(0, 100);
    ZoneGrid->SetColWidths(1, 100);
    connect(ZoneGrid, &TxCustomGrid::OnDoSetData, this,
            [this](TxCustomGrid*, int, int row) { ZoneEntered(row); });
    connect(ZoneGrid->horizontalHeader(), &QWidget::customContextMenuRequested, this,
            &TRoomPage::zoneHeaderMenu);
    fitOnResize(ZoneGrid);
}

void TRoomPage::connectEdits()
{
    onChanged(edBoxName, [this](TFmtEdit* e) {
        Project()->Box->Name = e->Value().toString().toStdString();
        emit Modified();
    });
    onChanged(edRoomPa, [this](TFmtEdit* e) {
        double p = 0;
        if (numberOf(e, p)) roomPressureEntered(p);
    });
    onChanged(edRoomDb, [this](TFmtEdit* e) {
        double t = 0;
        if (numberOf(e, t)) roomTempEntered(t);
    });
}

void TRoomPage::ShowPage()
{
    if (!Project()) return;
    edBoxName->SetValue(QString::fromStdString(Project()->Box->Name));
    show(edRoomDb, Project()->RoomTemp());
    show(edRoomPa, Project()->Box->RoomAir.Pressure);
    ShowDimensions();
    ShowZones();
}

void TRoomPage::SetProjectName(const QString& name)
{
    lbProjectName->setText(link(name.isEmpty() ? QStringLiteral("Project") : name));
}

void TRoomPage::roomPressureEntered(double pressure)
{
    emit Modified();
    guarded([&] {
        // Room air solved again at the new pressure, the ventilation air and every zone with it.
        Project()->SetPressure(pressure);
        Project()->UpdateZonePressures();
    });
}

void TRoomPage::roomTempEntered(double t)
{
    emit Modified();
    guarded([&] {
        TKelvista& k = *Project();
        psy::SetState(k.Box->RoomAir, k.Box->RoomAir.Pressure, t, k.context().settings.RoomRH, pmDbRh);
        if (k.DefaultAirChanges) {
            // The unit fans follow the room temperature at once while the default is in use.
            k.DefaultFanAirChanges();
            k.FanFromAirChanges();
            k.AirFlowFromFan();
            emit FanValuesChanged();
        }
    });
}

int TRoomPage::RoomTempUnit() const
{
    return edRoomDb->UnitsValue();
}

void TRoomPage::SetPressureCalculator(TPressureFunc f)
{
    m_pressureCalc = std::move(f);
    btnBarometer->setEnabled(static_cast<bool>(m_pressureCalc));
}

void TRoomPage::SetIdealTemperature(TIdealTempFunc f)
{
    m_idealTemp = std::move(f);
    btnRoomTemp->setEnabled(static_cast<bool>(m_idealTemp));
}

void TRoomPage::SetAirStateWindow(TAirStateFunc f)
{
    m_airState = std::move(f);
    ShowZones();
}

void TRoomPage::SetBoxDesignerEnabled(bool enabled)
{
    m_boxDesigner = enabled;
    // A link only while it leads somewhere; greyed text otherwise.
    lbBoxDesign->setText(enabled ? link(QStringLiteral("Box Design")) : QStringLiteral("Box Design"));
    lbBoxDesign->setEnabled(enabled);
}

void TRoomPage::BarometerBtnClick()
{
    if (!m_pressureCalc || !Project()) return;
    double p = Project()->Box->RoomAir.Pressure;
    std::string place;
    if (!m_pressureCalc(p, place)) return;
    emit Modified();
    Project()->Place = place.empty() ? "Undefined" : place;
    emit PlaceChosen(QString::fromStdString(Project()->Place));
    roomPressureEntered(p);
    show(edRoomPa, Project()->Box->RoomAir.Pressure);
}

void TRoomPage::RoomTempBtnClick()
{
    if (!m_idealTemp || !Project()) return;
    double t = Project()->RoomTemp();
    if (!m_idealTemp(t)) return;
    show(edRoomDb, t);
    emit Modified();
    TKelvista& k = *Project();
    // The unit-fan default is left to the next edit or solve here.
    psy::SetState(k.Box->RoomAir, k.Box->RoomAir.Pressure, t, k.context().settings.RoomRH, pmDbRh);
}

bool TRoomPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == edBoxName && event->type() == QEvent::MouseButtonDblClick && m_boxDesigner) {
        emit BoxDesignRequested();
        return true;
    }
    return TProjectPage::eventFilter(watched, event);
}

void TRoomPage::ReadUnits(const TRegistry& store)
{
    TProjectPage::ReadUnits(store);
    SetDimUnit(store.ReadInteger(kSettings, QStringLiteral("UnitsLengthBig"), m_dimUnit));
    SetZoneAirUnit(store.ReadInteger(kSettings, QStringLiteral("UnitsAirTemp"), m_zoneAirUnit));
}

void TRoomPage::WriteUnits(TRegistry& store) const
{
    TProjectPage::WriteUnits(store);
    store.WriteInteger(kSettings, QStringLiteral("UnitsLengthBig"), m_dimUnit);
    store.WriteInteger(kSettings, QStringLiteral("UnitsAirTemp"), m_zoneAirUnit);
}

void TRoomPage::ApplyUnitSet(bool imperial)
{
    TProjectPage::ApplyUnitSet(imperial);
    SetDimUnit(imperial ? kv::ImperialUnit(utLengthBig, m_dimUnit) : kv::MetricUnit(utLengthBig, m_dimUnit));
    SetZoneAirUnit(imperial ? kv::ImperialUnit(utTemperature, m_zoneAirUnit)
                            : kv::MetricUnit(utTemperature, m_zoneAirUnit));
}

void TRoomPage::ReadGridWidths(const TRegistry& store)
{
    readWidths(store, QStringLiteral("DimensionsGrid"), DimensionGrid, 0);
    readWidths(store, QStringLiteral("OutAirsGrid"), ZoneGrid, 0);
}

void TRoomPage::WriteGridWidths(TRegistry& store) const
{
    writeWidths(store, QStringLiteral("DimensionsGrid"), DimensionGrid, 0);
    writeWidths(store, QStringLiteral("OutAirsGrid"), ZoneGrid, 0);
}

void TRoomPage::FitGrids()
{
    fitColumns(DimensionGrid);
    fitColumns(ZoneGrid);
}
