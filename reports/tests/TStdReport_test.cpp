// The builder and the page engine on the recording surface: line grid, page
// breaks, page numbers, column tables in bands and the builder's messages.
#include "ReportTestSupport.h"

#include "testsupport/TempFolder.h"
#include "testsupport/WholeFile.h"

#include <gtest/gtest.h>

using kv::test::PlainContext;
using kv::test::Record;
using kv::test::RecordedReport;

namespace {

TReportLayout defaultLayout()
{
    TReportDefaults d;
    d.RepSetTabs({7.0, 9.0});
    return d.Layout();
}

/// Lines of the grid between the first body line and the text bottom limit.
int linesToBottom(const TPageGeometry& g, int fromY)
{
    // Whole grid lines that still fit, with the remainder truncated. For example, 900 px of room
    // with 17.5 px lines gives 51 lines, not 51.4.
    return static_cast<int>((g.TextBottom - fromY) / g.LineHeight);
}

TEST(TStdReport, LineGoesToThreeColumns)
{
    TReportContext c = PlainContext([](TStdReport& r) { r.RepLine("Room Type", "Chiller", "m"); });
    const RecordedReport rec = Record(c, defaultLayout());
    const auto* row = rec.row("Room Type");
    ASSERT_NE(row, nullptr);
    // One RepLine gives three cells on one y, placed at the left margin, tab X1 and tab X2.
    ASSERT_EQ(row->Cells, (QStringList{"Room Type", "Chiller", "m"}));
    EXPECT_EQ(row->X[0], rec.Geometry.Pos[kv::rpLeft]);
    EXPECT_EQ(row->X[1], rec.Geometry.Pos[kv::rpX1]);
    EXPECT_EQ(row->X[2], rec.Geometry.Pos[kv::rpX2]);
    // 7 cm × 38 px/cm = 266 px, so tab positions come from the rounded pixels per cm, not the
    // exact value.
    EXPECT_EQ(rec.Geometry.Pos[kv::rpX1], 7 * 38); // tab columns on the rounded px per cm
}

TEST(TStdReport, ValueFormatsFromSizeAndBarometerGetsThreeDecimals)
{
    TReportContext c = PlainContext([](TStdReport& r) {
        r.RepValue("Barometer", utPressureBar, 101.325, 0);
        r.RepValue("Length", utLengthBig, 12.5, 0);
        // The last argument selects the display units here: 2 °C becomes 2 × 1.8 + 32 = 35.6 °F.
        r.RepValue("Room Temperature", utTemperature, 2, 1); // °F
        r.RepValuePair("Corridor", utTemperature, 32, 21, 0);
    });
    const RecordedReport rec = Record(c, defaultLayout());
    EXPECT_EQ(rec.row("Barometer")->joined(), "Barometer|101.325|kPa");
    EXPECT_EQ(rec.row("Length")->joined(), "Length|12.5|m");
    EXPECT_EQ(rec.row("Room Temperature")->joined(), "Room Temperature|35.6|°F");
    // A value pair is printed as "a/b" with one unit, each part with one decimal.
    EXPECT_EQ(rec.row("Corridor")->joined(), "Corridor|32.0/21.0|°C");
}

TEST(TStdReport, HeadingNearTheBottomMovesToTheNextPage)
{
    // Fill the page so that exactly `left` lines of room remain, then write a heading and a line.
    for (int left : {3, 5}) {
        SCOPED_TRACE(left);
        int fill = 0;
        {
            // A probe run measures the y of the first body line, so fill follows the real header
            // height instead of a fixed number.
            TReportContext probe = PlainContext([](TStdReport& r) { r.RepLine("first", "", ""); });
            const RecordedReport rec = Record(probe, defaultLayout());
            // Leaves exactly `left` lines of room after the filler lines. For example, 50 lines to
            // the bottom with left 3 gives 47 filler lines.
            fill = linesToBottom(rec.Geometry, rec.row("first")->Y) - left;
        }
        TReportContext c = PlainContext([fill](TStdReport& r) {
            for (int i = 0; i < fill; ++i)
                r.RepLine(QStringLiteral("line %1").arg(i), "", "");
            r.RepText("Heading");
            r.RepLine("after", "", "");
        });
        const RecordedReport rec = Record(c, defaultLayout());
        EXPECT_EQ(rec.row(QStringLiteral("line %1").arg(fill - 1))->Page, 0);
        // With 3 lines left, the heading moves to the next page; with 5 lines left, it stays. The
        // cut lies between those two cases.
        EXPECT_EQ(rec.row("Heading")->Page, left < 4 ? 1 : 0);
    }
}

TEST(TStdReport, PageNumbersOnlyWhenThereAreSeveralPages)
{
    TReportContext one = PlainContext([](TStdReport& r) { r.RepText("short"); });
    const RecordedReport single = Record(one, defaultLayout());
    EXPECT_EQ(single.Pages, 1);
    // A single page carries no page number.
    EXPECT_EQ(single.indexOf("- 1 -"), -1);

    TReportContext many = PlainContext([](TStdReport& r) {
        // 150 lines overflow onto three pages, and each page then shows "- n -" on its bottom
        // margin line.
        for (int i = 0; i < 150; ++i)
            r.RepLine(QStringLiteral("line %1").arg(i), "", "");
    });
    const RecordedReport rec = Record(many, defaultLayout());
    ASSERT_EQ(rec.Pages, 3);
    for (int p = 1; p <= 3; ++p) {
        const auto* number = rec.row(QStringLiteral("- %1 -").arg(p));
        ASSERT_NE(number, nullptr) << p;
        EXPECT_EQ(number->Page, p - 1);
        EXPECT_EQ(number->Y, rec.Geometry.Pos[kv::rpBottom]);
    }
    // Lines never pass the text bottom limit.
    for (const auto& row : rec.Rows) {
        // Page number rows are skipped because they sit at rpBottom, not on the body's line grid.
        if (row.Cells.front().startsWith("- ")) continue;
        EXPECT_LE(row.Y, rec.Geometry.TextBottom) << row.joined().toStdString();
    }
}

TEST(TStdReport, WideTableIsPrintedInBandsRepeatingColumnZero)
{
    TReportContext c = PlainContext([](TStdReport& r) {
        // Column zero plus 12 sample columns; the sample texts set the column widths, which here
        // are too wide for one band.
        QStringList samples{"Label"};
        QStringList head{"Label"};
        for (int i = 1; i <= 12; ++i) {
            samples << "Column sample";
            head << QStringLiteral("H%1").arg(i);
        }
        r.RepSetCols(samples, 3, kv::fsUnderline);
        r.RepBeginCols();
        // The underline style applies to the next added row, the header.
        r.RepRowStyles({kv::fsUnderline});
        r.RepAddRow(head);
        QStringList row{"apples"};
        for (int i = 1; i <= 12; ++i)
            row << QString::number(i);
        r.RepAddRow(row);
        r.RepEndCols();
    });
    const RecordedReport rec = Record(c, defaultLayout());
    int bands = 0;
    int printed = 0;
    // Column 1's x is taken from the first header row and used as the reference for every band.
    const int column1 = rec.row("Label")->X[1];
    for (const auto& row : rec.Rows) {
        if (row.Cells.front() == "Label") ++bands;
        if (row.Cells.front() != "apples") continue;
        // Counts data cells without the repeated label. A total of 12 means each column is printed
        // in exactly one band.
        printed += static_cast<int>(row.Cells.size()) - 1;
        EXPECT_EQ(row.X[1], column1) << "every band starts where column 1 stands";
        for (int x : row.X)
            EXPECT_LT(x, rec.Geometry.Pos[kv::rpRight]);
    }
    EXPECT_GE(bands, 2);
    EXPECT_EQ(printed, 12);
}

TEST(TStdReport, MessagesOfMisuse)
{
    QStringList messages;
    TReportContext c = PlainContext([](TStdReport& r) {
        // Two texts with one size entry do not match, so the line is refused with a message and
        // nothing is printed.
        r.RepSplitLine({"a", "b"}, {0}, {0, 0});
        r.RepBeginCols();
        r.RepAddRow({"kept"});
        // The calls after the first table's begin produce two identical table messages, while the
        // row added before them is still printed.
        r.RepBeginCols();
        r.RepEndCols();
        r.RepEndCols();
    });
    c.ShowMessage = [&messages](const QString& m) { messages << m; };
    const RecordedReport rec = Record(c, defaultLayout());
    EXPECT_EQ(messages, (QStringList{"RepSplitLine parameters not correct", "Error doing cols report",
                                     "Error doing cols report"}));
    EXPECT_EQ(rec.indexOf("a"), -1);
    EXPECT_NE(rec.indexOf("kept"), -1) << "the first table is kept and printed";
}

TEST(TStdReport, SplitLinePiecesShareTheBottom)
{
    TReportContext c = PlainContext([](TStdReport& r) {
        // A size of -1 makes the second piece one point smaller than the 10 pt text. It starts
        // where the first piece ends and sits lower, so both pieces end on the same bottom.
        r.RepSplitLine({"Product  ", "(small)"}, {0, -1}, {kv::fsBold, 0});
    });
    const RecordedReport rec = Record(c, defaultLayout());
    std::vector<TDrawnText> t;
    for (const TDrawnText& d : rec.Surface->Texts())
        if (d.Text == "Product  " || d.Text == "(small)") t.push_back(d);
    ASSERT_EQ(t.size(), 2u);
    EXPECT_TRUE(t[0].Bold);
    EXPECT_EQ(t[1].PointSize, 9);
    EXPECT_GT(t[1].Y, t[0].Y);
    EXPECT_EQ(t[1].X, t[0].X + t[0].Width);
}

TEST(TStdReport, LongestTextCutsAndPicksTheWidest)
{
    QString longest;
    QStringList list{"ii", "WW", "WWW_this_is_cut", "MM"};
    // The list is passed by reference: each entry is cut to 3 characters in place, then the widest
    // one is returned.
    TReportContext c = PlainContext([&](TStdReport& r) { longest = r.LongestText(list, 3); });
    Record(c, defaultLayout());
    // After cutting, the entries are "ii", "WW", "WWW" and "MM"; "WWW" is the widest.
    EXPECT_EQ(longest, "WWW");
    EXPECT_EQ(list[2], "WWW");
}

TEST(TPageEngine, ThousandsOfLinesMakeManyPagesAndEnd)
{
    TReportContext c = PlainContext([](TStdReport& r) {
        for (int i = 0; i < 20000; ++i)
            r.RepText(QStringLiteral("row %1").arg(i));
    });
    const RecordedReport rec = Record(c, defaultLayout());
    // 20000 one-line texts must produce hundreds of pages and still finish with the last line
    // printed.
    EXPECT_GT(rec.Pages, 300);
    EXPECT_NE(rec.indexOf("row 19999"), -1);
}

TEST(TPageEngine, PageTooSmallForItsHeaderStillEnds)
{
    TReportContext c = PlainContext([](TStdReport& r) {
        for (int i = 0; i < 50; ++i)
            r.RepText(QStringLiteral("row %1").arg(i));
    });
    c.Titles = {"A title"};
    TPageSetup tiny;
    tiny.PageWidth = 300;
    tiny.PageHeight = 220; // the margins alone take more than the page
    // Even when the margins leave no room for text, the run ends and every line is placed
    // somewhere.
    const RecordedReport rec = Record(c, defaultLayout(), tiny);
    EXPECT_GE(rec.Pages, 1);
    EXPECT_NE(rec.indexOf("row 49"), -1);
}

TEST(TPageEngine, SetupThatCannotBeUsedIsRefused)
{
    QStringList messages;
    TReportContext c = PlainContext([](TStdReport& r) { r.RepText("x"); });
    c.ShowMessage = [&messages](const QString& m) { messages << m; };
    TPageSetup bad;
    // Zero pixels per cm makes the setup unusable: no images are made and one setup message is
    // shown.
    bad.PxPerCmX = 0;
    TStdReport report;
    TPageEngine engine(c, report);
    EXPECT_TRUE(engine.RunToImages(defaultLayout(), bad).empty());
    EXPECT_EQ(messages, QStringList{"Setup error..."});
}

TEST(TPageEngine, ErrorInTheBodyKeepsThePagesMade)
{
    QStringList messages;
    TReportContext c = PlainContext([](TStdReport& r) {
        r.RepText("before");
        // An exception from the body ends the run with a message, but the page already started
        // with "before" is still returned.
        throw std::runtime_error("broken");
    });
    c.ShowMessage = [&messages](const QString& m) { messages << m; };
    TStdReport report;
    TPageEngine engine(c, report);
    EXPECT_EQ(engine.RunToImages(defaultLayout(), TPageSetup{}).size(), 1u);
    EXPECT_EQ(messages, QStringList{"Report write error..."});
}

} // namespace
