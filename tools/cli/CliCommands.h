#pragma once
// The commands of kelvista-cli. Each takes the arguments after its name and
// returns the process exit code: 0 done, 1 the calculation did not complete
// or the state is not sound, 2 usage, a file that cannot be read, or (with
// --strict) a file whose values had to be brought into range.
#include <string>
#include <vector>

using CliArgs = std::vector<std::string>;

/// Options that hold for every command: `--strict` anywhere on the command
/// line makes a value that had to be brought into range (a warning) fatal.
struct CliOptions
{
    bool Strict = false;
};
/// The options of this run, set once by main.
CliOptions& GlobalCliOptions();

int RunPsyCommand(const CliArgs& args);
int RunSolveCommand(const CliArgs& args);
int RunConvertCommand(const CliArgs& args);
int RunExportIniCommand(const CliArgs& args);
int RunTemplateCommand(const CliArgs& args);
int RunLocationCommand(const CliArgs& args);
#ifdef KV_CLI_REPORT
int RunReportCommand(const CliArgs& args);
#endif
