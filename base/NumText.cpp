#include "base/NumText.h"

#include "base/KvError.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <system_error>

namespace kv {

namespace {

std::string_view trimBlanks(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    return s;
}

/// Trims the blanks and takes off a leading "+", which from_chars does not accept. False when
/// nothing is left or a sign follows the "+" ("+-5" is not a number).
bool numberBody(std::string_view& text)
{
    text = trimBlanks(text);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && (text.front() == '-' || text.front() == '+')) return false;
    }
    return !text.empty();
}

std::string nonFinite(double v)
{
    if (std::isnan(v)) return "NAN";
    return v > 0 ? "INF" : "-INF";
}

} // namespace

std::string FormatFixed(double value, int decimals)
{
    if (!std::isfinite(value)) return nonFinite(value);
    // Beyond 1074 decimals every double is exact: more digits are only zeros.
    decimals = std::clamp(decimals, 0, 1074);
    // Sign, 309 integer digits of the largest double, the point and the decimals.
    std::string s(std::size_t(312) + static_cast<std::size_t>(decimals), '\0');
    auto r = std::to_chars(s.data(), s.data() + s.size(), value, std::chars_format::fixed, decimals);
    if (r.ec != std::errc()) throw EKvError("Number too long to show");
    s.resize(static_cast<std::size_t>(r.ptr - s.data()));
    // "-0.00" reads as noise in an engineering display: show "0.00".
    if (s.front() == '-' && s.find_first_not_of("-0.") == std::string::npos) s.erase(0, 1);
    return s;
}

std::string GroupedFixed(double x, int decimals)
{
    std::string text = FormatFixed(x, decimals);
    if (!std::isfinite(x)) return text;
    const std::size_t sign = text[0] == '-' ? 1 : 0;
    std::size_t end = text.find('.');
    if (end == std::string::npos) end = text.size();
    for (std::size_t pos = end; pos > sign + 3; pos -= 3)
        text.insert(pos - 3, 1, ',');
    return text;
}

std::string FormatShortest(double value)
{
    if (!std::isfinite(value)) return nonFinite(value);
    std::array<char, 64> buf{};
    auto r = std::to_chars(buf.data(), buf.data() + buf.size(), value);
    return std::string(buf.data(), r.ptr);
}

std::string FormatGeneral(double value, int significant)
{
    if (!std::isfinite(value)) return nonFinite(value);
    if (significant < 1) significant = 1;
    std::array<char, 64> buf{};
    auto r =
        std::to_chars(buf.data(), buf.data() + buf.size(), value, std::chars_format::general, significant);
    return std::string(buf.data(), r.ptr);
}

std::string FloatToText(double value)
{
    if (!std::isfinite(value)) return nonFinite(value);
    if (value == 0) return "0";
    // 15 significant digits, rounded on the exact binary value: "d.dddddddddddddde+XX".
    std::array<char, 64> buf{};
    auto r = std::to_chars(buf.data(), buf.data() + buf.size(), value, std::chars_format::scientific, 14);
    const std::string_view sci(buf.data(), static_cast<std::size_t>(r.ptr - buf.data()));
    const bool negative = sci.front() == '-';
    const auto ePos = sci.find('e');
    std::string digits;
    for (char c : sci.substr(0, ePos))
        if (c >= '0' && c <= '9') digits += c;
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    long long exponent = 0;
    ParseInt(sci.substr(ePos + 1), exponent);

    std::string out = negative ? "-" : "";
    if (exponent >= -4 && exponent <= 14) {
        if (exponent < 0) {
            out += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
        } else {
            const auto whole = static_cast<std::size_t>(exponent + 1);
            if (digits.size() <= whole)
                out += digits + std::string(whole - digits.size(), '0');
            else
                out += digits.substr(0, whole) + "." + digits.substr(whole);
        }
        return out;
    }
    out += digits.substr(0, 1);
    if (digits.size() > 1) out += "." + digits.substr(1);
    return out + "E" + std::to_string(exponent);
}

bool ParseDouble(std::string_view text, double& out)
{
    if (!numberBody(text)) return false;
    double v = 0;
    auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    // "nan" and "inf" are refused: no text may bring a non-finite number into a calculation.
    if (r.ec != std::errc() || r.ptr != text.data() + text.size() || !std::isfinite(v)) return false;
    out = v;
    return true;
}

double TextToFloat(std::string_view text)
{
    double v = 0;
    if (!ParseDouble(text, v))
        throw EConvertError("'" + std::string(text) + "' is not a valid floating point value");
    return v;
}

bool ParseInt(std::string_view text, long long& out)
{
    if (!numberBody(text)) return false;
    long long v = 0;
    auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return false;
    out = v;
    return true;
}

} // namespace kv
