#include "files/KvdProject.h"

#include "base/FileBytes.h"
#include "core/CoreContext.h"
#include "core/MoistAir.h"
#include "core/ProjectCheck.h"
#include "core/TKelvista.h"
#include "files/FileLimits.h"
#include "files/KvdBox.h"
#include "files/KvdReader.h"
#include "files/KvdWriter.h"
#include "files/RawRecords.h"

#include <climits>
#include <cstdint>
#include <filesystem>
#include <strings.h>

namespace kv {

namespace {

constexpr std::int32_t kMaxPullDownHours = INT32_MAX / 3600;

void writeProperties(KvdWriter& w, const TProjectProperties& p)
{
    w.writeString(p.ProjectName);
    w.writeString(p.ProjectNumber);
    w.writeString(DescriptionToCrLf(p.Description));
    w.writeString(p.Author);
    w.writeString(p.Company);
    w.writeDate(p.Date);
}

TProjectProperties readProperties(KvdReader& r)
{
    TProjectProperties p;
    p.ProjectName = r.readString();
    p.ProjectNumber = r.readString();
    p.Description = DescriptionFromCrLf(r.readString());
    p.Author = r.readString();
    p.Company = r.readString();
    p.Date = r.readDate();
    return p;
}

void writeProjectValues(KvdWriter& w, const TKelvista& k)
{
    w.writeListBegin();
    for (const TProductLoad& p : k.Products)
        w.writeRaw(EncodeProductRecord(p));
    w.writeListEnd();
    w.writeInteger(k.PullDownTime);
    w.writeFloat(k.LightPower);
    w.writeInteger(k.LightHours);
    w.writeFloat(k.LightRate);
    w.writeInteger(k.LightBasis);
    w.writeFloat(k.EquipPower);
    w.writeInteger(k.EquipHours);
    w.writeInteger(k.PeopleCount);
    w.writeInteger(k.PeopleHours);
    w.writeFloat(k.VentFlow);
    w.writeString(AirStateText(k.VentAir));
    w.writeFloat(k.DefrostLoad);
    w.writeFloat(k.DefrostPercent);
    w.writeInteger(k.DefrostBasis);
    w.writeFloat(k.FanLoad);
    w.writeBoolean(k.DefaultAirChanges);
    w.writeFloat(k.AirChanges);
    w.writeFloat(k.AirFlow);
    w.writeInteger(k.FanBasis);
    w.writeFloat(k.RunTime);
    w.writeInteger(k.SafetyFactor);
    // Added by the newer version of the file.
    w.writeBoolean(k.UseBreakdown);
    w.writeListBegin();
    for (const TEquipItem& item : k.EquipItems)
        w.writeRaw(EncodeEquipRecord(item));
    w.writeListEnd();
    w.writeFloat(k.DefrostTime);
    w.writeInteger(k.DefrostCycles);
}

void readProjectValues(KvdReader& r, TKelvista& k, TReadWarnings& warnings)
{
    r.readListBegin();
    while (!r.endOfList()) {
        CheckLimit(k.Products.size() + 1, kMaxProducts, "products");
        k.Products.push_back(DecodeProductRecord(r.readRaw(kProductRecordSize)));
    }
    r.readListEnd();
    k.PullDownTime = r.readInteger();
    // The time is kept in seconds as well, which must fit the same integer.
    if (k.PullDownTime > kMaxPullDownHours || k.PullDownTime < -kMaxPullDownHours)
        throw EReadError("Pull-down time out of range");
    k.LightPower = r.readFloat();
    k.LightHours = r.readInteger();
    k.LightRate = r.readFloat();
    k.LightBasis = ReadByte(r);
    k.EquipPower = r.readFloat();
    k.EquipHours = r.readInteger();
    k.PeopleCount = r.readInteger();
    k.PeopleHours = r.readInteger();
    k.VentFlow = r.readFloat();
    k.VentAir =
        ReadAirText(r.readString(), k.Box->RoomAir.Pressure, range::VentAirTemp, "Ventilation air", warnings);
    k.DefrostLoad = r.readFloat();
    k.DefrostPercent = r.readFloat();
    k.DefrostBasis = ReadByte(r);
    k.FanLoad = r.readFloat();
    k.DefaultAirChanges = r.readBoolean();
    k.AirChanges = r.readFloat();
    k.AirFlow = r.readFloat();
    k.FanBasis = ReadByte(r);
    k.RunTime = r.readFloat();
    k.SafetyFactor = r.readInteger();
}

void readVersion1Values(KvdReader& r, TKelvista& k)
{
    k.UseBreakdown = r.readBoolean();
    r.readListBegin();
    while (!r.endOfList()) {
        CheckLimit(k.EquipItems.size() + 1, kMaxEquipItems, "equipment lines");
        k.EquipItems.push_back(DecodeEquipRecord(r.readRaw(kEquipRecordSize)));
    }
    r.readListEnd();
    k.DefrostTime = r.readFloat();
    k.DefrostCycles = r.readInteger();
}

int signatureVersion(const std::string& signature)
{
    if (::strcasecmp(signature.c_str(), kKvdSignature0) == 0) return 0;
    if (::strcasecmp(signature.c_str(), kKvdSignature1) == 0) return 1;
    throw EReadError("Unknown signature");
}

} // namespace

std::string EncodeKvd(const TKelvista& project, const TProjectProperties& props)
{
    CheckProjectLimits(project);
    KvdWriter w;
    w.writeString(kKvdSignature1);
    writeProperties(w, props);
    WriteBox(w, *project.Box);
    writeProjectValues(w, project);
    CheckFileSize(w.data().size(), kMaxKvdBytes);
    return w.data();
}

TKvdContent DecodeKvd(std::string_view data, CoreContext& context, const std::string& programVersion)
{
    // The new project's default box and the structures read all look up the
    // composite file: its date is checked once for the whole read.
    const IniFileCache::Hold composites(context.dataFiles);
    KvdReader r(data);
    TKvdContent content;
    content.Version = signatureVersion(r.readString());
    content.Properties = readProperties(r);
    content.Project = std::make_unique<TKelvista>(context, programVersion);
    TKelvista& k = *content.Project;
    k.Products.clear();
    k.EquipItems.clear();
    k.Box = ReadBox(r, context, content.Warnings);
    readProjectValues(r, k, content.Warnings);
    if (content.Version >= 1) {
        readVersion1Values(r, k);
    } else {
        k.UseBreakdown = false;
        k.DefrostTime = 0;
        k.DefrostCycles = 0;
    }
    // The file holds the equipment power only: the rate follows from it.
    k.EquipBasis = kBasisSpec;
    k.PullDownSecs = k.PullDownTime * 3600;
    CheckProjectValues(k, content.Warnings);
    k.SyncEquip();
    k.Solved = false;
    return content;
}

TKvdContent ReadKvdFile(const std::string& path, CoreContext& context, const std::string& programVersion)
{
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) throw EFileNotFound(path + " not found");
    std::string data;
    try {
        const auto size = std::filesystem::file_size(path, ec);
        if (!ec) CheckFileSize(size, kMaxKvdBytes);
        if (!ReadFileBytes(path, data, kMaxKvdBytes)) throw EReadError("Cannot read the file");
        return DecodeKvd(data, context, programVersion);
    } catch (const ELimitError& e) {
        // Beyond a limit: the user learns which one, not just that the file failed.
        throw EKvError("Error reading file " + path + ": " + e.what());
    } catch (const EKvError&) {
        throw EKvError("Error reading file " + path);
    }
}

void WriteKvdFile(const std::string& path, const TKelvista& project, const TProjectProperties& props)
{
    std::string data;
    try {
        data = EncodeKvd(project, props);
    } catch (const ELimitError& e) {
        throw EKvError("Cannot write file " + path + ": " + e.what());
    }
    SaveFileAtomically(path, data);
}

void MirrorDims(const TKelvista& project)
{
    for (const auto& [name, value] : project.Box->Dims)
        project.context().eval.SetVariable(name, value);
}

} // namespace kv
