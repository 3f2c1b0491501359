#include "app/LoadSummaryHtml.h"

#include "base/NumText.h"
#include "core/Units.h"

#include <cmath>

namespace {

struct SummaryRow
{
    const char* label;
    double TLoadFigures::*load;
};

struct SummaryGroup
{
    const char* heading;
    std::vector<SummaryRow> rows;
};

const std::vector<SummaryGroup>& groups()
{
    static const std::vector<SummaryGroup> all{
        {"Outside Air",
         {{"Infiltration", &TLoadFigures::InfiltrationLoad}, {"Ventilation", &TLoadFigures::VentLoad}}},
        {"Product",
         {{"Cooling", &TLoadFigures::CoolingLoad},
          {"Freezing", &TLoadFigures::FreezingLoad},
          {"Respiration", &TLoadFigures::RespirationLoad}}},
        {"Internal",
         {{"Lights", &TLoadFigures::LightLoad},
          {"People", &TLoadFigures::PeopleLoad},
          {"Equipment", &TLoadFigures::EquipLoad}}},
        {"Plant", {{"Defrost", &TLoadFigures::DefrostLoad}, {"Unit Fan", &TLoadFigures::FanLoad}}},
    };
    return all;
}

std::string cells(const std::string& value, const std::string& percent)
{
    return "</td><td>" + value + "</td><td>" + percent + "</td></tr>";
}

} // namespace

namespace kv {

std::string SummaryLoadText(double value, double total)
{
    const double a = std::fabs(total);
    if (a >= 100000) return kv::FormatNumber("%0.4g", value);
    const int decimals = a >= 10000 ? 0 : a >= 1000 ? 1 : a >= 100 ? 2 : 3;
    return kv::GroupedFixed(value, decimals);
}

void LoadSummaryHtml(const TLoadFigures& loads, int dutyUnit, std::vector<std::string>& lines)
{
    const TUnitConversion uc = kv::UnitConversion(utDutyPrim, dutyUnit, 0);
    auto shown = [&](double kW) { return kv::ConvertValue(uc.Offset, uc.Factor, kW); };
    const double total = shown(loads.TotalLoad);
    auto value = [&](double kW) { return SummaryLoadText(shown(kW), total); };
    // The share of the total, from the loads in kW. A solve never leaves the total at 0;
    // a project not solved yet shows shares of 0.
    auto percent = [&](double kW) {
        return kv::FormatFixed(loads.TotalLoad != 0 ? kW / loads.TotalLoad * 100 : 0.0, 1);
    };

    lines.push_back("<table>");
    lines.push_back(R"(<tr class="head"><th width="120">Description</th><th width="80">)" + uc.Label +
                    R"(</th><th width="80">%Total</th></tr>)");
    lines.push_back("<tr><td><b>Wall heat</b>" + cells(value(loads.FabricLoad), percent(loads.FabricLoad)));
    for (const SummaryGroup& group : groups()) {
        lines.push_back(std::string(R"(<tr><td colspan="3"><b>)") + group.heading + "</b></td></tr>");
        for (const SummaryRow& row : group.rows)
            lines.push_back(std::string("<tr><td>&nbsp;&nbsp;") + row.label +
                            cells(value(loads.*row.load), percent(loads.*row.load)));
    }
    lines.push_back("<tr><th>Total Load</th><th>" + value(loads.TotalLoad) + "</th><th></th></tr>");
    lines.push_back("</table>");
}

std::vector<std::string> LoadSummaryPage(const TLoadFigures& loads, int dutyUnit)
{
    std::vector<std::string> lines{"<html>",
                                   "<head>",
                                   "<title>Kelvista Splash Report</title>",
                                   R"(<meta name="author" content="Kelvista">)",
                                   "<style>",
                                   R"(body {font-family: "arial"; font-size:10pt})",
                                   "table {border-collapse:collapse; font-size:8pt}",
                                   "tr.head {background-color: #dde4d6}",
                                   "th, td {border: 1px solid #beccb0}",
                                   "th {text-align: left}",
                                   "</style>",
                                   "</head>",
                                   "<body>"};
    LoadSummaryHtml(loads, dutyUnit, lines);
    lines.push_back("</body>");
    lines.push_back("</html>");
    return lines;
}

} // namespace kv
