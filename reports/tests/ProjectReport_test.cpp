// The summary and detailed reports of the example projects, read back from
// the recording surface row by row.
#include "reports/ProjectReport.h"

#include "ReportTestSupport.h"
#include "core/CoreContext.h"
#include "core/TKelvista.h"
#include "files/KvdProject.h"
#include "testsupport/CommaLocale.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>

using kv::test::RecordedReport;

namespace {

class ProjectReportTest : public ::testing::Test
{
protected:
    // ASSERT inside this void helper returns only from the helper; the test body still continues
    // after it.
    void load(const char* example)
    {
        content = kv::ReadKvdFile(std::string(KV_SOURCE_DIR) + "/examples/" + example, context, "test");
        ASSERT_TRUE(content.Project->Solve());
    }
    // The letterhead and logo folders point at an empty temporary folder. ShowMessage is set after
    // the context is prepared, so the builder's messages land in `messages` and the tests can
    // check that there are none.
    RecordedReport record(bool summary, const TReportUnits& u)
    {
        units = u;
        TReportContext c;
        kv::PrepareProjectReport(c, kv::ProjectReportBody(*content.Project, units, summary, "1.2.3.4"),
                                 "Kelvista Report", content.Properties,
                                 QString::fromStdString(dir.path().string()),
                                 QString::fromStdString(dir.path().string()));
        c.ShowMessage = [this](const QString& m) { messages << m; };
        TReportDefaults d;
        d.RepSetTabs({7.0, 9.0});
        return kv::test::Record(c, d.Layout());
    }
    RecordedReport record(bool summary) { return record(summary, kv::MetricReportUnits()); }

