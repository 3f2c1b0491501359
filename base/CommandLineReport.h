#pragma once
// How the command-line programs (kelvista-cli, kelvista-air's arguments) tell the user what went
// wrong: one line on standard error that starts with the program's name, and the exit code the
// caller returns.
#include <string>
#include <string_view>

namespace kv {

enum class ReportKind
{
    Error,   ///< "<program>: error: <text>"
    Warning, ///< "<program>: warning: <text>"
    Plain    ///< "<program>: <text>" (a validity message, a heading)
};

/// Sets the name every line starts with; main sets it once ("kelvista-cli").
void SetReportProgram(std::string_view name);

/// The line a message makes on standard error, line end included.
std::string ReportLine(ReportKind kind, std::string_view text);

/// Prints the line on standard error and returns `exitCode`, so that a command can end with
/// `return Report(ReportKind::Error, text, 2);`.
int Report(ReportKind kind, std::string_view text, int exitCode = 0);

} // namespace kv
