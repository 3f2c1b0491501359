#include "base/ini/TCustomIniFile.h"

#include "base/NumText.h"
#include "base/TextEncoding.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

namespace {

int hexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// "0x..." holds a 32-bit pattern, so "0xFFFFFFFF" reads as -1 like the Windows program's files.
bool parseHex(std::string_view digits, int& out)
{
    if (digits.empty()) return false;
    std::uint64_t v = 0;
    for (char c : digits) {
        const int d = hexDigit(c);
        if (d < 0) return false;
        v = v * 16 + static_cast<unsigned>(d);
        if (v > 0xFFFFFFFFull) return false;
    }
    out = static_cast<int>(static_cast<std::uint32_t>(v));
    return true;
}

} // namespace

int TCustomIniFile::ReadInteger(std::string_view section, std::string_view ident, int def) const
{
    const std::string text = ReadString(section, ident, "");
    int value = def;
    if (text.size() >= 3 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        return parseHex(std::string_view(text).substr(2), value) ? value : def;
    long long v = 0;
    if (!kv::ParseInt(text, v) || v < INT32_MIN || v > INT32_MAX) return def;
    return static_cast<int>(v);
}

void TCustomIniFile::WriteInteger(std::string_view section, std::string_view ident, int value)
{
    WriteString(section, ident, std::to_string(value));
}

bool TCustomIniFile::ReadBool(std::string_view section, std::string_view ident, bool def) const
{
    return ReadInteger(section, ident, def ? 1 : 0) != 0;
}

void TCustomIniFile::WriteBool(std::string_view section, std::string_view ident, bool value)
{
    WriteString(section, ident, value ? "1" : "0");
}

double TCustomIniFile::ReadFloat(std::string_view section, std::string_view ident, double def) const
{
    double value = def;
    return kv::ParseDouble(ReadString(section, ident, ""), value) ? value : def;
}

void TCustomIniFile::WriteFloat(std::string_view section, std::string_view ident, double value)
{
    WriteString(section, ident, kv::FloatToText(value));
}

TDateTime TCustomIniFile::ReadDate(std::string_view section, std::string_view ident, TDateTime def) const
{
    TDateTime value = def;
    return kv::TextToDateValue(ReadString(section, ident, ""), value) ? value : def;
}

TDateTime TCustomIniFile::ReadDateTime(std::string_view section, std::string_view ident, TDateTime def) const
{
    TDateTime value = def;
    return kv::TextToDateTimeValue(ReadString(section, ident, ""), value) ? value : def;
}

TDateTime TCustomIniFile::ReadTime(std::string_view section, std::string_view ident, TDateTime def) const
{
    TDateTime value = def;
    return kv::TextToTimeValue(ReadString(section, ident, ""), value) ? value : def;
}

void TCustomIniFile::WriteDate(std::string_view section, std::string_view ident, TDateTime value)
{
    WriteString(section, ident, kv::DateToText(value));
}

void TCustomIniFile::WriteDateTime(std::string_view section, std::string_view ident, TDateTime value)
{
    WriteString(section, ident, kv::DateTimeToText(value));
}

void TCustomIniFile::WriteTime(std::string_view section, std::string_view ident, TDateTime value)
{
    WriteString(section, ident, kv::TimeToText(value));
}

std::size_t TCustomIniFile::ReadBinaryStream(std::string_view section, std::string_view ident,
                                             std::vector<std::uint8_t>& stream, std::size_t position) const
{
    const std::string text = ReadString(section, ident, "");
    // Decoding stops at the first pair that is not hexadecimal.
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
        const int hi = hexDigit(text[i]);
        const int lo = hexDigit(text[i + 1]);
        if (hi < 0 || lo < 0) break;
        bytes.push_back(static_cast<std::uint8_t>(hi * 16 + lo));
    }
    position = std::min(position, stream.size());
    if (stream.size() < position + bytes.size()) stream.resize(position + bytes.size());
    std::copy(bytes.begin(), bytes.end(), stream.begin() + static_cast<std::ptrdiff_t>(position));
    return stream.size() - position;
}

void TCustomIniFile::WriteBinaryStream(std::string_view section, std::string_view ident,
                                       std::span<const std::uint8_t> bytes)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (std::uint8_t b : bytes) {
        text += kHex[b >> 4];
        text += kHex[b & 0x0F];
    }
    WriteString(section, ident, text);
}

bool TCustomIniFile::SectionExists(std::string_view section) const
{
    std::vector<std::string> keys;
    ReadSection(section, keys);
    return !keys.empty();
}

bool TCustomIniFile::ValueExists(std::string_view section, std::string_view ident) const
{
    std::vector<std::string> keys;
    ReadSection(section, keys);
    return std::any_of(keys.begin(), keys.end(),
                       [&](const std::string& k) { return kv::SameText(k, ident); });
}
