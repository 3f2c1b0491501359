#include "files/BoxTemplates.h"

#include "base/FileBytes.h"
#include "base/KvError.h"
#include "base/NumText.h"
#include "base/ini/TBatchIniFile.h"
#include "base/ini/TMemIniFile.h"
#include "core/CoreContext.h"
#include "core/MoistAir.h"
#include "core/ProjectCheck.h"
#include "core/TBox.h"
#include "files/IniExport.h"
#include "files/KvdBox.h"

#include <climits>
#include <cmath>
#include <filesystem>
#include <set>

namespace {

/// A line of a template that does not read; the caller turns it into the message.
struct BadLine
{
};

int toInt(const std::vector<std::string>& tokens, std::size_t i)
{
    long long v = 0;
    if (i >= tokens.size() || !kv::ParseInt(tokens[i], v) || v < INT32_MIN || v > INT32_MAX) throw BadLine{};
    return static_cast<int>(v);
}

std::uint8_t toByte(const std::vector<std::string>& tokens, std::size_t i)
{
    const int v = toInt(tokens, i);
    if (v < 0 || v > 255) throw BadLine{};
    return static_cast<std::uint8_t>(v);
}

double toFloat(const std::vector<std::string>& tokens, std::size_t i)
{
    double v = 0;
    if (i >= tokens.size() || !kv::ParseDouble(tokens[i], v) || !std::isfinite(v)) throw BadLine{};
    return v;
}

std::unique_ptr<TStructure> makeStructure(TBox& box, const std::string& kind)
{
    if (kind == "Wall") return std::make_unique<TWall>(box);
    if (kind == "Floor") return std::make_unique<TFloor>(box);
    if (kind == "Roof") return std::make_unique<TRoof>(box);
    if (kind == "Door") return std::make_unique<TDoor>(box);
    if (kind == "Window") return std::make_unique<TWindow>(box);
    throw BadLine{};
}

void readLeakLine(const std::vector<std::string>& t, TBox& box, TLeak& leak)
{
    leak.LeakType = toByte(t, 0);
    leak.AirChanges = toFloat(t, 1);
    if (t.size() < 4) throw BadLine{};
    box.RegisterFormula(t[2]);
    leak.SetSDHeight(t[2]);
    box.RegisterFormula(t[3]);
    leak.SetSDWidth(t[3]);
    leak.StripCurtain = toInt(t, 4) != 0;
    leak.Usage = toByte(t, 5);
    leak.NPassages = toInt(t, 6);
    leak.SecsPerPassage = toInt(t, 7);
    leak.MinsStandsOpen = toInt(t, 8);
}

std::unique_ptr<TStructure> readStructure(const TMemIniFile& ini, const std::string& section, int i,
                                          TBox& box)
{
    const std::string n = std::to_string(i);
    const auto t = kv::SplitTemplateLine(ini.ReadString(section, "Struct" + n, ""));
    if (t.size() < 5) throw BadLine{};
    std::unique_ptr<TStructure> s = makeStructure(box, t[0]);
    s->Caption = t[1];
    s->SetComposite(t[2]);
    box.RegisterFormula(t[3]);
    s->SetAreaFormula(t[3]);
    s->OutsideAir = t[4];
    const auto sun = kv::SplitTemplateLine(ini.ReadString(section, "Sun" + n, ""));
    s->SunLit = toInt(sun, 0) != 0;
    s->Orientation = toByte(sun, 1);
    s->Surface = toByte(sun, 2);
    if (auto* leak = dynamic_cast<TLeak*>(s.get()))
        readLeakLine(kv::SplitTemplateLine(ini.ReadString(section, "Leak" + n, "")), box, *leak);
    return s;
}

/// Zones named by the structures and every dimension, then the areas.
void readZonesAndDims(const TMemIniFile& ini, const std::string& section, TBox& box, TReadWarnings& w)
{
    for (const auto& s : box.Structures) {
        const std::string& zone = s->OutsideAir;
        if (box.Zones.find(zone) != box.Zones.end()) continue;
        const std::string text = ini.ReadString(section, zone, "32/21");
        box.Zones[zone] = kv::ReadAirText(text.empty() ? "32/21" : text, box.RoomAir.Pressure,
                                          kv::range::ZoneTemp, "Zone \"" + zone + "\" air", w);
    }
    std::vector<std::pair<std::string, double>> dims(box.Dims.begin(), box.Dims.end());
    for (const auto& [dim, current] : dims) {
        // A missing key keeps the value the box has: 6, 6 and 3 for the room's
        // own dimensions, 1 for a name that only a formula brought in.
        const std::string text = ini.ReadString(section, dim, kv::FormatShortest(current));
        double v = 0;
        if (!kv::ParseDouble(text, v) || !std::isfinite(v))
            throw EConvertError("'" + text + "' is not a valid floating point value");
        // Checked before SetDim, which would keep the old value for a 0 without a word.
        box.SetDim(dim, kv::CheckValue(v, kv::range::Dimension, w, "Dimension \"" + dim + "\""));
    }
    for (const auto& s : box.Structures)
        s->UpdateArea();
}

void setRoomAir(const TMemIniFile& ini, const std::string& section, CoreContext& context, TBox& box,
                TReadWarnings& w)
{
    if (!ini.ValueExists(section, "RoomAir")) return;
    const std::string text = ini.ReadString(section, "RoomAir", "");
    double dryBulb = 0;
    if (!kv::ParseDouble(text.substr(0, text.find('/')), dryBulb)) {
        w.Add("Room air", "\"" + text + "\"", kv::WarningNumber(box.RoomAir.DryBulb) + " °C");
        return;
    }
    dryBulb = kv::CheckValue(dryBulb, kv::range::RoomTemp, w, "Room air");
    psy::SetState(box.RoomAir, box.RoomAir.Pressure, dryBulb, context.settings.RoomRH, pmDbRh);
}

std::unique_ptr<TBox> newTemplateBox(CoreContext& context, const std::string& name, const TPsyState* roomAir)
{
    auto box = std::make_unique<TBox>(context);
    box->Name = name;
    if (roomAir)
        box->RoomAir = *roomAir;
    else
        psy::SetState(box->RoomAir, 101.325, 5, context.settings.RoomRH, pmDbRh);
    // The room's own dimensions exist before any formula registers its names,
    // so a template without them gets a 6 x 6 x 3 m room rather than 1 m sides.
    box->SetDim("length", 6);
    box->SetDim("width", 6);
    box->SetDim("height", 3);
    return box;
}

} // namespace

