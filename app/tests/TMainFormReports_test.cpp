// The main window's report commands: reports only of solved results, the report units
// following the unit set, the load summary window, and mailing the saved project.
#include "app/LoadSummaryHtml.h"
#include "app/LoadsNote.h"
#include "app/TLoadSumForm.h"
#include "app/TMainForm.h"
#include "app/TPreviewForm.h"
#include "app/TRepUnitsForm.h"
#include "core/TKelvista.h"
#include "testsupport/TempFolder.h"
#include "testsupport/WholeFile.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

struct ReportsFixture : ::testing::Test
{
    TMainForm form;
    QStringList messages;
    QList<bool> reports;

    void SetUp() override
    {
        form.SetMessageFunc([this](const QString& m) { messages << m; });
        form.SetReportFunc([this](bool summary) { reports << summary; });
    }
    QTabWidget* pages() const { return form.findChild<QTabWidget*>("PageControl"); }
};

/// Closes the message boxes a failed solve shows, while it lives.
struct ModalCloser
{
    QTimer timer;
    ModalCloser()
    {
        QObject::connect(&timer, &QTimer::timeout, [] {
            if (QWidget* w = QApplication::activeModalWidget()) w->close();
        });
        timer.start(20);
    }
};

} // namespace

TEST_F(ReportsFixture, ReportsSolveFirstAndRefuseUnsolvableProjects)
{
    form.Action("ActionSummaryReport")->trigger();
    EXPECT_TRUE(form.ResultsShown());
    form.Action("ActionDetailedReport")->trigger();
    EXPECT_EQ(reports, QList<bool>({true, false}));
    EXPECT_TRUE(messages.isEmpty());

    // A pull-down time whose seconds overflow cannot be solved.
    form.SetSolveHooks([this] { form.Project().PullDownTime = 1000000000; }, {});
    form.MarkModified();
    ModalCloser closer;
    form.Action("ActionDetailedReport")->trigger();
    EXPECT_EQ(messages, QStringList{"Solve first before report..."});
    EXPECT_EQ(reports.size(), 2);
}

TEST_F(ReportsFixture, ReportCommandsAreEnabled)
{
    for (const char* name : {"ActionSummaryReport", "ActionDetailedReport", "ActionReportUnits",
                             "ActionPrinterSetup", "ActionLoadsBreakdown", "ActionSend"})
        EXPECT_TRUE(form.Action(name)->isEnabled()) << name;
}

TEST_F(ReportsFixture, ImperialAndMetricSwitchTheReportUnits)
{
    form.Action("ActionImperial")->trigger();
    EXPECT_EQ(form.RepUnitsForm()->UnitOf(utTemperature), kv::ImperialUnit(utTemperature, 0));
    EXPECT_EQ(form.RepUnitsForm()->UnitOf(utDutyPrim), kv::ImperialUnit(utDutyPrim, 0));
    form.Action("ActionMetric")->trigger();
    EXPECT_EQ(form.RepUnitsForm()->UnitOf(utTemperature), kv::MetricUnit(utTemperature, 0));
}

TEST_F(ReportsFixture, SendNeedsASavedFileAndAttachesIt)
{
    form.Action("ActionSend")->trigger();
    EXPECT_EQ(messages, QStringList{"Save file before sending..."});

    kv::test::TempFolder dir;
    const QString file = QString::fromStdString(dir.file("room.kvd"));
    ASSERT_TRUE(form.WriteFile(file));
    const std::string out = dir.file("args.txt");
    const std::string launcher = dir.file("fake-mail");
    kv::test::WriteFile(launcher, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" + out +
                                      ".part\"\nmv \"" + out + ".part\" \"" + out + "\"\n");
    QFile::setPermissions(QString::fromStdString(launcher),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    form.SetMailLauncher(QString::fromStdString(launcher));
    form.Action("ActionSend")->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(QString::fromStdString(out)), 5000);
    EXPECT_EQ(kv::test::ReadFile(out),
              "--utf8\n--subject\nKelvista Results\n--body\nPlease find Kelvista datafile "
              "attached...\n--attach\n" +
                  file.toStdString() + "\n");
    EXPECT_EQ(messages.size(), 1);

    // Edited since: not as saved, not sent.
    form.MarkModified();
    form.Action("ActionSend")->trigger();
    EXPECT_EQ(messages.size(), 2);
}

