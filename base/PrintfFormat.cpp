#include "base/PrintfFormat.h"

#include <algorithm>

namespace kv {

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

/// The digits at format[pos...] as a number no larger than `cap`; pos ends behind the digits.
int readCapped(std::string_view format, std::size_t& pos, int cap)
{
    int value = 0;
    for (; pos < format.size() && isDigit(format[pos]); ++pos)
        value = std::min(value * 10 + (format[pos] - '0'), cap);
    return value;
}

} // namespace

PrintfSpec ReadPrintfSpec(std::string_view format, std::size_t& pos)
{
    PrintfSpec spec;
    ++pos; // the '%'
    for (; pos < format.size() && std::string_view("-+ #0").find(format[pos]) != std::string_view::npos;
         ++pos) {
        spec.leftAlign = spec.leftAlign || format[pos] == '-';
        spec.zeroPad = spec.zeroPad || format[pos] == '0';
        spec.plusSign = spec.plusSign || format[pos] == '+';
    }
    spec.width = readCapped(format, pos, kMaxFormatWidth);
    if (pos < format.size() && format[pos] == '.') {
        ++pos;
        spec.precision = readCapped(format, pos, kMaxFormatPrecision);
    }
    if (pos < format.size()) spec.letter = format[pos++];
    return spec;
}

std::string PadToWidth(std::string text, const PrintfSpec& spec)
{
    if (text.size() >= static_cast<std::size_t>(spec.width)) return text;
    const std::size_t fill = static_cast<std::size_t>(spec.width) - text.size();
    if (spec.leftAlign)
        text.append(fill, ' ');
    else
        text.insert(0, fill, ' ');
    return text;
}

} // namespace kv
