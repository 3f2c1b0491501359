#include "core/FmtRules.h"

#include "base/KvError.h"
#include "base/NumText.h"
#include "base/NumberText.h"
#include "base/PrintfFormat.h"
#include "core/Units.h"

#include <cmath>

namespace kv {

namespace {

bool hasAny(std::string_view s, std::string_view letters)
{
    return s.find_first_of(letters) != std::string_view::npos;
}

/// One numeric conversion ("%0.3f", "%d", "%8.2g") applied through the units' formatter.
std::string formatOne(PrintfSpec spec, std::string_view format, double x)
{
    switch (spec.letter) {
    case 'f':
    case 'F':
    case 'g':
    case 'G':
    case 'e':
    case 'E':
        return FormatConversion(spec, x);
    case 'd':
    case 'D':
    case 'u':
        spec.letter = 'd';
        return FormatConversion(spec, RoundHalfEven(x));
    case 's':
    case 'S':
        return PadToWidth(FormatShortest(x), spec);
    default:
        throw EConvertError("Invalid format '" + std::string(format) + "'");
    }
}

} // namespace

EditKind EditKindOf(std::string_view format)
{
    if (hasAny(format, "sS")) return EditKind::Text;
    if (hasAny(format, "/")) return EditKind::Pair;
    if (hasAny(format, "dD")) return EditKind::Integer;
    if (hasAny(format, "fFgG")) return EditKind::Real;
    return EditKind::Other;
}

std::string FormatNumbers(std::string_view format, std::initializer_list<double> values)
{
    std::string out;
    auto next = values.begin();
    for (size_t i = 0; i < format.size();) {
        if (format[i] != '%') {
            out += format[i++];
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '%') {
            out += '%';
            i += 2;
            continue;
        }
        const size_t start = i;
        const PrintfSpec spec = ReadPrintfSpec(format, i);
        if (next == values.end())
            throw EConvertError("Format '" + std::string(format) + "' invalid or incompatible with argument");
        out += formatOne(spec, format.substr(start, i - start), *next++);
    }
    return out;
}

std::string FormatString(std::string_view format, std::string_view text)
{
    std::string out;
    for (size_t i = 0; i < format.size();) {
        if (format[i] != '%') {
            out += format[i++];
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '%') {
            out += '%';
            i += 2;
            continue;
        }
        const PrintfSpec spec = ReadPrintfSpec(format, i);
        if (spec.letter != 's' && spec.letter != 'S')
            throw EConvertError("Format '" + std::string(format) + "' invalid or incompatible with argument");
        std::string s(text);
        if (spec.precision >= 0 && s.size() > static_cast<std::size_t>(spec.precision))
            s.resize(static_cast<std::size_t>(spec.precision));
        out += PadToWidth(std::move(s), spec);
    }
    return out;
}

double RoundHalfEven(double x)
{
    // nearbyint follows the default rounding mode, which is to-nearest-even.
    return std::nearbyint(x);
}

std::string FormatReal(TFormatType type, std::string_view format, int sigDigs, double x)
{
    switch (type) {
    case ft_Auto:
        return FormatNumbers(kv::DigitsFormat(sigDigs, 12, x), {x});
    case ft_AutoOverride:
        if (x < std::pow(10.0, 2 - kv::FormatDecimals(format)))
            return FormatNumbers(kv::DigitsFormat(sigDigs, 12, x), {x});
        return FormatNumbers(format, {x});
    case ft_Fixed:
    case ft_Manual:
        break;
    }
    return FormatNumbers(format, {x});
}

std::string FormatForKind(TFormatType type, std::string_view format, int sigDigs, double x)
{
    if (EditKindOf(format) == EditKind::Integer) return FormatNumbers(format, {RoundHalfEven(x)});
    return FormatReal(type, format, sigDigs, x);
}

std::string PairHead(std::string_view format)
{
    return std::string(format.substr(0, format.find('/')));
}

std::string DoublePairFormat(std::string_view format)
{
    if (format.find('/') != std::string_view::npos) return std::string(format);
    return std::string(format) + "/" + std::string(format);
}

bool CheckRange(double& x, double lo, double hi)
{
    constexpr double kNoRange = 1e-5;
    constexpr double kTolerance = 0.005; // half a percent of the bound
    if (std::fabs(lo - hi) < kNoRange || (lo == 0 && hi == 0)) return true;
    if (x < lo) {
        if (lo != 0 && std::fabs((lo - x) / lo) <= kTolerance) return true;
        x = lo;
        return false;
    }
    if (x > hi) {
        if (hi != 0 && std::fabs((x - hi) / hi) <= kTolerance) return true;
        x = hi;
        return false;
    }
    return true;
}

} // namespace kv
