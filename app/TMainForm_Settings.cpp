// The user's last inputs, kept in section "Room" of the application key:
// read when the window opens (falling back to the new project's values) and
// written when it closes.
#include "app/TMainForm.h"
#include "base/KvError.h"
#include "core/MoistAir.h"
#include "core/TBox.h"
#include "core/TKelvista.h"
#include "services/TRegistry.h"

#include <algorithm>

namespace {

const QString kRoom = "Room";

std::uint8_t readByte(const TRegistry& r, const QString& key, std::uint8_t def)
{
    const int v = r.ReadInteger(kRoom, key, def);
    return v >= 0 && v <= 255 ? std::uint8_t(v) : def;
}

} // namespace

void TMainForm::ReadUserSettings()
{
    const TRegistry& r = kv::AppRegistry();
    TKelvista& p = *m_project;
    // The pressure alone: the room air is not solved again until the next edit.
    const double patm = r.ReadFloat(kRoom, "Patm", p.Box->RoomAir.Pressure);
    if (patm >= 60 && patm <= 120) p.Box->RoomAir.Pressure = patm;
    p.PullDownTime = std::clamp(r.ReadInteger(kRoom, "PullDownHrs", p.PullDownTime), 1, 1000);
    p.PullDownSecs = p.PullDownTime * 3600;
    p.LightPower = r.ReadFloat(kRoom, "LightPower", p.LightPower);
    p.LightHours = r.ReadInteger(kRoom, "LightHrs", p.LightHours);
    p.LightRate = r.ReadFloat(kRoom, "LightRate", p.LightRate);
    p.LightBasis = readByte(r, "LightBasis", p.LightBasis);
    p.EquipPower = r.ReadFloat(kRoom, "EquipPower", p.EquipPower);
    p.EquipHours = r.ReadInteger(kRoom, "EquipHrs", p.EquipHours);
    p.EquipRate = r.ReadFloat(kRoom, "EquipRate", p.EquipRate);
    p.EquipBasis = readByte(r, "EquipBasis", p.EquipBasis);
    p.PeopleCount = r.ReadInteger(kRoom, "NPeople", p.PeopleCount);
    p.PeopleHours = r.ReadInteger(kRoom, "PeopleHrs", p.PeopleHours);
    p.VentFlow = r.ReadFloat(kRoom, "VentFlow", p.VentFlow);
    const QString vent = r.ReadString(kRoom, "VentAir", "32/21");
    if (!vent.isEmpty()) {
        try {
            p.VentAir = kv::ParseAirState(vent.toStdString(), 0.5, p.Box->RoomAir.Pressure);
        } catch (const EKvError&) {
            // An unreadable stored text keeps the new project's ventilation air.
        }
    }
    p.DefrostPercent = r.ReadFloat(kRoom, "DefrostPercent", p.DefrostPercent);
    p.DefrostBasis = readByte(r, "DefrostBasis", p.DefrostBasis);
    p.DefrostTime = r.ReadFloat(kRoom, "DefrostTime", p.DefrostTime);
    p.DefrostCycles = r.ReadInteger(kRoom, "DefrostCount", p.DefrostCycles);
    p.DefrostLoad = 0;
    p.DefaultAirChanges = r.ReadBool(kRoom, "FanDefault", p.DefaultAirChanges);
    p.AirChanges = r.ReadFloat(kRoom, "FanAirChanges", p.AirChanges);
    p.AirFlow = r.ReadFloat(kRoom, "FanAirFlow", p.AirFlow);
    p.FanBasis = readByte(r, "FanBasis", p.FanBasis);
    p.FanLoad = 0;
    p.RunTime = r.ReadFloat(kRoom, "RunTime", p.RunTime);
    p.SafetyFactor = r.ReadInteger(kRoom, "sf", p.SafetyFactor);
    m_lastPlace = r.ReadString("Location", "LastPlace", "");
}

void TMainForm::WriteUserSettings() const
{
    TRegistry& r = kv::AppRegistry();
    const TKelvista& p = *m_project;
    r.WriteFloat(kRoom, "Patm", p.Box->RoomAir.Pressure);
    r.WriteInteger(kRoom, "PullDownHrs", p.PullDownTime);
    r.WriteFloat(kRoom, "LightPower", p.LightPower);
    r.WriteInteger(kRoom, "LightHrs", p.LightHours);
    r.WriteFloat(kRoom, "LightRate", p.LightRate);
    r.WriteInteger(kRoom, "LightBasis", p.LightBasis);
    r.WriteFloat(kRoom, "EquipPower", p.EquipPower);
    r.WriteInteger(kRoom, "EquipHrs", p.EquipHours);
    r.WriteFloat(kRoom, "EquipRate", p.EquipRate);
    r.WriteInteger(kRoom, "EquipBasis", p.EquipBasis);
    r.WriteInteger(kRoom, "NPeople", p.PeopleCount);
    r.WriteInteger(kRoom, "PeopleHrs", p.PeopleHours);
    r.WriteFloat(kRoom, "VentFlow", p.VentFlow);
    r.WriteString(kRoom, "VentAir", QString::fromStdString(kv::AirText(p.VentAir, "%0.1f")));
    r.WriteFloat(kRoom, "DefrostPercent", p.DefrostPercent);
    r.WriteInteger(kRoom, "DefrostBasis", p.DefrostBasis);
    r.WriteFloat(kRoom, "DefrostTime", p.DefrostTime);
    r.WriteInteger(kRoom, "DefrostCount", p.DefrostCycles);
    r.WriteBool(kRoom, "FanDefault", p.DefaultAirChanges);
    r.WriteFloat(kRoom, "FanAirChanges", p.AirChanges);
    r.WriteFloat(kRoom, "FanAirFlow", p.AirFlow);
    r.WriteInteger(kRoom, "FanBasis", p.FanBasis);
    r.WriteFloat(kRoom, "RunTime", p.RunTime);
    r.WriteInteger(kRoom, "sf", p.SafetyFactor);
    r.WriteString(kRoom, "BoxName", QString::fromStdString(p.Box->Name));
    // The key ends in a blank, as the stores of earlier versions have it.
    r.WriteFloat(kRoom, "DefrostLoad ", p.DefrostLoad);
    r.WriteFloat(kRoom, "FanLoad", p.FanLoad);
    r.WriteString("Location", "LastPlace", m_lastPlace);
}