    kv::test::TempFolder dir;
    CoreContext context{KV_SOURCE_DATA_DIR};
    kv::TKvdContent content;
    TReportUnits units{};
    QStringList messages;
};

// `joined` is a row's texts joined with "|", as the expected strings show.
struct RowCase
{
    const char* label;
    const char* joined;
};

/// Each row, looked up by its label from row `from` on, reads as expected.
void expectRows(const RecordedReport& rec, std::initializer_list<RowCase> cases, int from = 0)
{
    for (const RowCase& c : cases) {
        SCOPED_TRACE(c.label);
        const int i = rec.indexOf(QString::fromUtf8(c.label), from);
        ASSERT_GE(i, 0);
        EXPECT_EQ(rec.Rows[static_cast<std::size_t>(i)].joined().toStdString(), c.joined);
    }
}

TEST_F(ProjectReportTest, DetailedReportOfTheChiller)
{
    load("chiller-fruit.kvd");
    const RecordedReport rec = record(false);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(", ").toStdString();
    EXPECT_EQ(rec.Pages, 2);
    expectRows(rec, {
                        {"Kelvista Report", "Kelvista Report"},
                        {"Fruit chiller", "Fruit chiller"},
                        {"EX-001", "EX-001"},
                        {"Apples stored at 2 C.", "Apples stored at 2 C."},
                        {"Room Type", "Room Type|Fruit chiller"},
                        {"Barometer", "Barometer|101.325|kPa"},
                        {"Room Temperature", "Room Temperature|2.00|°C"},
                        {"height", "height|4.00|m"},
                        {"width", "width|6.00|m"},
                        {"Corridor", "Corridor|15.0/10.5|°C"},
                        {"Composition", "Composition|Uo,W/m²°C|Thickness,mm"},
                        {"Polyurethane Panel (100mm)", "Polyurethane Panel (100mm)|0.242|100"},
                        {"Description", "Description|Composition|Adjacent Zone|Sunlit|Area, m²|ACH"},
                        {"West wall", "West wall|Polyurethane Panel (100mm)|Ambient|E/W, med. surf.|24.0|-"},
                        {"Corridor door", "Corridor door|Cold Room Door (PUR 80mm)|Corridor|-|3.60|0.039"},
                        {"Pulldown Time", "Pulldown Time|24|hrs"},
                        {"People", "People|2 people for 3 hrs/day"},
                        {"Lighting", "Lighting|480 W for 6 hrs/day (10.0 W/m²)"},
                        {"  Forklift charger", "  Forklift charger|1200|6"},
                        {"Wall Transmission", "Wall Transmission|1.215|kW (26.4 %)"},
                        {"Freezing", "Freezing|0.000|kW (0.0 %)"},
                        {"Defrost time", "Defrost time|6.0|min"},
                        {"Defrost cycles", "Defrost cycles|8"},
                        {"Total", "Total|4.609|kW (100 %)"},
                        {"Fan power", "Fan power|0.985|kW (provides 50.0  air changes at 2.67 m³/s)"},
                        {"Safety Factor", "Safety Factor|10|%"},
                        {"Running Time", "Running Time|18.0|hrs/day"},
                        {"Plant Duty", "Plant Duty|6.760|kW"},
                    });
    // Wall types: one row per composite, whatever the number of walls made of it.
    const int types = rec.indexOf("Composition");
    // Five rows lie between "Composition" and "Room Structure" in the chiller example.
    EXPECT_EQ(rec.indexOf("Room Structure") - types, 5);
    // The detailed report has no ventilation line when there is no ventilation load.
    EXPECT_EQ(rec.indexOf("Ventilation"), -1);
    // The second page starts with the subtitle and ends with its number.
    EXPECT_EQ(rec.Rows.back().joined(), "- 2 -");
    // The closing line is AppTitle, a blank and the version passed to the report body, as written
    // by RepFooter.
    const auto* closing = rec.row("Kelvista 1.2.3.4");
    ASSERT_NE(closing, nullptr);
    EXPECT_EQ(closing->Page, 1);
    // The sections appear in this order: Room Design, Product, Internal, Heat Loads.
    EXPECT_LT(rec.indexOf("Room Design"), rec.indexOf("Product"));
    EXPECT_LT(rec.indexOf("Product"), rec.indexOf("Internal"));
    EXPECT_LT(rec.indexOf("Internal"), rec.indexOf("Heat Loads"));
}

TEST_F(ProjectReportTest, SummaryReportOfTheFreezer)
{
    load("freezer-meat.kvd");
    const RecordedReport rec = record(true);
    EXPECT_EQ(rec.Pages, 1);
    expectRows(rec, {
                        {"Room Temperature", "Room Temperature|-20.0|°C"},
                        {"length", "length|12.0|m"},
                        {"Description", "Description|Loading|Temp|Storage"},
                        {"Carcass, choice", "Carcass, choice|4000|2.00|60000"},
                    });
    // The search begins at "Heat Loads" because "Product" and "Internal" also stand earlier in the
    // report.
    expectRows(rec,
               {
                   {"Fabric", "Fabric|4.112|kW (17.8 %)"},
                   {"Outside Air", "Outside Air|0.815|kW (3.5 %)"},
                   {"Product", "Product|12.796|kW (55.5 %)"},
                   {"Internal", "Internal|0.167|kW (0.7 %)"},
                   {"Defrost time", "Defrost time|25.0|min"},
                   {"Total Load", "Total Load|23.073|kW (100 %)"},
                   {"Plant", "Plant|30.456|kW (23.073 kW 10% @ 20.0 hrs/day)"},
               },
               rec.indexOf("Heat Loads"));
    const auto* unitRow = rec.row("kg/day");
    ASSERT_NE(unitRow, nullptr);
    EXPECT_EQ(unitRow->joined(), "kg/day|°C|kg");
    // The first text of the units row shares its x with the second text of the "Description" row.
    EXPECT_EQ(unitRow->X[0], rec.row("Description")->X[1]) << "the units stand under their headings";
    for (const char* absent : {"Wall Types", "Room Structure", "Internal gains", "Plant Duty", "People"})
        EXPECT_EQ(rec.indexOf(absent), -1) << absent;
    EXPECT_EQ(rec.indexOf("- 1 -"), -1) << "a one-page report carries no number";
    // When several texts read "30.456", the last one drawn decides the result.
    bool bold = false;
    for (const TDrawnText& t : rec.Surface->Texts())
        if (t.Text == "30.456") bold = t.Bold;
    EXPECT_TRUE(bold) << "the plant line is bold";
}

TEST_F(ProjectReportTest, LoadsInTheUnitsOfTheReport)
{
    load("chiller-fruit.kvd");
    TReportUnits u = kv::MetricReportUnits();
    u[utDutyPrim] = 2; // Btu/hr: 4.609 kW is 15,727 Btu/hr, whole numbers grouped
    RecordedReport rec = record(true, u);
    EXPECT_EQ(rec.row("Total Load")->joined(), "Total Load|15,727|Btu/hr (100 %)");
    EXPECT_EQ(rec.row("Fabric")->joined(), "Fabric|4,144|Btu/hr (26.4 %)");
    u[utDutyPrim] = 1; // W: 4,609 W takes one decimal
    rec = record(true, u);
    EXPECT_EQ(rec.row("Total Load")->joined(), "Total Load|4,609.0|W (100 %)");
    // Imperial units convert temperature, pressure and length; e.g. 2 °C is shown as 35.6 °F.
    rec = record(true, kv::ImperialReportUnits());
    EXPECT_EQ(rec.row("Room Temperature")->joined(), "Room Temperature|35.6|°F");
    EXPECT_EQ(rec.row("Barometer")->joined(), "Barometer|29.9213|InchHg");
    EXPECT_EQ(rec.row("length")->joined(), "length|26.2|ft");
}

TEST_F(ProjectReportTest, ProjectWithoutProductsPeopleOrVentilation)
{
    load("chiller-fruit.kvd");
    TKelvista& k = *content.Project;
    k.Products.clear();
    k.PeopleCount = 0;
    // Ventilation flow is set while people are 0, and the test expects no "Fresh air" line.
    k.VentFlow = 8;
    ASSERT_TRUE(k.Solve());
    const RecordedReport rec = record(false);
    expectRows(rec, {
                        {"No produce in room", "No produce in room"},
                        {"People", "People|0 people for 3 hrs/day"},
                    });
    EXPECT_EQ(rec.indexOf("Fresh air"), -1);
    EXPECT_EQ(rec.indexOf("Pulldown Time"), -1);
}

TEST_F(ProjectReportTest, FreshAirAndTheProductVolumeWarning)
{
    load("chiller-fruit.kvd");
    TKelvista& k = *content.Project;
    k.PeopleCount = 1;
    k.VentFlow = 10;
    k.Products.front().StoredMass = 200000; // far more than the room holds
    ASSERT_TRUE(k.Solve());
    const RecordedReport rec = record(false);
    const auto* people = rec.row("People");
    ASSERT_NE(people, nullptr);
    EXPECT_EQ(people->joined(), "People|1 person for 3 hrs/day");
    const auto* air = rec.row("Fresh air");
    ASSERT_NE(air, nullptr);
    EXPECT_TRUE(air->joined().endsWith(" at 10.0 l/s/person")) << air->joined().toStdString();
    // The heading and the smaller warning beside it share the line's bottom.
    const auto& texts = rec.Surface->Texts();
    // The heading text carries two trailing blanks. The warning is the next drawn text because
    // RepSplitLine draws its pieces in order.
    const auto heading =
        std::find_if(texts.begin(), texts.end(), [](auto& t) { return t.Text == "Product  "; });
    ASSERT_NE(heading, texts.end());
    const TDrawnText& warning = *(heading + 1);
    EXPECT_TRUE(warning.Text.startsWith("(Warning: Product volume is ")) << warning.Text.toStdString();
    EXPECT_TRUE(warning.Text.endsWith(" times the room volume)"));
    // RepSplitLine places each piece at the previous piece's x plus its width. The warning is
    // drawn one point smaller than the heading.
    EXPECT_EQ(warning.X, heading->X + heading->Width);
    EXPECT_TRUE(heading->Bold);
    EXPECT_EQ(warning.PointSize, heading->PointSize - 1);
}

TEST_F(ProjectReportTest, ManyStructuresMakeManyPages)
{
    load("chiller-fruit.kvd");
    TKelvista& k = *content.Project;
    // A thousand extra walls force the structure table across many pages.
    for (int i = 0; i < 1000; ++i) {
        auto w = std::make_unique<TWall>(*k.Box);
        w->Caption = "Partition " + std::to_string(i);
        w->SetComposite("Polyurethane Panel (100mm)");
        w->SetAreaFormula("1");
        w->OutsideAir = "Corridor";
        k.Box->AddStructure(std::move(w));
    }
    ASSERT_TRUE(k.Solve());
    const RecordedReport rec = record(false);
    EXPECT_GT(rec.Pages, 15);
    EXPECT_NE(rec.indexOf("Partition 999"), -1);
    EXPECT_NE(rec.indexOf("Plant Duty"), -1);
    // The last page ends with its number in the form "- N -".
    EXPECT_NE(rec.indexOf(QStringLiteral("- %1 -").arg(rec.Pages)), -1);
}

struct FormatCase
{
    double total;
    const char* format;
    double value;
    const char* text;
};

// From the cases: totals 12.34 and 98.9 give three decimals, 150 gives two, 999.5 gives one, 9999
// and 12340 give none, and 999999999 switches to "%0.4g". "%n" groups thousands with commas.
TEST(ReportFormat, LoadFormatFromTheTotal)
{
    const FormatCase cases[] = {
        {12.34, "%0.3n", 12.34, "12.340"},
        {98.9, "%0.3n", 1.2345, "1.234"},
        {150, "%0.2n", 150, "150.00"},
        {999.5, "%0.1n", 1234.56, "1,234.6"},
        {12340, "%0.0n", 12340, "12,340"},
        {9999, "%0.0n", -1234567, "-1,234,567"},
        {999999999, "%0.4g", 1234567890, "1.235e+09"},
        {0, "%0.3n", 0, "0.000"},
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.total);
        EXPECT_EQ(kv::LoadFormat(c.total), c.format);
        EXPECT_EQ(kv::FormatReportNumber(c.format, c.value), c.text);
    }
    // Printf-style formats also take the double: %d prints 10 and %% prints a percent sign.
    EXPECT_EQ(kv::FormatReportNumber(" %d%% @ %0.1f hrs", 10), " 10% @ 10.0 hrs");
}

TEST(ReportFormat, NumbersKeepTheirPointInACommaLocale)
{
    // Under a locale that writes decimals with a comma, the output still uses a point for decimals
    // and commas for grouping.
    kv::test::CommaLocale comma;
    EXPECT_EQ(kv::FormatReportNumber("%0.1n", 1234.56), "1,234.6");
    EXPECT_EQ(kv::FormatReportNumber("%0.3n", 2.5), "2.500");
}

} // namespace
