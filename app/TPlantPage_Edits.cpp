// What leaving each field of the Plant page recomputes.
#include "app/TPlantPage.h"

#include "controls/TFmtEdit.h"
#include "core/TKelvista.h"

#include <QCheckBox>
#include <cmath>

void TPlantPage::connectDefrost()
{
    // Heater power and percentage of the heat load: the one typed is the basis.
    onChanged(edDefrostLoad, [this](TFmtEdit* e) {
        double w = 0;
        if (!numberOf(e, w)) return ShowPage();
        cbUseDefrostTime->setChecked(false);
        guarded([&] {
            Project()->DefrostLoad = w / 1000;
            Project()->DefrostBasis = kv::kDefrostPower;
            Project()->DefrostFromPower();
        });
        showDefrost();
        emit Modified();
    });
    onChanged(edDefrostPercent, [this](TFmtEdit* e) {
        double percent = 0;
        if (!numberOf(e, percent)) return ShowPage();
        cbUseDefrostTime->setChecked(false);
        guarded([&] {
            Project()->DefrostPercent = percent;
            Project()->DefrostBasis = kv::kDefrostPercent;
            Project()->DefrostFromPercent();
        });
        showDefrost();
        emit Modified();
    });
    // Minutes per defrost and defrosts per day: time becomes the basis.
    const auto byTime = [this](TFmtEdit* edit, auto assign) {
        onChanged(edit, [this, assign](TFmtEdit* e) {
            double v = 0;
            if (!numberOf(e, v)) return ShowPage();
            cbUseDefrostTime->setChecked(true);
            guarded([&] {
                Project()->DefrostBasis = kv::kDefrostTime;
                assign(*Project(), v);
                Project()->DefrostFromTime();
            });
            show(edDefrostLoad, Project()->DefrostLoad * 1000);
            show(edDefrostPercent, Project()->DefrostPercent);
            emit Modified();
        });
    };
    byTime(edDefrostTime, [](TKelvista& k, double v) { k.DefrostTime = v; });
    byTime(edDefrostCycles,
           [](TKelvista& k, double v) { k.DefrostCycles = static_cast<std::int32_t>(std::lround(v)); });
    connect(cbUseDefrostTime, &QCheckBox::clicked, this, [this] {
        if (Project()) emit Modified(); // the solve reads it
    });
}

void TPlantPage::connectFans()
{
    // Fan power, air changes and air flow: the one typed is the basis, the other two follow.
    const auto fan = [this](TFmtEdit* edit, auto assign) {
        onChanged(edit, [this, assign](TFmtEdit* e) {
            double v = 0;
            if (!numberOf(e, v)) return ShowPage();
            guarded([&] { assign(*Project(), v); });
            ShowFans();
            emit Modified();
        });
    };
    fan(edFanLoad, [](TKelvista& k, double w) {
        k.FanLoad = w / 1000;
        k.FanBasis = kv::kFanPower;
        k.AirChangesFromFan();
        k.AirFlowFromFan();
    });
    fan(edFanAirChanges, [](TKelvista& k, double v) {
        k.AirChanges = v;
        k.FanBasis = kv::kFanAirChange;
        k.FanFromAirChanges();
        k.AirFlowFromFan();
    });
    fan(edFanAirFlow, [](TKelvista& k, double v) {
        k.AirFlow = v;
        k.FanBasis = kv::kFanAirFlow;
        k.FanFromAirFlow();
        k.AirChangesFromFan();
    });
}

void TPlantPage::connectPlant()
{
    // Safety factor and running time give the plant duty; a plant duty typed gives the running
    // time. The stored results stay shown: these need no new solve.
    const auto plant = [this](TFmtEdit* edit, auto assign, TFmtEdit* shown, double TKelvista::*value) {
        onChanged(edit, [this, assign, shown, value](TFmtEdit* e) {
            double v = 0;
            if (!numberOf(e, v)) return ShowPage();
            guarded([&] { assign(*Project(), v); });
            show(shown, Project()->*value);
            show(edSafetyFactor, Project()->SafetyFactor); // held as a whole number
            emit Modified();
            emit ShowSolvedRequested(Project()->Solved);
        });
    };
    plant(
        edSafetyFactor,
        [](TKelvista& k, double v) {
            k.SafetyFactor = static_cast<std::int32_t>(std::lround(v));
            k.CalcPlantDuty();
        },
        edPlantDuty, &TKelvista::PlantDuty);
    plant(
        edRunningTime,
        [](TKelvista& k, double v) {
            k.RunTime = v;
            k.CalcPlantDuty();
        },
        edPlantDuty, &TKelvista::PlantDuty);
    plant(
        edPlantDuty,
        [](TKelvista& k, double v) {
            k.PlantDuty = v;
            k.CalcRunTime();
        },
        edRunningTime, &TKelvista::RunTime);
    connect(edPlantDuty, &TxCustomEdit::OnUnitsEdited, this,
            [this] { emit PlantDutyUnitChanged(edPlantDuty->UnitsValue()); });
}
