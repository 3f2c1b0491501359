#include "tools/cli/CliCommands.h"

#include <cstdio>

int RunPsyCommand(const CliArgs&)
{
    std::fputs("kelvista-cli psy: not available yet\n", stderr);
    return 2;
}
