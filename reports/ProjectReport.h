#pragma once
// The report of a project: the summary and the detailed report, written from a
// solved project with the builder's line operations. Every value is converted
// to the report unit of its kind and formatted from its size, unless a fixed
// format is named; the heat loads share one format chosen from the total load.
#include "core/Units.h"
#include "reports/TReportContext.h"

#include <QString>

#include <array>
#include <string>
#include <string_view>

class TKelvista;
class TStdReport;
struct TProjectProperties;

/// The unit index of every kind (by ordinal) used on reports.
using TReportUnits = std::array<int, kv::kUnitsTypeCount>;

namespace kv {

/// Every kind in its metric (or imperial) unit.
TReportUnits MetricReportUnits();
TReportUnits ImperialReportUnits();

/// A printf-style pattern applied to one number, where "%0.<d>n" is fixed notation with the
/// thousands grouped by "," ("12,340"); "." is the decimal separator whatever the locale.
std::string FormatReportNumber(std::string_view format, double x);

/// The format of every load of the heat-loads section, from the total load in the report unit.
std::string LoadFormat(double total);

void ReportBox(TStdReport& rep, const TKelvista& project, const TReportUnits& units, bool summary);
void ReportProducts(TStdReport& rep, TKelvista& project, const TReportUnits& units, bool summary);
void ReportInternal(TStdReport& rep, const TKelvista& project, const TReportUnits& units, bool summary);
void ReportLoads(TStdReport& rep, const TKelvista& project, const TReportUnits& units, bool summary);

/// The body of the summary (or detailed) report: room, products, internal gains, loads, footer.
/// `project` and `units` must outlive the report's runs.
TReportBody ProjectReportBody(TKelvista& project, const TReportUnits& units, bool summary,
                              const QString& version);

/// Fills `context` for a report of a solved project: title, the project name as subtitle, the
/// project's number, description and date, and the letterhead and logo (`programFolder`'s
/// "LetterHead.txt" and "ReportLogo.gif", else the shared data folder's, logo on the right,
/// 4 cm wide, gap 4 cm).
void PrepareProjectReport(TReportContext& context, TReportBody body, const QString& title,
                          const TProjectProperties& props, const QString& programFolder,
                          const QString& sharedDataFolder);

} // namespace kv
