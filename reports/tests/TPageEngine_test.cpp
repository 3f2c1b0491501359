// The page header of the first page: letterhead, logo, date and titles.
#include "ReportTestSupport.h"
#include "reports/ReportExport.h"

#include "testsupport/TempFolder.h"
#include "testsupport/WholeFile.h"

#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

using kv::test::Record;
using kv::test::RecordedReport;

namespace {

// Gives each test a temporary folder for letterhead and logo files, plus a context to fill before
// run(). run() records one report with the default layout (tabs at 7 and 9 cm).
class PageHeaderTest : public ::testing::Test
{
protected:
    QString file(const char* name) const { return QString::fromStdString(dir.file(name)); }
    QString folder() const { return QString::fromStdString(dir.path().string()); }
    // Uses the report's own GIF writer to create a solid blue picture of the given size. A failed
    // ASSERT only leaves this helper, not the calling test.
    void writeLogo(const char* name, int w, int h) const
    {
        QImage logo(w, h, QImage::Format_RGB32);
        logo.fill(Qt::blue);
        ASSERT_TRUE(kv::WriteReportGif({logo}, file(name), nullptr));
    }
    RecordedReport run()
    {
        TReportDefaults d;
        d.RepSetTabs({7.0, 9.0});
        return Record(context, d.Layout());
    }

    kv::test::TempFolder dir;
    TReportContext context;
};

// Returns the first recorded shape flagged as a picture, or null when no logo was drawn.
const TDrawnShape* picture(const RecordedReport& rec)
{
    for (const TDrawnShape& s : rec.Surface->Shapes())
        if (s.IsPicture) return &s;
    return nullptr;
}

TEST_F(PageHeaderTest, LetterheadFromTheGivenFileThenTheSharedFolder)
{
    kv::test::WriteFile(dir.file("Letterhead.txt"), "Shared Ltd\nShared street\n");
    kv::test::WriteFile(dir.file("Own.txt"), "Own Ltd\nOwn street\nOwn town\n");
    kv::RepStart(
        context, [](TStdReport& r) { r.RepText("body"); }, {"Title"}, {"Sub"}, false);
    // The given letterhead file exists, so its three lines are used and the shared folder's file
    // is ignored.
    kv::RepLetterhead(context, file("Own.txt"), file("none.gif"), false, 4, 4, "", "", folder());
    EXPECT_EQ(context.Letterhead, (QStringList{"Own Ltd", "Own street", "Own town"}));
    // When the given file is missing, Letterhead.txt from the shared folder is read instead.
    kv::RepLetterhead(context, file("missing.txt"), file("none.gif"), false, 4, 4, "", "", folder());
    EXPECT_EQ(context.Letterhead, (QStringList{"Shared Ltd", "Shared street"}));

    const RecordedReport rec = run();
    const auto& t = rec.Surface->Texts();
    ASSERT_GE(t.size(), 2u);
    // The first letterhead line is bold at 10 pt, later lines are 8 pt, and all start at the left
    // margin.
    EXPECT_EQ(t[0].Text, "Shared Ltd");
    EXPECT_TRUE(t[0].Bold);
    EXPECT_EQ(t[0].PointSize, 10);
    EXPECT_EQ(t[1].PointSize, 8);
    EXPECT_EQ(t[0].X, rec.Geometry.Pos[kv::rpLeft]);
    // The header order is letterhead, then titles, then subtitles, then body.
    EXPECT_LT(rec.indexOf("Shared street"), rec.indexOf("Title"));
    EXPECT_LT(rec.indexOf("Title"), rec.indexOf("Sub"));
    EXPECT_LT(rec.indexOf("Sub"), rec.indexOf("body"));
    // Neither the given logo nor a ReportLogo.gif exists in the folder, so no picture is drawn.
    EXPECT_EQ(picture(rec), nullptr) << "no logo anywhere";
}

TEST_F(PageHeaderTest, NoLetterheadAnywhereGivesOneBlankLine)
{
    kv::RepStart(context, {}, {}, {}, false);
    kv::RepLetterhead(context, file("a.txt"), file("b.gif"), false, 4, 4, "", "", folder());
    // With no letterhead file found, the header keeps a single space line, drawn at 10 pt, so it
    // still takes up one line.
    EXPECT_EQ(context.Letterhead, QStringList{" "});
    const RecordedReport rec = run();
    ASSERT_FALSE(rec.Surface->Texts().empty());
    EXPECT_EQ(rec.Surface->Texts().front().Text, " ");
    EXPECT_EQ(rec.Surface->Texts().front().PointSize, 10);
}

TEST_F(PageHeaderTest, LogoOnTheRightFourCentimetresWideAndTheDateBelowIt)
{
    // The given logo file does not exist, so this ReportLogo.gif in the shared folder is the one
    // used.
    writeLogo("ReportLogo.gif", 200, 100);
    kv::RepStart(context, {}, {"Title"}, {}, true);
    context.ProjectDate = QDate(2026, 1, 15);
    kv::RepLetterhead(context, file("none.txt"), file("own.gif"), false, 4, 4, "", "", folder());
    const RecordedReport rec = run();
    const TDrawnShape* logo = picture(rec);
    ASSERT_NE(logo, nullptr);
    // Four centimetres at the rounded pixels per cm; for example, 38 px/cm gives 152 px wide and,
    // at the logo's 2:1 shape, 76 px high.
    const int w = 4 * rec.Geometry.RoundPxPerCmX;
    EXPECT_EQ(logo->Rect.width(), w);
    EXPECT_EQ(logo->Rect.height(), w / 2);
    // QRect::right() is inclusive, so adding 1 places the logo's edge exactly on the right margin.
    EXPECT_EQ(logo->Rect.right() + 1, rec.Geometry.Pos[kv::rpRight]);
    EXPECT_EQ(logo->Rect.top(), rec.Geometry.Pos[kv::rpTop]);
    // The date ends at the right margin, below the logo, which is taller than the letterhead.
    const QString date = QLocale().toString(QDate(2026, 1, 15), QLocale::LongFormat);
    const auto* row = rec.row(date);
    ASSERT_NE(row, nullptr);
    // The date row starts at or below the logo's bottom edge, because the logo is taller than the
    // one blank letterhead line.
    EXPECT_GE(row->Y, logo->Rect.bottom());
    // Texts()[1] is the date, since the only letterhead line (a blank) is drawn first. The 1 px
    // tolerance absorbs rounding of the right-aligned position.
    EXPECT_NEAR(row->X[0] + rec.Surface->Texts()[1].Width, rec.Geometry.Pos[kv::rpRight], 1);
}

TEST_F(PageHeaderTest, LogoOnTheLeftMovesTheLetterheadRight)
{
    writeLogo("logo.gif", 100, 100);
    kv::RepStart(context, {}, {}, {}, false);
    // The logo goes on the left (true) with the numeric arguments 2 and 1. The letterhead then
    // starts 3 cm in, their sum.
    kv::RepLetterhead(context, file("none.txt"), file("logo.gif"), true, 2, 1, "", "", folder());
    const RecordedReport rec = run();
    const TDrawnShape* logo = picture(rec);
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->Rect.left(), rec.Geometry.Pos[kv::rpLeft]);
    EXPECT_EQ(rec.Surface->Texts().front().X, rec.Geometry.Pos[kv::rpLeft] + 3 * rec.Geometry.RoundPxPerCmX);
}

