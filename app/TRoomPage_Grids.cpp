// The dimension and zone grids of the Room page.
#include "app/TRoomPage.h"

#include "controls/TEntryGrid.h"
#include "core/MoistAir.h"
#include "core/TKelvista.h"

#include <QActionGroup>
#include <QHeaderView>
#include <QMenu>

namespace {

QString qs(const std::string& s)
{
    return QString::fromStdString(s);
}

/// A menu of unit choices with the current one checked; the chosen index, or -1.
int chooseUnit(QWidget* parent, const QStringList& texts, int current, const QPoint& globalPos)
{
    QMenu menu(parent);
    menu.setObjectName(QStringLiteral("UnitsMenu"));
    auto* group = new QActionGroup(&menu);
    for (int i = 0; i < texts.size(); ++i) {
        QAction* a = menu.addAction(texts.at(i));
        a->setCheckable(true);
        a->setChecked(i == current);
        a->setData(i);
        group->addAction(a);
    }
    const QAction* chosen = menu.exec(globalPos);
    return chosen ? chosen->data().toInt() : -1;
}

} // namespace

void TRoomPage::SetDimUnit(int unit)
{
    m_dimUnit = kv::ClampUnit(utLengthBig, unit);
    ShowDimensions();
}

void TRoomPage::SetZoneAirUnit(int unit)
{
    m_zoneAirUnit = kv::ClampUnit(utTemperature, unit);
    ShowZones();
}

void TRoomPage::ShowDimensions()
{
    QStringList lines{QStringLiteral("Dimension; ") + qs(kv::UnitLabel(utLengthBig, m_dimUnit))};
    if (Project())
        for (const auto& [name, value] : Project()->Box->Dims)
            lines.append(qs(name) + QStringLiteral("; %0.3f; ; NPE; 0.01;500"));
    DimensionGrid->SetLines(lines);
    if (!Project()) return;
    int row = 1;
    for (const auto& [name, value] : Project()->Box->Dims) {
        DimensionGrid->SetRowUnits(row, utLengthBig, 0, 1, ft_Manual, m_dimUnit, 0);
        DimensionGrid->SetCellValue(1, row, value);
        ++row;
    }
    FitGrids();
}

void TRoomPage::ShowZones()
{
    QStringList lines{QStringLiteral("Temperature; ") + qs(kv::UnitLabel(utTemperature, m_zoneAirUnit))};
    if (Project())
        for (const auto& [name, air] : Project()->Box->Zones)
            lines.append(qs(name) + QStringLiteral("; %0.1f/%0.1f; °C; PE; -60;90"));
    ZoneGrid->SetLines(lines);
    if (!Project()) return;
    int row = 1;
    for (const auto& [name, air] : Project()->Box->Zones) {
        ZoneGrid->SetRowUnits(row, utTemperature, 0, 1, ft_Fixed, m_zoneAirUnit, 0);
        ZoneGrid->SetCellValue(1, row, qs(kv::AirText(air, "%0.1f")));
        if (m_airState)
            ZoneGrid->SetRowPropertyEditor(
                row, [this, row](QVariant& value, void*) { return ZonePropertyEditor(row, value) ? 1 : 2; },
                nullptr);
        else if (TField* field = ZoneGrid->RowField(row))
            field->EditorKind = feNone; // no air state window yet: no button that does nothing
        ++row;
    }
    FitGrids();
}

void TRoomPage::DimensionEntered(int row)
{
    if (!Project() || row < 1) return;
    bool ok = false;
    const double value = DimensionGrid->GetCellValue(1, row).toDouble(&ok);
    if (!ok) {
        ShowDimensions();
        return;
    }
    emit Modified();
    guarded([&] { Project()->Box->SetDim(DimensionGrid->Cells(0, row).toStdString(), value); });
    // The room volume changed, and with it the product's share of it.
    emit ProductContentsChanged();
}

void TRoomPage::ZoneEntered(int row)
{
    if (!Project() || row < 1) return;
    auto zone = Project()->Box->Zones.find(ZoneGrid->Cells(0, row).toStdString());
    if (zone == Project()->Box->Zones.end()) return;
    if (m_zoneFromEditor) {
        m_zoneFromEditor = false; // the window's state stands as it is
        return;
    }
    const QString text = ZoneGrid->GetCellValue(1, row).toString();
    emit Modified();
    guarded([&] {
        TPsyState& air = zone->second;
        const TAirTemps t = kv::ParseAirText(text.toStdString(), air.Pressure, false);
        psy::SetState(air, air.Pressure, t.DryBulb, t.WetBulb, pmDbWb);
    });
    ZoneGrid->SetCellValue(1, row, qs(kv::AirText(zone->second, "%0.1f")));
}

bool TRoomPage::ZonePropertyEditor(int row, QVariant& value)
{
    if (!Project() || !m_airState) return false;
    auto zone = Project()->Box->Zones.find(ZoneGrid->Cells(0, row).toStdString());
    if (zone == Project()->Box->Zones.end()) return false;
    TPsyState state = zone->second;
    if (!m_airState(Project()->Box->RoomAir.Pressure, value.toString(), QString::fromStdString(zone->first),
                    state))
        return false;
    emit Modified();
    zone->second = state;
    // Shown as the window returned it; the grid's own notification must not solve it again.
    value = qs(kv::AirText(state, "%0.1f"));
    m_zoneFromEditor = true;
    return true;
}

void TRoomPage::dimHeaderMenu(const QPoint& pos)
{
    const QPoint global = DimensionGrid->horizontalHeader()->mapToGlobal(pos);
    const int unit = chooseUnit(this, {QStringLiteral("&m"), QStringLiteral("&ft")}, m_dimUnit, global);
    if (unit < 0) return;
    SetDimUnit(unit);
    emit DisplayUnitsChanged();
}

void TRoomPage::zoneHeaderMenu(const QPoint& pos)
{
    const QPoint global = ZoneGrid->horizontalHeader()->mapToGlobal(pos);
    const int unit = chooseUnit(this, {QStringLiteral("°&C"), QStringLiteral("°&F"), QStringLiteral("&K")},
                                m_zoneAirUnit, global);
    if (unit < 0) return;
    SetZoneAirUnit(unit);
    emit DisplayUnitsChanged();
}
