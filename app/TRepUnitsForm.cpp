#include "app/TRepUnitsForm.h"

#include "services/TRegistry.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::array kReportKinds{utAirFlowPrim,    utAirFlowSec,   utArea,       utDensity,
                                  utDutyPrim,       utDutySec,      utDutyRate,   utHeatOfRespir,
                                  utHeatTransCoeff, utLengthBig,    utLengthSec,  utMass,
                                  utPressureBar,    utSpecificHeat, utTemperature};

} // namespace

TRepUnitsForm::TRepUnitsForm(QWidget* parent, TRegistry* store)
    : TSetUnitsForm(parent, store ? store : &kv::AppRegistry())
{
    setObjectName(QStringLiteral("RepUnitsForm"));
    setWindowTitle(QStringLiteral("Units used on report"));
    SetStorageSection(objectName());
    // Names that tell which value of the report a kind stands for.
    SetDisplayName(utAirFlowPrim, QStringLiteral("Air Flow - fan"));
    SetDisplayName(utAirFlowSec, QStringLiteral("Air Flow - ventil"));
    SetDisplayName(utDutyPrim, QStringLiteral("Duty - large"));
    SetDisplayName(utDutySec, QStringLiteral("Duty - small"));
    SetDisplayName(utLengthBig, QStringLiteral("Length - dimensions"));
    SetDisplayName(utLengthSec, QStringLiteral("Length - wall thickness"));
    // The base dialog read its own section while being made: the report's section now.
    Load();
}

bool TRepUnitsForm::ShowsKind(TUnitsType kind) const
{
    return std::find(kReportKinds.begin(), kReportKinds.end(), kind) != kReportKinds.end();
}

void TRepUnitsForm::SetUnitSet(bool imperial)
{
    if (imperial)
        ImperialClick();
    else
        MetricClick();
}