TEST_F(ReportsFixture, LoadsBreakdownDockedAsAPageAndRefreshedBySolve)
{
    form.SetLoadSummaryDocked(true);
    form.Action("ActionLoadsBreakdown")->setChecked(true);
    form.ActionLoadsBreakdownExecute(true);
    const int index = pages()->indexOf(form.LoadSumForm());
    ASSERT_GE(index, 0);
    EXPECT_EQ(pages()->tabText(index), "Load");

    form.Action("ActionSolve")->trigger();
    std::vector<std::string> table;
    kv::LoadSummaryHtml(kv::LoadFiguresOf(form.Project()), 0, table);
    const QString html = form.LoadSumForm()->Lines().join('\n');
    EXPECT_TRUE(html.contains(QString::fromStdString(table[table.size() - 2]))) << html.toStdString();

    form.Action("ActionLoadsBreakdown")->trigger(); // unticks
    EXPECT_LT(pages()->indexOf(form.LoadSumForm()), 0);
}

TEST_F(ReportsFixture, FloatingLoadSummaryUnticksTheMenuWhenClosed)
{
    form.SetLoadSummaryDocked(false);
    form.Action("ActionLoadsBreakdown")->trigger(); // ticks
    EXPECT_TRUE(form.LoadSumForm()->isVisible());
    EXPECT_TRUE(form.LoadSumForm()->windowTitle().startsWith("Load Summary: "));
    form.LoadSumForm()->close();
    EXPECT_FALSE(form.Action("ActionLoadsBreakdown")->isChecked());
}

TEST(MainFormReports, DetailedReportPreviewWritesGifAndPdf)
{
    kv::test::TempFolder dir;
    const QString gif = QString::fromStdString(dir.file("report.gif"));
    const QString pdf = QString::fromStdString(dir.file("report.pdf"));
    TMainForm form;
    int pages = -1;
    QString status;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (auto* preview = qobject_cast<TPreviewForm*>(QApplication::activeModalWidget())) {
            pages = preview->PageCount();
            status = preview->StatusText(2);
            preview->WriteGif(gif);
            preview->WritePdf(pdf);
            preview->close();
        }
    });
    timer.start(20);
    form.Action("ActionDetailedReport")->trigger();
    EXPECT_GE(pages, 1);
    EXPECT_FALSE(status.isEmpty());
    EXPECT_EQ(kv::test::ReadFile(gif.toStdString()).substr(0, 4), "GIF8");
    EXPECT_EQ(kv::test::ReadFile(pdf.toStdString()).substr(0, 5), "%PDF-");
}

TEST_F(ReportsFixture, LoadSummaryTableOfTheFruitChillerExample)
{
    ASSERT_TRUE(form.OpenFile(KV_SOURCE_DIR "/examples/chiller-fruit.kvd"));
    form.Action("ActionSolve")->trigger();
    ASSERT_TRUE(form.ResultsShown());
    const QStringList lines = form.LoadSumForm()->Lines();
    const int start = lines.indexOf("<table>");
    ASSERT_GE(start, 0);
    const QStringList expected{
        "<table>",
        R"(<tr class="head"><th width="120">Description</th><th width="80">kW</th><th width="80">%Total</th></tr>)",
        "<tr><td><b>Wall heat</b></td><td>1.215</td><td>26.4</td></tr>",
        R"(<tr><td colspan="3"><b>Outside Air</b></td></tr>)",
        "<tr><td>&nbsp;&nbsp;Infiltration</td><td>0.047</td><td>1.0</td></tr>",
        "<tr><td>&nbsp;&nbsp;Ventilation</td><td>0.000</td><td>0.0</td></tr>",
        R"(<tr><td colspan="3"><b>Product</b></td></tr>)",
        "<tr><td>&nbsp;&nbsp;Cooling</td><td>1.369</td><td>29.7</td></tr>",
        "<tr><td>&nbsp;&nbsp;Freezing</td><td>0.000</td><td>0.0</td></tr>",
        "<tr><td>&nbsp;&nbsp;Respiration</td><td>0.186</td><td>4.0</td></tr>",
        R"(<tr><td colspan="3"><b>Internal</b></td></tr>)",
        "<tr><td>&nbsp;&nbsp;Lights</td><td>0.120</td><td>2.6</td></tr>",
        "<tr><td>&nbsp;&nbsp;People</td><td>0.065</td><td>1.4</td></tr>",
        "<tr><td>&nbsp;&nbsp;Equipment</td><td>0.450</td><td>9.8</td></tr>",
        R"(<tr><td colspan="3"><b>Plant</b></td></tr>)",
        "<tr><td>&nbsp;&nbsp;Defrost</td><td>0.173</td><td>3.7</td></tr>",
        "<tr><td>&nbsp;&nbsp;Unit Fan</td><td>0.985</td><td>21.4</td></tr>",
        "<tr><th>Total Load</th><th>4.609</th><th></th></tr>",
        "</table>",
    };
    EXPECT_EQ(lines.mid(start, expected.size()), expected);
}
