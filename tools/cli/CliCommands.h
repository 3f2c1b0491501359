#pragma once
// The commands of kelvista-cli. Each takes the arguments after its name and
// returns the process exit code: 0 done, 1 the calculation did not complete
// or the state is not sound, 2 usage or a file that cannot be read.
#include <string>
#include <vector>

using CliArgs = std::vector<std::string>;

int RunPsyCommand(const CliArgs& args);
int RunSolveCommand(const CliArgs& args);
int RunConvertCommand(const CliArgs& args);
int RunExportIniCommand(const CliArgs& args);
int RunTemplateCommand(const CliArgs& args);
