#include "files/RawRecords.h"

#include "base/RequireFinite.h"
#include "files/CodePage.h"
#include "files/KvdReader.h"

#include <bit>
#include <cmath>
#include <cstdint>

namespace kv {

namespace {

constexpr std::size_t kShortTextSize = 256;

/// Puts a short string at `offset`: length byte, then the bytes; an empty
/// first text becomes one blank so the record never starts with 0.
void putText(std::string& record, std::size_t offset, const std::string& utf8, bool first)
{
    std::string bytes = Utf8ToWin1252(utf8);
    if (bytes.size() > 255) bytes.resize(255);
    if (first && bytes.empty()) bytes = " ";
    record[offset] = static_cast<char>(bytes.size());
    record.replace(offset + 1, bytes.size(), bytes);
}

std::string getText(std::string_view record, std::size_t offset, bool first)
{
    const auto length = static_cast<unsigned char>(record[offset]);
    const std::string_view bytes = record.substr(offset + 1, length);
    if (first && bytes == " ") return {};
    return Win1252ToUtf8(bytes);
}

void putLe(std::string& record, std::size_t offset, std::uint64_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        record[offset + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

std::uint64_t getLe(std::string_view record, std::size_t offset, int bytes)
{
    std::uint64_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(record[offset + i]);
    return v;
}

void putDouble(std::string& record, std::size_t offset, double value)
{
    RequireFinite(value, "A value of a product or equipment line");
    putLe(record, offset, std::bit_cast<std::uint64_t>(value), 8);
}

double getDouble(std::string_view record, std::size_t offset)
{
    const double v = std::bit_cast<double>(getLe(record, offset, 8));
    if (!std::isfinite(v)) throw EReadError("A raw record holds a number out of range");
    return v;
}

void putInt32(std::string& record, std::size_t offset, std::int32_t value)
{
    putLe(record, offset, static_cast<std::uint32_t>(value), 4);
}

std::int32_t getInt32(std::string_view record, std::size_t offset)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(getLe(record, offset, 4)));
}

void checkSize(std::string_view record, std::size_t size)
{
    if (record.size() != size) throw EReadError("A raw record has the wrong size");
}

} // namespace

std::string EncodeProductRecord(const TProductLoad& product)
{
    std::string record(kProductRecordSize, '\0');
    putText(record, 0, product.Group, true);
    putText(record, kShortTextSize, product.Name, false);
    putDouble(record, 512, product.EnterTemp);
    putDouble(record, 520, product.DailyRate);
    putInt32(record, 528, product.StoredMass);
    putDouble(record, 536, product.BulkDensity);
    putDouble(record, 544, product.FreezePoint);
    putDouble(record, 552, product.Water);
    putDouble(record, 560, product.Respiration);
    record[568] = static_cast<char>(product.Category);
    return record;
}

TProductLoad DecodeProductRecord(std::string_view record)
{
    checkSize(record, kProductRecordSize);
    TProductLoad p;
    p.Group = getText(record, 0, true);
    p.Name = getText(record, kShortTextSize, false);
    p.EnterTemp = getDouble(record, 512);
    p.DailyRate = getDouble(record, 520);
    p.StoredMass = getInt32(record, 528);
    p.BulkDensity = getDouble(record, 536);
    p.FreezePoint = getDouble(record, 544);
    p.Water = getDouble(record, 552);
    p.Respiration = getDouble(record, 560);
    p.Category = static_cast<std::uint8_t>(record[568]);
    return p;
}

std::string EncodeEquipRecord(const TEquipItem& item)
{
    std::string record(kEquipRecordSize, '\0');
    putText(record, 0, item.Caption, true);
    putDouble(record, 256, item.Power);
    putInt32(record, 264, item.Usage);
    return record;
}

TEquipItem DecodeEquipRecord(std::string_view record)
{
    checkSize(record, kEquipRecordSize);
    TEquipItem item;
    item.Caption = getText(record, 0, true);
    item.Power = getDouble(record, 256);
    item.Usage = getInt32(record, 264);
    return item;
}

} // namespace kv
