#pragma once
// The program's one report layout and its built-in table: read from section
// "Report" of the application's settings store the first time a report needs
// them (with the first two tab columns at 7 and 9 cm), written back when the
// main window closes.
class TReportDefaults;
struct TReportLayout;

namespace kv {

TReportDefaults& ProgramReportDefaults();
TReportLayout& ProgramReportLayout();
/// Writes the layout back, when it was ever read.
void SaveProgramReportLayout();

} // namespace kv
