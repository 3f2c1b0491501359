// Rendered pages, the GIF picture and the PDF document of a report.
#include "reports/ReportExport.h"

#include "ReportTestSupport.h"
#include "testsupport/TempFolder.h"

#include <QFile>
#include <QImageReader>
#include <QProcess>
#include <QStandardPaths>

#include <filesystem>

#include <gtest/gtest.h>

using kv::test::PlainContext;

namespace {

// Builds a body with a bold heading, 140 lines and a footer carrying the version text. With the
// layout below, this fills exactly three pages, which the image and PDF tests both assert. The PDF
// test looks for the footer's version text in the extracted text.
TReportBody threePages()
{
    return [](TStdReport& r) {
        r.RepText("Heat Loads", kv::fsBold);
        for (int i = 0; i < 140; ++i)
            r.RepLine(QStringLiteral("Load line %1").arg(i), "12.340", "kW");
        r.RepFooter(true, "1.0.0.0");
    };
}

// Same layout as in the other report tests: the defaults with the first two tab stops set to 7 and
// 9 cm. This keeps pixel positions comparable across files.
TReportLayout layout()
{
    TReportDefaults d;
    d.RepSetTabs({7.0, 9.0});
    return d.Layout();
}

/// Share of pixels in `rect` that are not white.
double inkIn(const QImage& page, const QRect& rect)
{
    // Counts every pixel that is not opaque white, scanning row by row over the rectangle clipped
    // to the page.
    int ink = 0;
    // Clipping means a rectangle reaching past the page edge counts only its on-page pixels, and
    // the ratio uses the clipped area.
    const QRect r = rect.intersected(page.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (page.pixel(x, y) != qRgb(255, 255, 255)) ++ink;
    // An empty intersection gives 0 instead of dividing by a zero area. This happens when a margin
    // strip gets zero width.
    return r.isEmpty() ? 0 : static_cast<double>(ink) / (r.width() * r.height());
}

TEST(ReportExport, PagePicturesHaveInkInsideTheMarginsOnly)
{
    TReportContext c = PlainContext(threePages());
    TStdReport report;
    TPageEngine engine(c, report);
    // TPageSetup{} is the default page; the geometry read below describes this run.
    const std::vector<QImage> pages = engine.RunToImages(layout(), TPageSetup{});
    ASSERT_EQ(pages.size(), 3u);
    const TPageGeometry& g = engine.Geometry();
    EXPECT_EQ(pages[0].size(), QSize(794, 1123)); // A4 at 96 dpi
    // For a 300 by 300 pixel area (90000 pixels), a share above 0.01 needs more than 900 inked
    // pixels near the top left of the body.
    EXPECT_GT(inkIn(pages[0], QRect(g.Pos[kv::rpLeft], g.Pos[kv::rpTop], 300, 300)), 0.01);
    // Nothing in the left margin or above the top margin.
    EXPECT_EQ(inkIn(pages[1], QRect(0, 0, g.Pos[kv::rpLeft] - 1, g.PageHeight)), 0);
    // The strip's height is rpTop - 1, so it covers rows 0 through rpTop - 2 and leaves out the
    // rows at the margin line itself.
    EXPECT_EQ(inkIn(pages[1], QRect(0, 0, g.PageWidth, g.Pos[kv::rpTop] - 1)), 0);
    // The page number sits below the bottom margin line.
    EXPECT_GT(inkIn(pages[2], QRect(g.Pos[kv::rpLeft], g.Pos[kv::rpBottom],
                                    g.Pos[kv::rpRight] - g.Pos[kv::rpLeft], static_cast<int>(g.LineHeight))),
              0);
}

TEST(ReportExport, GifHoldsAllPagesOneBelowTheOther)
{
    kv::test::TempFolder dir;
    TReportContext c = PlainContext(threePages());
    TStdReport report;
    TPageEngine engine(c, report);
    const std::vector<QImage> pages = engine.RunToImages(layout(), TPageSetup{});
    const QString path = QString::fromStdString(dir.file("Report.gif"));
    QString error;
    ASSERT_TRUE(kv::WriteReportGif(pages, path, &error)) << error.toStdString();
    QImageReader reader(path);
    // The reader detects the format from the written file, so this checks the bytes are really a
    // GIF, not just the file name.
    EXPECT_EQ(reader.format(), "gif");
    const QImage back = reader.read();
    ASSERT_FALSE(back.isNull());
    // Pages are stacked vertically: one page wide and three pages high, 3 × 1123 = 3369 rows.
    EXPECT_EQ(back.size(), QSize(794, 3 * 1123));
    // The second page's text comes back where it was drawn, black on white.
    const QImage second = back.copy(0, 1123, 794, 1123).convertToFormat(QImage::Format_RGB32);
    const QRect body(engine.Geometry().Pos[kv::rpLeft], 150, 300, 300);
    // The 0.02 tolerance allows for small shifts from GIF's reduction to a limited palette.
    EXPECT_NEAR(inkIn(second, body), inkIn(pages[1], body), 0.02);
    // A pixel in the first page's top-left margin must come back pure white.
    EXPECT_EQ(back.pixel(5, 5), qRgb(255, 255, 255));
}

TEST(ReportExport, UnwritablePathsLeaveNoFile)
{
    kv::test::TempFolder dir;
    // The pixel content is irrelevant here; only the path makes the write fail.
    const std::vector<QImage> pages{QImage(10, 10, QImage::Format_RGB32)};
    QString error;
    const QString missingFolder = QString::fromStdString(dir.file("no/such/folder/Report.gif"));
    // The writer does not create missing folders and reports failure instead.
    EXPECT_FALSE(kv::WriteReportGif(pages, missingFolder, &error));
    EXPECT_TRUE(error.startsWith("Unable to write to")) << error.toStdString();
    // An empty page list is refused, and the target file must not appear afterwards.
    EXPECT_FALSE(kv::WriteReportGif({}, QString::fromStdString(dir.file("empty.gif")), &error));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(dir.file("empty.gif"))));

