// kelvista-cli solve --new | FILE... [--json] [--no-solve]: solves a new
// default project or each project file and prints its load breakdown, or the
// whole solved model as JSON (an array of them for several files).
#include "tools/cli/CliCommands.h"

#include "base/CommandLineReport.h"
#include "base/KvError.h"
#include "base/NumText.h"
#include "core/TKelvista.h"
#include "tools/cli/CliProject.h"
#include "tools/cli/JsonWriter.h"
#include "tools/cli/ModelJson.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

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
               "       kelvista-cli solve FILE... [--json] [--no-solve]\n",
               stderr);
    return 2;
}

struct SolveOptions
{
    bool json = false;
    bool noSolve = false;
    bool several = false;
};

/// Solves one file and prints it (a JSON object, or the breakdown under its
/// name when there are several); returns its exit code.
int solveFile(CliSession& session, const std::string& file, const SolveOptions& o, bool& first)
{
    CliProjectFile read;
    try {
        read = LoadProjectFile(session, file);
    } catch (const EKvError& e) {
        return kv::Report(kv::ReportKind::Error, e.what(), 2);
    }
    const bool solved = o.noSolve || read.Project->Solve();
    if (o.json) {
        // Streamed to standard output: a large model is never held whole as text.
        std::fputs(first ? (o.several ? "[\n" : "") : ",\n", stdout);
        first = false;
        JsonWriter json(stdout);
        WriteProjectFileJson(json, read, file);
        json.flush();
    } else {
        if (o.several) std::printf("%s\n", file.c_str());
        printBreakdown(*read.Project);
    }
    return solved ? 0 : 1;
}

int solveNew(CliSession& session, const SolveOptions& o)
{
    TKelvista project(session.context(), CliSession::programVersion());
    const bool solved = project.Solve();
    if (o.json)
        std::fputs(ModelJson(project).c_str(), stdout);
    else
        printBreakdown(project);
    return solved ? 0 : 1;
}

} // namespace

int RunSolveCommand(const CliArgs& args)
{
    bool isNew = false;
    SolveOptions o;
    std::vector<std::string> files;
    for (const std::string& a : args) {
        if (a == "--new")
            isNew = true;
        else if (a == "--json")
            o.json = true;
        else if (a == "--no-solve")
            o.noSolve = true;
        else if (!a.empty() && a[0] != '-')
            files.push_back(a);
        else
            return usage();
    }
    if (isNew == !files.empty()) return usage();
    o.several = files.size() > 1;
    try {
        CliSession session;
        if (session.settingsRefused()) return 2;
        if (isNew) return solveNew(session, o);
        int code = 0;
        bool first = true;
        for (std::size_t i = 0; i < files.size(); ++i) {
            if (o.several && !o.json && i > 0) std::printf("\n");
            // The worst outcome of any file: 2 unreadable, 1 not solved.
            code = std::max(code, solveFile(session, files[i], o, first));
        }
        if (o.json && o.several)
            std::fputs(first ? "[\n]\n" : "\n]\n", stdout);
        else if (o.json && !first)
            std::fputs("\n", stdout);
        return code;
    } catch (const EKvError& e) {
        return kv::Report(kv::ReportKind::Error, e.what(), 1);
    }
}
