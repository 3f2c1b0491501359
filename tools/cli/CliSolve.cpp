// kelvista-cli solve --new [--json]: solves a new default project and prints
// its load breakdown, or the whole solved model as JSON.
#include "tools/cli/CliCommands.h"

#include "core/CoreContext.h"
#include "core/TKelvista.h"
#include "services/ini/KvError.h"
#include "services/ini/NumText.h"
#include "tools/cli/CliProject.h"
#include "tools/cli/ModelJson.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

/// Prints the core's messages on standard error.
class StderrReporter : public Reporter
{
public:
    void showMessage(MessageKind kind, const std::string& text) override
    {
        const char* prefix = kind == MessageKind::Error ? "error: " : "";
        std::fprintf(stderr, "%s%s\n", prefix, text.c_str());
    }
    void showList(const std::string& title, const std::string& heading,
                  const std::vector<std::string>& items) override
    {
        std::fprintf(stderr, "%s: %s\n", title.c_str(), heading.c_str());
        for (const std::string& item : items)
            std::fprintf(stderr, "  %s\n", item.c_str());
    }
};

std::string envFolder(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

/// The shared data folder: KELVISTA_DATA_DIR, else share/kelvista beside the
/// program's bin folder (the build tree and an installation look the same).
std::string dataFolder()
{
    std::string folder = envFolder("KELVISTA_DATA_DIR");
    if (!folder.empty()) return folder;
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return "share/kelvista";
    return (exe.parent_path().parent_path() / "share" / "kelvista").string();
}

void printRow(const char* caption, double kW)
{
    std::printf("%-22s %12s kW\n", caption, kv::FormatFixed(kW, 3).c_str());
}

void printBreakdown(const TKelvista& p)
{
    printRow("Transmission", p.FabricLoad);
    printRow("Infiltration", p.InfiltrationLoad);
    printRow("Ventilation", p.VentLoad);
    printRow("Product cooling", p.CoolingLoad);
    printRow("Product freezing", p.FreezingLoad);
    printRow("Respiration", p.RespirationLoad);
    printRow("People", p.PeopleLoad);
    printRow("Lighting", p.LightLoad);
    printRow("Equipment", p.EquipLoad);
    printRow("Heat load", p.SubTotal);
    printRow("Defrost heaters", p.DefrostLoad);
    printRow("Unit fans", p.FanLoad);
    printRow("Total load", p.TotalLoad);
    printRow("Plant duty", p.PlantDuty);
    std::printf("%-22s %12s\n", "Status", p.Solved ? "Solved" : "Unsolved");
}

int usage()
{
    std::fputs("usage: kelvista-cli solve --new [--json]\n"
               "       kelvista-cli solve FILE [--json] [--no-solve]\n",
               stderr);
    return 2;
}

} // namespace

int RunSolveCommand(const CliArgs& args)
{
    bool isNew = false;
    bool json = false;
    bool noSolve = false;
    std::string file;
    for (const std::string& a : args) {
        if (a == "--new")
            isNew = true;
        else if (a == "--json")
            json = true;
        else if (a == "--no-solve")
            noSolve = true;
        else if (!a.empty() && a[0] != '-' && file.empty())
            file = a;
        else
            return usage();
    }
    if (isNew == !file.empty()) return usage();

    StderrReporter reporter;
    std::string programFolder = envFolder("KELVISTA_PROGRAM_DIR");
    CoreContext context(dataFolder(), programFolder);
    context.setReporter(&reporter);
    try {
        // Read the settings when there are any; a command-line run writes no files.
        if (std::filesystem::exists(context.settingsFile()))
            ReadSettings(context.settings, context.settingsFile());
        // A project file, or a new project.
        CliProjectFile read;
        if (!file.empty()) {
            try {
                read = LoadProjectFile(context, file);
            } catch (const EKvError& e) {
                std::fprintf(stderr, "error: %s\n", e.what());
                return 2;
            }
        } else {
            read.Project = std::make_unique<TKelvista>(context, KV_VERSION_TEXT);
        }
        TKelvista& project = *read.Project;
        const bool solved = noSolve || project.Solve();
        if (json)
            std::fputs((file.empty() ? ModelJson(project) : ProjectFileJson(read, file)).c_str(), stdout);
        else
            printBreakdown(project);
        return solved ? 0 : 1;
    } catch (const EKvError& e) {
        std::fprintf(stderr, "error: %s\n", e.what());
        return 1;
    }
}
