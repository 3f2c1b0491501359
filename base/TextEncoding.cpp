#include "base/TextEncoding.h"

#include <array>
#include <cstdint>

namespace kv {

namespace {

// Windows-1252 bytes 0x80..0x9F; the undefined ones keep their own number.
constexpr std::array<char32_t, 32> kCp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

constexpr std::string_view kBom = "\xEF\xBB\xBF";

void appendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Decodes one well-formed UTF-8 sequence at `i`; returns its length, 0 when malformed.
std::size_t decodeUtf8(std::string_view s, std::size_t i, char32_t& cp)
{
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) {
        cp = b0;
        return 1;
    }
    std::size_t len = 0;
    char32_t min = 0;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        len = 2, cp = b0 & 0x1F, min = 0x80;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        len = 3, cp = b0 & 0x0F, min = 0x800;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        len = 4, cp = b0 & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    if (i + len > s.size()) return 0;
    for (std::size_t k = 1; k < len; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return len;
}

int toWindows1252(char32_t cp)
{
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
    for (std::size_t k = 0; k < kCp1252High.size(); ++k)
        if (kCp1252High[k] == cp) return static_cast<int>(0x80 + k);
    return -1;
}

char32_t upperOf(char32_t cp)
{
    if (cp >= U'a' && cp <= U'z') return cp - 0x20;
    if (cp < 0xE0) return cp;
    if (cp <= 0xFE) return cp == 0xF7 ? cp : cp - 0x20;
    if (cp == 0xFF) return 0x178;
    const bool odd = (cp & 1) != 0;
    if ((cp >= 0x100 && cp <= 0x137) || (cp >= 0x14A && cp <= 0x177)) return odd ? cp - 1 : cp;
    if ((cp >= 0x139 && cp <= 0x148) || (cp >= 0x179 && cp <= 0x17E)) return odd ? cp : cp - 1;
    if (cp == 0x3C2) return 0x3A3;
    if ((cp >= 0x3B1 && cp <= 0x3C9) || (cp >= 0x430 && cp <= 0x44F)) return cp - 0x20;
    if (cp >= 0x450 && cp <= 0x45F) return cp - 0x50;
    return cp;
}

} // namespace

bool IsValidUtf8(std::string_view bytes)
{
    char32_t cp = 0;
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t n = decodeUtf8(bytes, i, cp);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

std::string ValidUtf8(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    char32_t cp = 0;
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t n = decodeUtf8(bytes, i, cp);
        if (n == 0) {
            out += "\xEF\xBF\xBD";
            ++i;
        } else {
            out.append(bytes.substr(i, n));
            i += n;
        }
    }
    return out;
}

TextEncoding DetectEncoding(std::string_view bytes)
{
    if (bytes.starts_with(kBom)) return TextEncoding::Utf8WithBom;
    return IsValidUtf8(bytes) ? TextEncoding::Utf8 : TextEncoding::Windows1252;
}

std::string Windows1252ToUtf8(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 8);
    for (char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        if (b < 0x80)
            out += ch;
        else
            appendUtf8(out, b < 0xA0 ? kCp1252High[b - 0x80] : char32_t(b));
    }
    return out;
}

std::string Utf8ToWindows1252(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    char32_t cp = 0;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = decodeUtf8(text, i, cp);
        const int b = n == 0 ? -1 : toWindows1252(cp);
        out += b < 0 ? '?' : static_cast<char>(b);
        i += n == 0 ? 1 : n;
    }
    return out;
}

std::string DecodeText(std::string_view bytes, TextEncoding& encoding)
{
    encoding = DetectEncoding(bytes);
    switch (encoding) {
    case TextEncoding::Utf8WithBom:
        return std::string(bytes.substr(kBom.size()));
    case TextEncoding::Windows1252:
        return Windows1252ToUtf8(bytes);
    case TextEncoding::Utf8:
        break;
    }
    return std::string(bytes);
}

std::string EncodeText(std::string_view text, TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Utf8WithBom:
        return std::string(kBom) + std::string(text);
    case TextEncoding::Windows1252:
        return Utf8ToWindows1252(text);
    case TextEncoding::Utf8:
        break;
    }
    return std::string(text);
}

void AppendUpperCase(std::string& out, std::string_view text)
{
    // Fast path for plain ASCII, the usual case of section and key names.
    const std::size_t start = out.size();
    out.resize(start + text.size());
    char* dst = out.data() + start;
    std::size_t ascii = 0;
    for (; ascii < text.size(); ++ascii) {
        const auto b = static_cast<unsigned char>(text[ascii]);
        if (b >= 0x80) break;
        dst[ascii] = (b >= 'a' && b <= 'z') ? static_cast<char>(b - 0x20) : static_cast<char>(b);
    }
    out.resize(start + ascii);
    text.remove_prefix(ascii);
    char32_t cp = 0;
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (b < 0x80) {
            out += (b >= 'a' && b <= 'z') ? static_cast<char>(b - 0x20) : static_cast<char>(b);
            ++i;
            continue;
        }
        const std::size_t n = decodeUtf8(text, i, cp);
        if (n == 0) {
            out += text[i++];
            continue;
        }
        appendUtf8(out, upperOf(cp));
        i += n;
    }
}

std::string UpperCase(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    AppendUpperCase(out, text);
    return out;
}

bool SameText(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    bool ascii = true;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto x = static_cast<unsigned char>(a[i]);
        const auto y = static_cast<unsigned char>(b[i]);
        if ((x | y) >= 0x80) {
            ascii = false;
            break;
        }
        const auto ux = (x >= 'a' && x <= 'z') ? x - 0x20 : x;
        const auto uy = (y >= 'a' && y <= 'z') ? y - 0x20 : y;
        if (ux != uy) return false;
    }
    return ascii || UpperCase(a) == UpperCase(b);
}

std::size_t Utf8Length(std::string_view text)
{
    std::size_t count = 0;
    char32_t cp = 0;
    for (std::size_t i = 0; i < text.size(); ++count) {
        const std::size_t n = decodeUtf8(text, i, cp);
        i += n == 0 ? 1 : n;
    }
    return count;
}

std::string_view Utf8Left(std::string_view text, std::size_t count)
{
    std::size_t i = 0;
    char32_t cp = 0;
    for (std::size_t k = 0; k < count && i < text.size(); ++k) {
        const std::size_t n = decodeUtf8(text, i, cp);
        i += n == 0 ? 1 : n;
    }
    return text.substr(0, i);
}

} // namespace kv
