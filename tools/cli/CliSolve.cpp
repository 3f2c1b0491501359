#include "tools/cli/CliCommands.h"

#include <cstdio>

int RunSolveCommand(const CliArgs&)
{
    std::fputs("kelvista-cli solve: not available yet\n", stderr);
    return 2;
}
