#include "files/KvdBox.h"

#include "base/NumText.h"
#include "core/MoistAir.h"
#include "core/ProjectCheck.h"
#include "core/TBox.h"
#include "core/TLeak.h"
#include "files/FileLimits.h"
#include "files/KvdReader.h"
#include "files/KvdWriter.h"
#include "files/Soundex.h"

namespace kv {

namespace {

/// The structure kind a stored kind names; a wall for any other text.
int kindIndexOf(const std::string& kind)
{
    for (const int k : {skFloor, skRoof, skDoor, skWindow})
        if (kind == StructKindName(k)) return k;
    return skWall;
}

void writeLeak(KvdWriter& w, const TLeak& leak)
{
    w.writeInteger(leak.LeakType);
    w.writeFloat(leak.AirChanges);
    w.writeString(leak.SDHeight);
    w.writeString(leak.SDWidth);
    w.writeBoolean(leak.StripCurtain);
    w.writeInteger(leak.Usage);
    w.writeInteger(leak.NPassages);
    w.writeInteger(leak.SecsPerPassage);
    w.writeInteger(leak.MinsStandsOpen);
}

void readLeak(KvdReader& r, TLeak& leak)
{
    leak.LeakType = ReadByte(r);
    leak.AirChanges = r.readFloat();
    leak.SDHeight = r.readString();
    leak.SDWidth = r.readString();
    leak.StripCurtain = r.readBoolean();
    leak.Usage = ReadByte(r);
    leak.NPassages = r.readInteger();
    leak.SecsPerPassage = r.readInteger();
    leak.MinsStandsOpen = r.readInteger();
}

} // namespace

std::string AirStateText(const TPsyState& state)
{
    return ExactAirText(state, 2);
}

std::uint8_t ReadByte(KvdReader& r)
{
    const std::int32_t v = r.readInteger();
    if (v < 0 || v > 255) throw EReadError("A small number out of range");
    return static_cast<std::uint8_t>(v);
}

void WriteStructure(KvdWriter& w, const TStructure& s)
{
    w.writeString(s.Kind);
    w.writeString(s.Caption);
    w.writeString(s.Composite);
    w.writeString(s.AreaFormula);
    w.writeString(s.OutsideAir);
    w.writeBoolean(s.SunLit);
    w.writeInteger(s.Orientation);
    w.writeInteger(s.Surface);
    if (const auto* leak = dynamic_cast<const TLeak*>(&s)) writeLeak(w, *leak);
}

std::unique_ptr<TStructure> ReadStructure(KvdReader& r, TBox& box)
{
    std::string kind = r.readString();
    if (kind.empty()) kind = KindFromCaption(r.peekString());
    // Every value comes from the file; the composite's U and thickness, and
    // the area, are read for all structures at once after the dimensions.
    std::unique_ptr<TStructure> s = NewStructureForRead(box, kindIndexOf(kind));
    s->Caption = r.readString();
    s->Composite = r.readString();
    s->AreaFormula = r.readString();
    s->OutsideAir = r.readString();
    s->SunLit = r.readBoolean();
    s->Orientation = ReadByte(r);
    s->Surface = ReadByte(r);
    if (auto* leak = dynamic_cast<TLeak*>(s.get())) readLeak(r, *leak);
    return s;
}

void WriteBox(KvdWriter& w, const TBox& box)
{
    w.writeString(box.Name);
    w.writeFloat(box.RoomAir.Pressure);
    w.writeString(AirStateText(box.RoomAir));
    w.writeListBegin();
    for (const auto& s : box.Structures)
        WriteStructure(w, *s);
    w.writeListEnd();
    w.writeListBegin();
    for (const auto& [name, state] : box.Zones) {
        w.writeString(name);
        w.writeString(AirStateText(state));
    }
    w.writeListEnd();
    w.writeListBegin();
    for (const auto& [name, value] : box.Dims) {
        w.writeString(name);
        w.writeFloat(value);
    }
    w.writeListEnd();
}

std::unique_ptr<TBox> ReadBox(KvdReader& r, CoreContext& context, TReadWarnings& warnings)
{
    auto box = std::make_unique<TBox>(context);
    box->Name = r.readString();
    const double stored = r.readFloat();
    if (!(stored > 0)) throw EReadError("Barometric pressure out of range");
    const double pressure = CheckValue(stored, range::Barometer, warnings);
    box->RoomAir = ReadAirText(r.readString(), pressure, range::RoomTemp, "Room air", warnings);
    r.readListBegin();
    while (!r.endOfList()) {
        CheckLimit(box->Structures.size() + 1, kMaxStructures, "structures");
        box->AddStructure(ReadStructure(r, *box));
    }
    r.readListEnd();
    r.readListBegin();
    for (std::size_t zones = 1; !r.endOfList(); ++zones) {
        CheckLimit(zones, kMaxZones, "zones");
        const std::string name = r.readString();
        const std::string text = r.readString();
        if (text.empty())
            box->SetZone(name, text);
        else
            box->Zones[name] =
                ReadAirText(text, pressure, range::ZoneTemp, "Zone \"" + name + "\" air", warnings);
    }
    r.readListEnd();
    r.readListBegin();
    for (std::size_t dims = 1; !r.endOfList(); ++dims) {
        CheckLimit(dims, kMaxDims, "dimensions");
        const std::string name = r.readString();
        // Checked before SetDim, which would turn a 0 into 1 without a word.
        box->SetDim(name,
                    CheckValue(r.readFloat(), range::Dimension, warnings, "Dimension \"" + name + "\""));
    }
    r.readListEnd();
    try {
        box->LoadComposites(false);
    } catch (const EMathError&) {
        // A formula without a finite value: the solve refreshes the areas
        // again and reports it there; the file itself is sound.
    }
    return box;
}

} // namespace kv
