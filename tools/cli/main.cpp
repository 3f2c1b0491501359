// kelvista-cli: cold room loads and moist-air properties at a terminal.
#include "tools/cli/CliCommands.h"

#include "base/CommandLineReport.h"
#include "base/KvError.h"

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <exception>
#include <new>

namespace {

/// A command: its name, what runs it and its usage lines. The help text and
/// the dispatch are made from this one table, so help names every command.
struct CliCommand
{
    const char* name;
    int (*run)(const CliArgs&);
    const char* usage;
};

constexpr CliCommand kCommands[] = {
    {"psy", RunPsyCommand,
     "  psy state --pressure KPA --mode M A B [--json]\n"
     "  psy pressure --altitude M\n"
     "  psy altitude --pressure KPA\n"},
    {"solve", RunSolveCommand,
     "  solve --new [--json]\n"
     "  solve FILE... [--json] [--no-solve]   (several files: one JSON array)\n"},
    {"convert", RunConvertCommand,
     "  convert IN OUT [--no-solve]           (.kvd or .kvx, by extension; solved first)\n"},
    {"export-ini", RunExportIniCommand, "  export-ini FILE OUT.txt [--solve]\n"},
    {"template", RunTemplateCommand,
     "  template list\n"
     "  template new NAME OUT.kvd\n"},
    {"location", RunLocationCommand,
     "  location find TEXT [--json]           (world locations whose name contains TEXT)\n"
     "  location find --near CITY [--count N] [--json]\n"
     "  location show DATABASE PLACE [--json]\n"},
#ifdef KV_CLI_REPORT
    {"report", RunReportCommand,
     "  report FILE [--summary | --detailed] (--pdf OUT.pdf | --gif OUT.gif | --text)\n"
     "                                        (solved first; --text: one drawn text a line)\n"},
#endif
};

void printUsage(std::FILE* out)
{
    std::fputs("usage: kelvista-cli [--strict] <command> [arguments]\n"
               "commands:\n",
               out);
    for (const CliCommand& c : kCommands)
        std::fputs(c.usage, out);
    std::fputs("  help, --help                          this text\n"
               "options:\n"
               "  --strict   a value read from a file or Settings.ini that had to be brought\n"
               "             into range (printed as a warning) refuses the file: exit code 2\n"
               "exit codes: 0 done, 1 not solved or not sound, 2 usage or a file refused\n",
               out);
}

int dispatch(const CliArgs& all)
{
    if (all.empty()) {
        printUsage(stderr);
        return 2;
    }
    const std::string& name = all.front();
    const CliArgs rest(all.begin() + 1, all.end());
    for (const CliCommand& c : kCommands)
        if (name == c.name) return c.run(rest);
    if (name == "--help" || name == "help") {
        printUsage(stdout);
        return 0;
    }
    printUsage(stderr);
    return 2;
}

int runMain(int argc, char** argv)
{
    // Numbers in every text use "." whatever the user's locale.
    std::setlocale(LC_ALL, "C");
    CliArgs all(argv + 1, argv + argc);
    const auto strict = std::remove(all.begin(), all.end(), std::string("--strict"));
    GlobalCliOptions().Strict = strict != all.end();
    all.erase(strict, all.end());
    return dispatch(all);
}

} // namespace

int main(int argc, char** argv)
{
    using kv::ReportKind;
    kv::SetReportProgram("kelvista-cli");
    // Whatever escapes a command is said in words and ends the run with a
    // code, never an abort: running out of memory on a huge input above all.
    try {
        return runMain(argc, argv);
    } catch (const std::bad_alloc&) {
        return kv::Report(ReportKind::Error, "not enough memory for this input", 2);
    } catch (const EKvError& e) {
        return kv::Report(ReportKind::Error, e.what(), 2);
    } catch (const std::exception& e) {
        return kv::Report(ReportKind::Error, std::string("internal fault: ") + e.what(), 2);
    } catch (...) {
        return kv::Report(ReportKind::Error, "internal fault", 2);
    }
}
