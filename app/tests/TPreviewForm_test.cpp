// The report preview on a stand-in report of three pages: paging, zoom, guides dragged
// within their bounds and stored in centimetres, the GIF name, mail, print jobs and PDF.
#include "app/TPageView.h"
#include "app/TPreviewForm.h"
#include "testsupport/TempFolder.h"
#include "testsupport/WholeFile.h"

#include <QAction>
#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct PreviewFixture : ::testing::Test
{
    kv::test::TempFolder dir;
    QPrinter printer{QPrinter::HighResolution};
    int pages = 3;
    int runs = 0;
    QStringList jobs;
    QStringList messages;
    TPreviewLayout stored;
    std::unique_ptr<TPreviewForm> form;

    TReportJob job()
    {
        TReportJob j;
        j.Title = "Cold Store 4";
        j.RunPreview = [this](const TPreviewSetup& s) {
            ++runs;
            std::vector<QImage> out;
            for (int i = 0; i < pages; ++i) {
                QImage page(s.PageWidth, s.PageHeight, QImage::Format_RGB32);
                page.fill(Qt::white);
                out.push_back(page);
            }
            return out;
        };
        j.RunOnDevice = [this](QPagedPaintDevice& device, const TPreviewSetup&) {
            QPainter p(&device);
            for (int i = 0; i < pages; ++i) {
                if (i > 0) device.newPage();
                p.drawText(100, 100, QString("Page %1").arg(i + 1));
            }
            if (auto* pr = dynamic_cast<QPrinter*>(&device)) jobs << pr->docName();
        };
        j.WriteGif = [](const std::vector<QImage>& images, const QString& path, QString*) {
            // A stand-in writer: the real one is the report library's.
            return !images.empty() && images.front().save(path, "PNG");
        };
        j.LoadLayout = [] {
            TPreviewLayout l;
            l.Cm = {2.5, 2.5, 2.5, 2.5, 7, 9, 12, 13, 14, 15, 16, 17};
            return l;
        };
        j.StoreLayout = [this](const TPreviewLayout& l) { stored = l; };
        j.DefaultCm = {2.5, 2.5, 2.5, 2.5, 7, 9, 12, 13, 14, 15, 16, 17};
        return j;
    }

    void SetUp() override
    {
        form = std::make_unique<TPreviewForm>(job(), &printer);
        form->SetMessageFunc([this](const QString& m) { messages << m; });
        form->SetProgramFolder(QString::fromStdString(dir.path().string()));
        form->show();
    }
    void click(const char* name) { form->Button(name)->trigger(); }
};

} // namespace

TEST_F(PreviewFixture, ButtonsCarryTheirHints)
{
    const std::pair<const char*, const char*> hints[] = {
        {"PrintBtn", "Print"},
        {"PrintSetupBtn", "Printer Setup"},
        {"GIFBtn", "Write report to a GIF file."},
        {"PDFBtn", "Write report to a PDF file."},
        {"EMailBtn", "Send report as email attachment"},
        {"PrevPageBtn", "Previous page"},
        {"NextPageBtn", "Next page"},
        {"ZoomFullPageBtn", "View Full Page"},
        {"Zoom100Btn", "100%"},
        {"FontBtn", "Change font"},
        {"MarginsBtn", "Margins on/off"},
        {"DefaultMarginsBtn", "Reset margins"},
        {"CloseBtn", "Close"},
    };
    for (const auto& [name, hint] : hints) {
        ASSERT_NE(form->Button(name), nullptr) << name;
        EXPECT_EQ(form->Button(name)->toolTip(), hint) << name;
    }
    EXPECT_EQ(form->windowTitle(), "Report Preview");
    if (QPrinterInfo::availablePrinters().isEmpty()) {
        EXPECT_EQ(form->StatusText(2), "Printer not found");
        // A4 at the screen's resolution.
        EXPECT_NEAR(form->Setup().PageWidth / form->Setup().PxPerCmH, 21.0, 0.05);
    }
}

TEST_F(PreviewFixture, PagingStopsAtBothEndsAndZoomSwitchesItsButtons)
{
    ASSERT_EQ(form->PageCount(), 3);
    EXPECT_EQ(form->CurrentPage(), 0);
    click("PrevPageBtn");
    EXPECT_EQ(form->CurrentPage(), 0);
    click("NextPageBtn");
    click("NextPageBtn");
    EXPECT_EQ(form->CurrentPage(), 2);
    click("NextPageBtn");
    EXPECT_EQ(form->CurrentPage(), 2);

    EXPECT_FALSE(form->Button("Zoom100Btn")->isEnabled());
    EXPECT_EQ(form->PageView()->size(), form->Pages()[0].size());
    click("ZoomFullPageBtn");
    EXPECT_EQ(form->ZoomMode(), 1);
    EXPECT_TRUE(form->Button("Zoom100Btn")->isEnabled());
    EXPECT_FALSE(form->Button("ZoomFullPageBtn")->isEnabled());
    EXPECT_LT(form->PageView()->height(), form->Pages()[0].height());
    EXPECT_NEAR(form->ScaleX(), form->ScaleY(), 0.01);
}

