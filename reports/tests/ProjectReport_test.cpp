// The summary and detailed reports of the example projects, read back from
// the recording surface row by row.
#include "reports/ProjectReport.h"

#include "ReportTestSupport.h"
#include "core/CoreContext.h"
#include "core/TKelvista.h"
#include "files/KvdProject.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

using kv::test::RecordedReport;

namespace {

class ProjectReportTest : public ::testing::Test
{
protected:
    void load(const char* example)
    {
        content = kv::ReadKvdFile(std::string(KV_SOURCE_DIR) + "/examples/" + example, context, "test");
        ASSERT_TRUE(content.Project->Solve());
    }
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

struct RowCase
{
    const char* label;
    const char* joined;
};

void expectRows(const RecordedReport& rec, std::initializer_list<RowCase> cases)
{
    for (const RowCase& c : cases) {
        SCOPED_TRACE(c.label);
        const auto* row = rec.row(QString::fromUtf8(c.label));
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->joined().toStdString(), c.joined);
    }
}

TEST_F(ProjectReportTest, DumpChiller)
{
    load("chiller-fruit.kvd");
    for (const QString& l : record(false).lines())
        std::printf("%s\n", l.toUtf8().constData());
}

} // namespace
