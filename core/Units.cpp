#include "core/Units.h"

#include "base/NumText.h"
#include "base/PrintfFormat.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace {

const TUnitDef& unitOf(TUnitsType kind, int unit)
{
    const TUnitKind& k = kv::UnitKind(kind);
    return k.Units[kv::ClampUnit(kind, unit)];
}

bool hasUnits(TUnitsType kind)
{
    return kv::UnitKind(kind).Count > 0;
}

std::string scientific(double x, int precision)
{
    std::array<char, 400> buf{};
    auto r = std::to_chars(buf.data(), buf.data() + buf.size(), x, std::chars_format::scientific, precision);
    return r.ec == std::errc() ? std::string(buf.data(), r.ptr) : kv::FormatGeneral(x, precision + 1);
}

// One numeric conversion of a printf pattern; empty for a letter that takes no number.
std::string convertOne(char conv, int precision, double x)
{
    switch (conv) {
    case 'f':
    case 'F':
        return kv::FormatFixed(x, precision < 0 ? 6 : precision);
    case 'g':
    case 'G':
        return kv::FormatGeneral(x, precision < 0 ? 6 : (precision == 0 ? 1 : precision));
    case 'e':
    case 'E':
        return std::isfinite(x) ? scientific(x, precision < 0 ? 6 : precision) : kv::FormatFixed(x, 0);
    case 'd':
    case 'i':
    case 'u':
        return kv::FormatFixed(x, 0);
    default:
        return {};
    }
}

} // namespace

namespace kv {

int UnitCount(TUnitsType kind)
{
    return UnitKind(kind).Count;
}

std::string UnitLabel(TUnitsType kind, int unit)
{
    return hasUnits(kind) ? unitOf(kind, unit).Label : "";
}

std::string UnitFormat(TUnitsType kind, int unit)
{
    return hasUnits(kind) ? unitOf(kind, unit).Format : "%0.1f";
}

TUnitConversion UnitConversion(TUnitsType kind, int toUnit, int fromUnit)
{
    TUnitConversion c;
    c.Format = "%0.1f";
    if (!hasUnits(kind)) return c;
    const TUnitDef& to = unitOf(kind, toUnit);
    const TUnitDef& from = unitOf(kind, fromUnit);
    c.Label = to.Label;
    c.Format = to.Format;
    c.Factor = to.Factor / from.Factor;
    c.Offset = to.Offset; // the source's offset never applies: temperatures are stored in °C
    return c;
}

double ConvertValue(double offset, double factor, double x)
{
    return offset + factor * x;
}

double UnconvertValue(double offset, double factor, double y)
{
    return (y - offset) / factor;
}

int ClampUnit(TUnitsType kind, int i)
{
    int count = UnitCount(kind);
    if (count == 0) return i;
    if (i < 0) return 0;
    return i >= count ? count - 1 : i;
}

int MetricUnit(TUnitsType kind, int current)
{
    return hasUnits(kind) ? UnitKind(kind).Metric : current;
}

int ImperialUnit(TUnitsType kind, int current)
{
    return hasUnits(kind) ? UnitKind(kind).Imperial : current;
}

std::string AutoFormat(TUnitsType kind, int extraDecimals, double x)
{
    if (kind == utPressureBar && extraDecimals == 0) extraDecimals = 3;
    double d = std::fabs(x);
    if (d < 1e-9) d = 0;
    double c = std::trunc(std::fabs(x));
    char letter = (d != 0 && (c >= 1e9 || d <= 0.001)) ? 'g' : 'f';
    int e = 3;
    if (c >= 100 || d == 0)
        e = 0;
    else if (c >= 10)
        e = 1;
    else if (c >= 1)
        e = 2;
    else if (d > 0.1)
        e = 3;
    else if (d > 0.01)
        e = 4;
    else if (d > 0.001)
        e = 5;
    int decimals = extraDecimals + e;
    return "%0." + std::to_string(decimals < 0 ? 0 : decimals) + letter;
}

std::string FormatConversion(const kv::PrintfSpec& spec, double x)
{
    std::string num = convertOne(spec.letter, spec.precision, x);
    if (num.empty()) return num;
    if (spec.plusSign && num[0] != '-') num.insert(0, 1, '+');
    const auto width = static_cast<std::size_t>(spec.width);
    if (spec.zeroPad && !spec.leftAlign && std::isfinite(x) && num.size() < width)
        num.insert(num[0] == '-' || num[0] == '+' ? 1 : 0, width - num.size(), '0');
    return kv::PadToWidth(std::move(num), spec);
}

std::string FormatNumber(std::string_view format, double x)
{
    std::string out;
    const std::size_t n = format.size();
    for (std::size_t i = 0; i < n;) {
        if (format[i] != '%') {
            out += format[i++];
            continue;
        }
        if (i + 1 < n && format[i + 1] == '%') {
            out += '%';
            i += 2;
            continue;
        }
        const std::size_t start = i;
        const kv::PrintfSpec spec = kv::ReadPrintfSpec(format, i);
        const std::string num = spec.letter != 0 ? FormatConversion(spec, x) : std::string();
        // A conversion that takes no number ("%s"), or one cut short, is left for the caller.
        out += num.empty() ? std::string(format.substr(start, i - start)) : num;
    }
    return out;
}

std::string FormatValue(TUnitsType kind, int toUnit, int fromUnit, bool ownFormat, std::string_view separator,
                        bool withLabel, double x)
{
    TUnitConversion c = UnitConversion(kind, toUnit, fromUnit);
    double v = ConvertValue(c.Offset, c.Factor, x);
    std::string text = FormatNumber(ownFormat ? c.Format : AutoFormat(kind, 0, v), v);
    if (withLabel) {
        text += separator;
        text += c.Label;
    }
    return text;
}

std::string FormatPair(TUnitsType kind, int toUnit, int fromUnit, bool ownFormat, std::string_view separator,
                       bool withLabel, double x1, double x2)
{
    TUnitConversion c = UnitConversion(kind, toUnit, fromUnit);
    double v1 = ConvertValue(c.Offset, c.Factor, x1);
    double v2 = ConvertValue(c.Offset, c.Factor, x2);
    std::string format = ownFormat ? c.Format : AutoFormat(kind, 0, v1);
    std::string text = FormatNumber(format, v1) + "/" + FormatNumber(format, v2);
    if (withLabel) {
        text += separator;
        text += c.Label;
    }
    return text;
}

} // namespace kv

const std::string& TUnitNames::Name(TUnitsType kind) const
{
    int k = static_cast<int>(kind);
    return m_names[k >= 0 && k < kv::kUnitsTypeCount ? k : 0];
}

void TUnitNames::SetName(TUnitsType kind, std::string name)
{
    int k = static_cast<int>(kind);
    if (k >= 0 && k < kv::kUnitsTypeCount) m_names[k] = std::move(name);
}

void TUnitNames::Reset()
{
    for (int k = 0; k < kv::kUnitsTypeCount; ++k)
        m_names[k] = kv::UnitKind(static_cast<TUnitsType>(k)).DisplayName;
}
