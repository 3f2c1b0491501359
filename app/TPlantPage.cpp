#include "app/TPlantPage.h"

#include "controls/TFmtEdit.h"
#include "core/TKelvista.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace {

constexpr int kWatt = 1;   ///< unit index of the watt among the secondary duties
constexpr int kMinute = 1; ///< unit index of the minute among the times

QGridLayout* groupGrid(QGroupBox* box)
{
    auto* g = new QGridLayout(box);
    g->setContentsMargins(8, 4, 8, 6);
    g->setHorizontalSpacing(5);
    g->setVerticalSpacing(4);
    // One caption width in every group, so that the fields of the three groups line up.
    g->setColumnMinimumWidth(0, 130);
    return g;
}

} // namespace

TPlantPage::TPlantPage(QWidget* parent) : TProjectPage(parent)
{
    setObjectName(QStringLiteral("PlantPage"));
    buildUi();
    connectDefrost();
    connectFans();
    connectPlant();
}

TPlantPage::~TPlantPage() = default;

void TPlantPage::buildUi()
{
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(6, 6, 6, 6);
    root->setSpacing(6);
    root->addWidget(buildDefrost());
    root->addWidget(buildFans());
    root->addWidget(buildPlant());
    root->addStretch(1);
    const std::vector<TFmtEdit*> edits = FmtEdits();
    for (TFmtEdit* e : edits)
        e->setFixedWidth(80);
}

QWidget* TPlantPage::buildDefrost()
{
    auto* box = new QGroupBox(QStringLiteral("Defrost"));
    QGridLayout* g = groupGrid(box);
    edDefrostLoad = makeEdit("edDefrostLoad", utDutySec, kWatt, "%0.0f", 0, 500000000, "UnitsDefrostLoad");
    edDefrostPercent = makeEdit("edDefrostPercent", utNone, 0, "%0.1f", 0, 50);
    edDefrostTime = makeEdit("edDefrostTime", utTime, kMinute, "%0.2f", 0, 1000);
    edDefrostCycles = makeEdit("edDefrostCycles", utNone, 0, "%d", 0, 100);
    btnAutoDefrost = new QToolButton;
    btnAutoDefrost->setObjectName(QStringLiteral("btnAutoDefrost"));
    btnAutoDefrost->setText(QStringLiteral("Auto"));
    btnAutoDefrost->setToolTip(QStringLiteral("Auto size defrost heaters"));
    btnAutoDefrost->setFocusPolicy(Qt::NoFocus);
    connect(btnAutoDefrost, &QToolButton::clicked, this, &TPlantPage::AutoDefrostBtnClick);
    cbUseDefrostTime = new QCheckBox(QStringLiteral("Use Defrost Time"));
    cbUseDefrostTime->setObjectName(QStringLiteral("cbUseDefrostTime"));

    g->addWidget(caption(QStringLiteral("Defrost Heater"), edDefrostLoad), 0, 0);
    g->addWidget(edDefrostLoad, 0, 1);
    g->addWidget(unitsLabel(edDefrostLoad), 0, 2);
    g->addWidget(btnAutoDefrost, 0, 3);
    g->addWidget(edDefrostPercent, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("% of heat load")), 1, 2, 1, 3);
    g->addWidget(cbUseDefrostTime, 2, 0);
    g->addWidget(edDefrostTime, 2, 1);
    g->addWidget(unitsLabel(edDefrostTime), 2, 2);
    g->addWidget(caption(QStringLiteral("# Cycles"), edDefrostCycles), 3, 0);
    g->addWidget(edDefrostCycles, 3, 1);
    g->setColumnStretch(4, 1);
    return box;
}

QWidget* TPlantPage::buildFans()
{
    auto* box = new QGroupBox(QStringLiteral("Unit Fans"));
    QGridLayout* g = groupGrid(box);
    edFanLoad = makeEdit("edFanLoad", utDutySec, kWatt, "%0.0f", 0, 5000000, "UnitsFanLoad");
    edFanAirChanges = makeEdit("edFanAirChanges", utNone, 0, "%0.1f", 0, 300);
    edFanAirFlow = makeEdit("edFanAirFlow", utAirFlowPrim, 0, "%0.3f", 0, 14000, "UnitsFanAirFlow");
    cbDefaultAirChanges = new QCheckBox(QStringLiteral("Use Default Air Changes"));
    cbDefaultAirChanges->setObjectName(QStringLiteral("cbDefaultAirChanges"));
    connect(cbDefaultAirChanges, &QCheckBox::clicked, this, &TPlantPage::DefaultAirChangesClick);

    g->addWidget(cbDefaultAirChanges, 0, 0, 1, 3);
    g->addWidget(caption(QStringLiteral("Unit Fan"), edFanLoad), 1, 0);
    g->addWidget(edFanLoad, 1, 1);
    g->addWidget(unitsLabel(edFanLoad), 1, 2);
    g->addWidget(caption(QStringLiteral("Air Change Rate"), edFanAirChanges), 2, 0);
    g->addWidget(edFanAirChanges, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("per hr")), 2, 2);
    g->addWidget(caption(QStringLiteral("Air Volume Flow"), edFanAirFlow), 3, 0);
    g->addWidget(edFanAirFlow, 3, 1);
    g->addWidget(unitsLabel(edFanAirFlow), 3, 2);
    g->setColumnStretch(3, 1);
    return box;
}