namespace kv {

void ListTemplates(const std::string& fileName, std::vector<std::string>& list)
{
    list.clear();
    std::error_code ec;
    if (!std::filesystem::exists(fileName, ec)) return;
    TMemIniFile ini(fileName);
    ini.ReadSections(list);
}

bool ReadTemplate(CoreContext& context, const std::string& fileName, const std::string& name,
                  std::unique_ptr<TBox>& box, const TPsyState* roomAir, TReadWarnings* warnings)
{
    auto fail = [&](const std::string& message) {
        context.reporter().showMessage(MessageKind::Error, message);
        // The new box pushed its dimensions into the shared evaluator: give
        // the caller's box its own values back.
        if (box)
            for (const auto& [dim, value] : box->Dims)
                context.eval.SetVariable(dim, value);
        return false;
    };
    std::error_code ec;
    if (!std::filesystem::exists(fileName, ec)) return fail(name + " not found in database");
    const TMemIniFile ini(fileName);
    if (!ini.SectionExists(name)) return fail(name + " not found in database");

    std::unique_ptr<TBox> next = newTemplateBox(context, name, roomAir);
    TReadWarnings w;
    setRoomAir(ini, name, context, *next, w);
    const int count = ini.ReadInteger(name, "NStructs", 0);
    if (count <= 0) return fail("Error reading wall quantity in box " + name);
    // No room is reserved for `count`: the file's claim is checked line by line.
    for (int i = 1; i <= count; ++i) {
        try {
            next->AddStructure(readStructure(ini, name, i, *next));
        } catch (const BadLine&) {
            return fail("Error reading wall" + std::to_string(i) + " in box " + name);
        } catch (const EKvError&) {
            return fail("Error reading wall" + std::to_string(i) + " in box " + name);
        }
    }
    try {
        readZonesAndDims(ini, name, *next, w);
    } catch (const EKvError&) {
        return fail("Error reading dimension or outside air data in box " + name);
    }
    try {
        next->LoadComposites(true);
    } catch (const EMathError&) {
        // Reported again by the solve; the template itself has been read.
    }
    CheckBoxValues(*next, w);
    next->Name += " 1";
    box = std::move(next);
    if (warnings)
        for (const std::string& item : w.Items())
            warnings->AddText(item);
    return true;
}

void WriteTemplate(CoreContext& context, const std::string& fileName, const TBox& box)
{
    if (box.Name.empty()) {
        context.reporter().showMessage(MessageKind::Error, "Box name must be entered");
        return;
    }
    // Edited in place and in one write: the file's comments and the other templates stay byte
    // for byte, and so do comments inside this template's own section.
    TBatchIniFile ini(fileName);
    const std::string& section = box.Name;
    std::set<std::string, CaseLess> written;
    const auto write = [&](const std::string& key, const std::string& value) {
        ini.WriteString(section, key, value);
        written.insert(key);
    };
    write("RoomAir", kv::AirStateText(box.RoomAir));
    write("NStructs", std::to_string(box.Structures.size()));
    for (std::size_t i = 0; i < box.Structures.size(); ++i) {
        const TStructure& s = *box.Structures[i];
        const std::string n = std::to_string(i + 1);
        write("Struct" + n, kv::StructLineText(s));
        write("Sun" + n, kv::SunLineText(s));
        if (const auto* leak = dynamic_cast<const TLeak*>(&s)) write("Leak" + n, kv::LeakLineText(*leak));
    }
    for (const auto& [zone, state] : box.Zones)
        write(zone, kv::AirStateText(state));
    for (const auto& [dim, value] : box.Dims)
        write(dim, kv::FloatToText(value));
    // What the template held before and holds no longer (a structure fewer, a zone gone).
    std::vector<std::string> keys;
    ini.ReadSection(section, keys);
    for (const std::string& key : keys)
        if (!written.count(key)) ini.DeleteKey(section, key);
    ini.UpdateFile();
}

void BackupTemplates(const std::string& folder)
{
    const std::filesystem::path dir(folder);
    std::string content;
    if (kv::ReadFileBytes((dir / kTemplateFileName).string(), content))
        kv::SaveFileAtomically((dir / kTemplateBackupName).string(), content);
}

void RestoreTemplates(const std::string& folder)
{
    const std::filesystem::path dir(folder);
    const std::string boxes = (dir / kTemplateFileName).string();
    const std::string backup = (dir / kTemplateBackupName).string();
    std::error_code ec;
    if (!std::filesystem::exists(backup, ec)) return;
    std::string content;
    if (!std::filesystem::exists(boxes, ec)) {
        if (kv::ReadFileBytes(backup, content)) kv::SaveFileAtomically(boxes, content);
        return;
    }
    const TMemIniFile saved(backup);
    TBatchIniFile current(boxes);
    std::vector<std::string> sections;
    saved.ReadSections(sections);
    bool changed = false;
    for (const std::string& section : sections) {
        if (current.SectionExists(section)) continue;
        std::vector<std::string> lines;
        saved.ReadSectionValues(section, lines);
        for (const std::string& line : lines) {
            const std::size_t eq = line.find('=');
            if (eq == std::string::npos) continue;
            std::string value = line.substr(eq + 1);
            value = value.substr(0, value.find('='));
            value.erase(0, value.find_first_not_of(' '));
            current.WriteString(section, line.substr(0, eq), value);
            changed = true;
        }
    }
    if (changed) current.UpdateFile();
}

} // namespace kv

namespace kv {

std::vector<std::string> SplitTemplateLine(const std::string& line)
{
    std::vector<std::string> tokens;
    std::size_t pos = 0;
    const auto isSeparator = [](char ch) { return ch == ' ' || ch == ',' || ch == '\t'; };
    while (true) {
        while (pos < line.size() && isSeparator(line[pos]))
            ++pos;
        if (pos >= line.size()) return tokens;
        if (line[pos] == '"') {
            const std::size_t end = line.find('"', pos + 1);
            tokens.push_back(
                line.substr(pos + 1, end == std::string::npos ? std::string::npos : end - pos - 1));
            pos = end == std::string::npos ? line.size() : end + 1;
        } else {
            const std::size_t start = pos;
            while (pos < line.size() && !isSeparator(line[pos]))
                ++pos;
            tokens.push_back(line.substr(start, pos - start));
        }
    }
}

} // namespace kv