    // Too tall for one GIF picture: refused before anything is written.
    const std::vector<QImage> tall(60, QImage(20, 1123, QImage::Format_RGB32));
    // Sixty pages of 1123 rows make 67380 rows, beyond the 65535 that GIF's 16-bit height field
    // can hold.
    EXPECT_FALSE(kv::WriteReportGif(tall, QString::fromStdString(dir.file("tall.gif")), &error));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(dir.file("tall.gif"))));

    TReportContext c = PlainContext(threePages());
    TStdReport report;
    TPageEngine engine(c, report);
    // The PDF writer fails the same way for a folder that does not exist.
    EXPECT_FALSE(
        kv::WriteReportPdf(engine, layout(), QString::fromStdString(dir.file("no/Report.pdf")), "t", &error));
    // Passes when the path value is empty or the folder has no entries, so none of the failed
    // writes left a file or a folder behind.
    EXPECT_TRUE(dir.path().empty() || std::filesystem::is_empty(dir.path()));
}

TEST(ReportExport, PdfKeepsTheTextSelectable)
{
    const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
    // The test depends on this external tool being on the search path; without it the test is
    // skipped, not failed.
    if (pdftotext.isEmpty()) GTEST_SKIP() << "pdftotext is not installed";
    kv::test::TempFolder dir;
    TReportContext c = PlainContext(threePages());
    c.Titles = {"Kelvista Report"};
    TStdReport report;
    TPageEngine engine(c, report);
    const QString path = QString::fromStdString(dir.file("Report.pdf"));
    QString error;
    ASSERT_TRUE(kv::WriteReportPdf(engine, layout(), path, "Kelvista Report", &error)) << error.toStdString();
    // Writing the PDF ran the same body as the image run, so it also gives three pages.
    EXPECT_EQ(engine.PageCount(), 3);
    QProcess p;
    // "-layout" keeps the page's physical arrangement, and "-" sends the extracted text to
    // standard output for reading below.
    p.start(pdftotext, {"-layout", path, "-"});
    // The wait is capped at 30 seconds, so a hung tool fails the test instead of blocking it.
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    for (const char* piece :
         {"Kelvista Report", "Heat Loads", "Load line 0", "Load line 139", "12.340", "Kelvista 1.0.0.0"})
        EXPECT_TRUE(text.contains(piece)) << piece;
    // With "-layout", the number "- 3 -" may come out with extra spacing, so all spaces are
    // removed before looking for "-3-".
    EXPECT_TRUE(QString(text).remove(QLatin1Char(' ')).contains("-3-")) << "the last page's number";
    // pdftotext ends each page with a form feed, so three form feeds confirm three pages.
    EXPECT_EQ(text.count(QLatin1Char('\f')), 3);
}

} // namespace