QWidget* TPlantPage::buildPlant()
{
    auto* box = new QGroupBox(QStringLiteral("Plant"));
    QGridLayout* g = groupGrid(box);
    edSafetyFactor = makeEdit("edSafetyFactor", utNone, 0, "%0.1f", 0, 50);
    edRunningTime = makeEdit("edRunningTime", utNone, 0, "%0.1f", 6, 24);
    edPlantDuty = makeEdit("edPlantDuty", utDutyPrim, 0, "%0.3f", 1, 9000000, "UnitsPlantDuty");
    g->addWidget(caption(QStringLiteral("Safety Factor"), edSafetyFactor), 0, 0);
    g->addWidget(edSafetyFactor, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("%")), 0, 2);
    g->addWidget(caption(QStringLiteral("Running Time"), edRunningTime), 1, 0);
    g->addWidget(edRunningTime, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("hrs/day")), 1, 2);
    g->addWidget(caption(QStringLiteral("Plant Duty"), edPlantDuty), 2, 0);
    g->addWidget(edPlantDuty, 2, 1);
    g->addWidget(unitsLabel(edPlantDuty), 2, 2);
    btnSelectPlant = new QPushButton(QStringLiteral("Select Plant"));
    btnSelectPlant->setObjectName(QStringLiteral("btnSelectPlant"));
    connect(btnSelectPlant, &QPushButton::clicked, this, &TPlantPage::SelectPlantRequested);
    g->addWidget(btnSelectPlant, 2, 3, Qt::AlignRight);
    // The status text or the selected plant: a library's answer may run over several lines.
    lbPlant = new QLabel(QStringLiteral("..."));
    lbPlant->setObjectName(QStringLiteral("lbPlant"));
    lbPlant->setWordWrap(true);
    lbPlant->setTextFormat(Qt::PlainText);
    lbPlant->setTextInteractionFlags(Qt::TextSelectableByMouse);
    g->addWidget(lbPlant, 3, 0, 1, 4);
    g->setColumnStretch(3, 1);
    return box;
}

void TPlantPage::ShowPage()
{
    if (!Project()) return;
    const TKelvista& k = *Project();
    showDefrost();
    cbUseDefrostTime->setChecked(k.DefrostBasis == kv::kDefrostTime);
    cbDefaultAirChanges->setChecked(k.DefaultAirChanges);
    ShowFans();
    show(edSafetyFactor, k.SafetyFactor);
    show(edRunningTime, k.RunTime);
    show(edPlantDuty, k.PlantDuty);
}

void TPlantPage::showDefrost()
{
    const TKelvista& k = *Project();
    show(edDefrostLoad, k.DefrostLoad * 1000);
    show(edDefrostPercent, k.DefrostPercent);
    show(edDefrostTime, k.DefrostTime);
    show(edDefrostCycles, k.DefrostCycles);
}

void TPlantPage::ShowFans()
{
    if (!Project()) return;
    const TKelvista& k = *Project();
    show(edFanLoad, k.FanLoad * 1000);
    show(edFanAirChanges, k.AirChanges);
    show(edFanAirFlow, k.AirFlow);
    setFansEnabled(!k.DefaultAirChanges);
}

void TPlantPage::setFansEnabled(bool enabled)
{
    for (TFmtEdit* e : {edFanLoad, edFanAirChanges, edFanAirFlow})
        e->setEnabled(enabled);
}

bool TPlantPage::UseDefrostTime() const
{
    return cbUseDefrostTime->isChecked();
}

void TPlantPage::StoreBeforeSolve()
{
    if (Project() && UseDefrostTime()) Project()->DefrostBasis = kv::kDefrostTime;
}

void TPlantPage::SetPlantLabel(const QString& text)
{
    lbPlant->setText(text);
}

int TPlantPage::PlantDutyUnit() const
{
    return edPlantDuty->UnitsValue();
}

QString TPlantPage::PlantLabel() const
{
    return lbPlant->text();
}

double TPlantPage::AutoDefrostPercent(double t)
{
    // 5 % for a room above -1 °C, rising linearly to 15 % at -30 °C, at most 25 %.
    if (t > -1) return 5;
    return std::min(25.0, 15 - (t + 30) * 10 / 29);
}

void TPlantPage::AutoDefrostBtnClick()
{
    if (!Project()) return;
    cbUseDefrostTime->setChecked(false);
    Project()->DefrostBasis = kv::kDefrostPercent;
    Project()->DefrostPercent = AutoDefrostPercent(Project()->RoomTemp());
    show(edDefrostPercent, Project()->DefrostPercent);
    emit Modified();
    emit SolveRequested();
}

void TPlantPage::DefaultAirChangesClick()
{
    if (!Project()) return;
    TKelvista& k = *Project();
    k.DefaultAirChanges = cbDefaultAirChanges->isChecked();
    emit Modified();
    if (k.DefaultAirChanges)
        guarded([&] {
            k.DefaultFanAirChanges();
            k.FanFromAirChanges();
            k.AirFlowFromFan();
        });
    ShowFans();
}