TEST_F(PageHeaderTest, LogoThatIsNoPictureIsSkipped)
{
    // A text file with a picture's name cannot be read as an image. It is skipped, and the title
    // and body still print.
    kv::test::WriteFile(dir.file("ReportLogo.gif"), "this is text, not a picture");
    kv::RepStart(
        context, [](TStdReport& r) { r.RepText("body"); }, {"Title"}, {}, false);
    kv::RepLetterhead(context, file("none.txt"), file("none.gif"), false, 4, 4, "", "", folder());
    const RecordedReport rec = run();
    EXPECT_EQ(picture(rec), nullptr);
    EXPECT_NE(rec.indexOf("Title"), -1);
    EXPECT_NE(rec.indexOf("body"), -1);
}

TEST_F(PageHeaderTest, ProjectNumberAndDescriptionOnTheFirstPageOnly)
{
    kv::RepStart(
        context,
        [](TStdReport& r) {
            for (int i = 0; i < 120; ++i)
                r.RepLine(QStringLiteral("line %1").arg(i), "", "");
        },
        {"Title", "Second title"}, {"Subtitle"}, true);
    // Clears the letterhead so only titles, project data and body lines take up the first page.
    context.Letterhead.clear();
    context.ProjectNumber = "P-7";
    context.ProjectDescription = {"first line", "second line"};
    const RecordedReport rec = run();
    ASSERT_EQ(rec.Pages, 3);
    int subtitles = 0;
    for (const auto& row : rec.Rows)
        if (row.Cells.front() == "Subtitle") ++subtitles;
    // The subtitle is repeated at the top of each of the three pages.
    EXPECT_EQ(subtitles, 3) << "the subtitle heads every page";
    EXPECT_EQ(rec.row("P-7")->Page, 0);
    EXPECT_EQ(rec.row("second line")->Page, 0);
    EXPECT_LT(rec.indexOf("Second title"), rec.indexOf("Subtitle"));
    // Searching from the first subtitle on finds no later "Second title", so titles appear only in
    // the first page's header.
    EXPECT_EQ(rec.indexOf("Second title", rec.indexOf("Subtitle")), -1) << "titles only on the first page";
}

} // namespace
