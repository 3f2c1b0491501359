#include "base/CommandLineReport.h"

#include <cstdio>

namespace kv {

namespace {

std::string& programName()
{
    static std::string name = "kelvista";
    return name;
}

} // namespace

void SetReportProgram(std::string_view name)
{
    programName() = std::string(name);
}

std::string ReportLine(ReportKind kind, std::string_view text)
{
    std::string line = programName() + ": ";
    if (kind == ReportKind::Error) line += "error: ";
    if (kind == ReportKind::Warning) line += "warning: ";
    line += text;
    line += '\n';
    return line;
}

int Report(ReportKind kind, std::string_view text, int exitCode)
{
    const std::string line = ReportLine(kind, text);
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
    return exitCode;
}

} // namespace kv
