// Number texts of the reports: the grouped "%n" conversion, the load format
// chosen from the total, the short sun text and the unit sets.
#include "reports/ProjectReport.h"

#include "base/NumText.h"
#include "base/PrintfFormat.h"
#include "core/TStructure.h"

#include <cmath>

namespace kv {

TReportUnits MetricReportUnits()
{
    TReportUnits u{};
    for (int k = 0; k < kUnitsTypeCount; ++k)
        u[static_cast<std::size_t>(k)] = MetricUnit(static_cast<TUnitsType>(k), 0);
    return u;
}

TReportUnits ImperialReportUnits()
{
    TReportUnits u{};
    for (int k = 0; k < kUnitsTypeCount; ++k)
        u[static_cast<std::size_t>(k)] = ImperialUnit(static_cast<TUnitsType>(k), 0);
    return u;
}

std::string FormatReportNumber(std::string_view format, double x)
{
    std::string out;
    for (std::size_t i = 0; i < format.size();) {
        if (format[i] != '%' || (i + 1 < format.size() && format[i + 1] == '%')) {
            // Everything but "%n" conversions is the common formatter's.
            std::size_t next = format.find('%', i + (format[i] == '%' ? 2 : 1));
            if (next == std::string_view::npos) next = format.size();
            out += FormatNumber(format.substr(i, next - i), x);
            i = next;
            continue;
        }
        const std::size_t start = i;
        const PrintfSpec spec = ReadPrintfSpec(format, i);
        if (spec.letter == 'n')
            out += PadToWidth(GroupedFixed(x, spec.precision < 0 ? 2 : spec.precision), spec);
        else
            out += FormatNumber(format.substr(start, i - start), x);
    }
    return out;
}

std::string LoadFormat(double total)
{
    const double t = std::trunc(std::fabs(total));
    if (t >= 999999999) return "%0.4g";
    if (t >= 9999) return "%0.0n";
    if (t >= 999) return "%0.1n";
    if (t >= 99) return "%0.2n";
    return "%0.3n";
}

} // namespace kv
