// The load summary's HTML table: its exact lines, the formats chosen from the total
// and the thousands grouping.
#include "app/LoadSummaryHtml.h"
#include "base/NumText.h"
#include "core/Units.h"
#include "testsupport/CommaLocale.h"

#include <gtest/gtest.h>

namespace {

TLoadFigures chillerLoads()
{
    TLoadFigures l;
    l.FabricLoad = 3.5;
    l.InfiltrationLoad = 1.25;
    l.VentLoad = 0.5;
    l.CoolingLoad = 4.0;
    l.FreezingLoad = 0;
    l.RespirationLoad = 0.34;
    l.PeopleLoad = 0.3;
    l.LightLoad = 0.2;
    l.EquipLoad = 0.75;
    l.DefrostLoad = 1.0;
    l.FanLoad = 0.5;
    l.TotalLoad = 12.34;
    return l;
}

int unitIndex(TUnitsType kind, const std::string& label)
{
    for (int u = 0; u < kv::UnitCount(kind); ++u)
        if (kv::UnitLabel(kind, u) == label) return u;
    return -1;
}

} // namespace

TEST(LoadSummaryHtml, TableLinesInKilowatts)
{
    std::vector<std::string> lines{"before"};
    kv::LoadSummaryHtml(chillerLoads(), 0, lines);
    const std::vector<std::string> expected{
        "before",
        "<table>",
        R"(<tr class="head"><th width="120">Description</th><th width="80">kW</th><th width="80">%Total</th></tr>)",
        "<tr><td><b>Wall heat</b></td><td>3.500</td><td>28.4</td></tr>",
        R"(<tr><td colspan="3"><b>Outside Air</b></td></tr>)",
        "<tr><td>&nbsp;&nbsp;Infiltration</td><td>1.250</td><td>10.1</td></tr>",
        "<tr><td>&nbsp;&nbsp;Ventilation</td><td>0.500</td><td>4.1</td></tr>",
        R"(<tr><td colspan="3"><b>Product</b></td></tr>)",
        "<tr><td>&nbsp;&nbsp;Cooling</td><td>4.000</td><td>32.4</td></tr>",
        "<tr><td>&nbsp;&nbsp;Freezing</td><td>0.000</td><td>0.0</td></tr>",
        "<tr><td>&nbsp;&nbsp;Respiration</td><td>0.340</td><td>2.8</td></tr>",
        R"(<tr><td colspan="3"><b>Internal</b></td></tr>)",
        "<tr><td>&nbsp;&nbsp;Lights</td><td>0.200</td><td>1.6</td></tr>",
        "<tr><td>&nbsp;&nbsp;People</td><td>0.300</td><td>2.4</td></tr>",
        "<tr><td>&nbsp;&nbsp;Equipment</td><td>0.750</td><td>6.1</td></tr>",
        R"(<tr><td colspan="3"><b>Plant</b></td></tr>)",
        "<tr><td>&nbsp;&nbsp;Defrost</td><td>1.000</td><td>8.1</td></tr>",
        "<tr><td>&nbsp;&nbsp;Unit Fan</td><td>0.500</td><td>4.1</td></tr>",
        "<tr><th>Total Load</th><th>12.340</th><th></th></tr>",
        "</table>",
    };
    EXPECT_EQ(lines, expected);
}

TEST(LoadSummaryHtml, FormatFollowsTheTotalInTheShownUnit)
{
    // The same 12.34 kW shown in W is 12 340: no decimals, thousands grouped.
    const int watt = unitIndex(utDutyPrim, "W");
    ASSERT_GE(watt, 0);
    std::vector<std::string> lines;
    kv::LoadSummaryHtml(chillerLoads(), watt, lines);
    EXPECT_EQ(lines[1].find(">W<") != std::string::npos, true) << lines[1];
    EXPECT_EQ(lines[2], "<tr><td><b>Wall heat</b></td><td>3,500</td><td>28.4</td></tr>");
    EXPECT_EQ(lines[lines.size() - 2], "<tr><th>Total Load</th><th>12,340</th><th></th></tr>");

    struct Case
    {
        double value, total;
        const char* text;
    } cases[] = {
        {12.34, 12.34, "12.340"},   {150, 150, "150.00"},          {1234.56, 1500, "1,234.6"},
        {-1234.6, 20000, "-1,235"}, {123456, 123456, "1.235e+05"}, {999, 10000, "999"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(kv::SummaryLoadText(c.value, c.total), c.text) << c.value << " of " << c.total;
}

TEST(LoadSummaryHtml, GroupingUnderACommaLocale)
{
    kv::test::CommaLocale comma;
    if (!comma.active()) GTEST_SKIP() << "no comma-decimal locale";
    EXPECT_EQ(kv::GroupedFixed(1234567.891, 2), "1,234,567.89");
    EXPECT_EQ(kv::GroupedFixed(-123, 0), "-123");
    EXPECT_EQ(kv::GroupedFixed(-1234, 0), "-1,234");
}

TEST(LoadSummaryHtml, PageWrapsTheTable)
{
    const std::vector<std::string> page = kv::LoadSummaryPage(chillerLoads(), 0);
    ASSERT_GT(page.size(), 20u);
    EXPECT_EQ(page[0], "<html>");
    EXPECT_EQ(page[2], "<title>Kelvista Splash Report</title>");
    EXPECT_EQ(page[5], R"(body {font-family: "arial"; font-size:10pt})");
    EXPECT_EQ(page[12], "<body>");
    EXPECT_EQ(page[13], "<table>");
    EXPECT_EQ(page[page.size() - 2], "</body>");
    EXPECT_EQ(page.back(), "</html>");
}
