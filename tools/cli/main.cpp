// kelvista-cli: cold room loads and moist-air properties at a terminal.
#include "tools/cli/CliCommands.h"

#include <clocale>
#include <cstdio>
#include <cstring>

namespace {

void printUsage(std::FILE* out)
{
    std::fputs("usage: kelvista-cli <command> [arguments]\n"
               "commands:\n"
               "  psy state --pressure KPA --mode M A B [--json]\n"
               "  psy pressure --altitude M\n"
               "  psy altitude --pressure KPA\n"
               "  solve --new [--json]\n"
               "  convert IN OUT            (.kvd or .kvx, by extension)\n"
               "  export-ini FILE OUT.txt [--solve]\n"
               "  template list | template new NAME OUT.kvd\n",
               out);
}

} // namespace

int main(int argc, char** argv)
{
    // Numbers in every text use "." whatever the user's locale.
    std::setlocale(LC_ALL, "C");
    if (argc < 2) {
        printUsage(stderr);
        return 2;
    }
    CliArgs rest(argv + 2, argv + argc);
    if (std::strcmp(argv[1], "psy") == 0) return RunPsyCommand(rest);
    if (std::strcmp(argv[1], "solve") == 0) return RunSolveCommand(rest);
    if (std::strcmp(argv[1], "convert") == 0) return RunConvertCommand(rest);
    if (std::strcmp(argv[1], "export-ini") == 0) return RunExportIniCommand(rest);
    if (std::strcmp(argv[1], "template") == 0) return RunTemplateCommand(rest);
    if (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "help") == 0) {
        printUsage(stdout);
        return 0;
    }
    printUsage(stderr);
    return 2;
}