TEST_F(PreviewFixture, GuidesDragWithinBoundsAndDropInCentimetres)
{
    TPageView* view = form->PageView();
    click("MarginsBtn");
    ASSERT_TRUE(view->GuidesShown());
    const kv::TGuideSet g = view->Guides();
    const int y = g.Height / 3;

    // The right margin dragged far left stops 5 pixels right of mX2.
    QTest::mousePress(view, Qt::LeftButton, {}, QPoint(g.Pos[kv::gRight], y));
    QTest::mouseMove(view, QPoint(10, y));
    EXPECT_EQ(view->Guides().Pos[kv::gRight], g.Pos[kv::gX2] + 5);
    // Dropping re-runs the report (from page 1) and stores the distance from the right edge.
    const int runsBefore = runs;
    QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(10, y));
    EXPECT_EQ(runs, runsBefore + 1);
    const int ppcm = int(std::lround(form->Setup().PxPerCmH));
    EXPECT_NEAR(form->Layout().Cm[kv::gRight],
                (form->Setup().PageWidth - (g.Pos[kv::gX2] + 5)) / double(ppcm), 1e-9);
    EXPECT_EQ(form->StatusText(1), QString::number(form->Layout().Cm[kv::gRight], 'f', 1));

    // The bottom margin dropped 2 cm above the bottom edge stores 2 cm, not its y.
    const kv::TGuideSet h = view->Guides();
    const int ppcmV = int(std::lround(form->Setup().PxPerCmV));
    const int target = form->Setup().PageHeight - 2 * ppcmV;
    QTest::mousePress(view, Qt::LeftButton, {}, QPoint(300, h.Pos[kv::gBottom]));
    QTest::mouseMove(view, QPoint(300, target));
    QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(300, target));
    EXPECT_NEAR(form->Layout().Cm[kv::gBottom], 2.0, 1e-9);

    // The top margin stops at half the page height.
    const kv::TGuideSet t = view->Guides();
    QTest::mousePress(view, Qt::LeftButton, {}, QPoint(300, t.Pos[kv::gTop]));
    QTest::mouseMove(view, QPoint(300, t.Height - 10));
    EXPECT_EQ(view->Guides().Pos[kv::gTop], t.Height / 2 - 5);
    QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(300, t.Height - 10));

    click("DefaultMarginsBtn");
    EXPECT_DOUBLE_EQ(form->Layout().Cm[kv::gRight], 2.5);
    EXPECT_DOUBLE_EQ(form->Layout().Cm[kv::gBottom], 2.5);
}

TEST_F(PreviewFixture, GifRefusesTheLogoNameInAnyCaseAndProposesReportGif)
{
    QStringList proposed;
    QStringList answers{QString::fromStdString(dir.file("reportLOGO.GIF")),
                        QString::fromStdString(dir.file("out.gif"))};
    form->SetFileChooser([&](const QString&, const QString& name) {
        proposed << name;
        return answers.isEmpty() ? QString() : answers.takeFirst();
    });
    click("GIFBtn");
    EXPECT_EQ(proposed, QStringList({"Report.gif", ""}));
    EXPECT_EQ(messages, QStringList{"Sorry, reportLOGO.GIF is a reserved filename"});
    EXPECT_TRUE(QFile::exists(QString::fromStdString(dir.file("out.gif"))));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(dir.file("reportLOGO.GIF"))));
    // The next time the dialog proposes the name chosen last.
    click("GIFBtn");
    EXPECT_EQ(proposed.last(), "out.gif");
}

TEST_F(PreviewFixture, MailingThreePagesAttachesPage0To2)
{
    const std::string out = dir.file("args.txt");
    const std::string launcher = dir.file("fake-mail");
    kv::test::WriteFile(launcher, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" + out +
                                      ".part\"\nmv \"" + out + ".part\" \"" + out + "\"\n");
    QFile::setPermissions(QString::fromStdString(launcher),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    form->SetMailLauncher(QString::fromStdString(launcher));
    click("EMailBtn");
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(QString::fromStdString(out)), 5000);
    std::string expected = "--utf8\n--subject\nReport...\n--body\nPlease find our report attached.\n";
    for (int i = 0; i < 3; ++i) {
        const std::string page = dir.file("page" + std::to_string(i) + ".gif");
        expected += "--attach\n" + page + "\n";
        EXPECT_TRUE(QFile::exists(QString::fromStdString(page))) << page;
    }
    EXPECT_EQ(kv::test::ReadFile(out), expected);
}

TEST_F(PreviewFixture, TwoCopiesAreTwoPrintJobsWithTheTitle)
{
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(dir.file("printed.pdf")));
    printer.setCopyCount(2);
    click("PrintBtn");
    EXPECT_EQ(jobs, QStringList({"Cold Store 4", "Cold Store 4"}));
    EXPECT_EQ(printer.copyCount(), 2);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(kv::test::ReadFile(dir.file("printed.pdf")).substr(0, 5), "%PDF-");
}

TEST_F(PreviewFixture, PdfIsWrittenOrNothingIsLeft)
{
    ASSERT_TRUE(form->WritePdf(QString::fromStdString(dir.file("report.pdf"))));
    const std::string pdf = kv::test::ReadFile(dir.file("report.pdf"));
    EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
    EXPECT_FALSE(form->WritePdf("/nonexistent/folder/report.pdf"));
    EXPECT_EQ(messages.size(), 1);
}
