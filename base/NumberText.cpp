#include "base/NumberText.h"

#include "base/NumText.h"

#include <algorithm>
#include <charconv>

namespace kv {

namespace {

// Keeps the first occurrence of `c` and drops the others.
std::string keepFirst(std::string_view text, char c)
{
    std::string out;
    bool seen = false;
    for (char ch : text) {
        if (ch == c) {
            if (seen) continue;
            seen = true;
        }
        out += ch;
    }
    return out;
}

// The tidy steps for one number (no "/").
std::string cleanOne(std::string_view text)
{
    if (text.empty()) return "0";
    std::string s(text);
    std::replace(s.begin(), s.end(), 'e', 'E');
    s = keepFirst(s, 'E');
    std::string t;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // A minus sign stays at the start, or right after the "E" from the third place on.
        if (s[i] == '-' && i > 0 && !(t.size() >= 2 && t.back() == 'E')) continue;
        t += s[i];
    }
    if (t == "-") return "0";
    t = keepFirst(t, '.');
    if (t.front() == 'E') t.insert(0, "1");
    const auto e = t.find('E');
    if (e == std::string::npos) return t;
    std::string exponent = t.substr(e + 1);
    exponent.erase(std::remove(exponent.begin(), exponent.end(), '.'), exponent.end());
    long long value = 0;
    const char* first = exponent.data();
    const char* last = first + exponent.size();
    auto r = std::from_chars(first, last, value);
    const bool tooLarge = r.ec == std::errc::result_out_of_range ||
                          (r.ec == std::errc() && r.ptr == last && (value > 300 || value < -300));
    if (tooLarge) exponent.resize(2);
    return t.substr(0, e + 1) + exponent;
}

} // namespace

int DecimalsForDigits(int digits, int maxDecimals, double x)
{
    const std::string text = FormatFixed(x, maxDecimals);
    const auto point = text.find('.');
    const int before = static_cast<int>(point == std::string::npos ? text.size() : point);
    int result = 0;
    if (before == 1) {
        result = 3;
        if (point != std::string::npos) {
            const auto nonZero = text.find_first_not_of('0', point + 1);
            if (nonZero != std::string::npos) result = static_cast<int>(nonZero + 1);
        }
    } else {
        result = std::max(0, digits - before);
    }
    return std::max(0, std::min(result, maxDecimals));
}

std::string DigitsFormat(int digits, int maxDecimals, double x)
{
    return "%0." + std::to_string(DecimalsForDigits(digits, maxDecimals, x)) + "f";
}

int FormatDecimals(std::string_view format)
{
    const auto point = format.find('.');
    if (point == std::string_view::npos || point + 1 >= format.size()) return 0;
    const char c = format[point + 1];
    return c >= '0' && c <= '9' ? c - '0' : 0;
}

std::string CleanNumberText(std::string_view text)
{
    std::string s;
    for (char c : text)
        if (c != ' ') s += c;
    const auto slash = s.find('/');
    if (slash == std::string::npos) return cleanOne(s);
    std::string after = s.substr(slash + 1);
    after.erase(std::remove(after.begin(), after.end(), '/'), after.end());
    return CleanNumberText(s.substr(0, slash)) + "/" + CleanNumberText(after);
}

TNumberPair ParsePair(std::string_view text)
{
    TNumberPair pair;
    const auto slash = text.find('/');
    if (slash == std::string_view::npos) {
        pair.first = TextToFloat(text);
        return pair;
    }
    pair.first = TextToFloat(text.substr(0, slash));
    pair.second = TextToFloat(text.substr(slash + 1));
    pair.isPair = true;
    return pair;
}

} // namespace kv
