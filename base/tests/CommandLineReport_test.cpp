#include "base/CommandLineReport.h"

#include <gtest/gtest.h>

namespace {

TEST(CommandLineReport, LinesStartWithTheProgramAndTheirKind)
{
    kv::SetReportProgram("kelvista-cli");
    EXPECT_EQ(kv::ReportLine(kv::ReportKind::Error, "x.kvd not found"),
              "kelvista-cli: error: x.kvd not found\n");
    EXPECT_EQ(kv::ReportLine(kv::ReportKind::Warning, "RoomRH: 1.5 read, 0.9 used"),
              "kelvista-cli: warning: RoomRH: 1.5 read, 0.9 used\n");
    EXPECT_EQ(kv::ReportLine(kv::ReportKind::Plain, "Bad data..."), "kelvista-cli: Bad data...\n");
    kv::SetReportProgram("kelvista-air");
    EXPECT_EQ(kv::ReportLine(kv::ReportKind::Error, ""), "kelvista-air: error: \n");
    testing::internal::CaptureStderr();
    EXPECT_EQ(kv::Report(kv::ReportKind::Error, "refused", 2), 2);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "kelvista-air: error: refused\n");
}

} // namespace
