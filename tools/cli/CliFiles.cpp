// kelvista-cli convert, export-ini and template: project files at a terminal.
#include "tools/cli/CliCommands.h"

#include "base/CommandLineReport.h"
#include "base/DateTime.h"
#include "base/KvError.h"
#include "core/TKelvista.h"
#include "files/BoxTemplates.h"
#include "files/IniExport.h"
#include "tools/cli/CliProject.h"

#include <cstdio>

namespace {

int usage(const char* text)
{
    std::fprintf(stderr, "usage: kelvista-cli %s\n", text);
    return 2;
}

int failed(const EKvError& e)
{
    return kv::Report(kv::ReportKind::Error, e.what(), 2);
}

int templateList(CliSession& session)
{
    std::vector<std::string> names;
    kv::ListTemplates(session.context().dataFile(kv::kTemplateFileName), names);
    for (const std::string& name : names)
        std::printf("%s\n", name.c_str());
    return 0;
}

int templateNew(CliSession& session, const std::string& name, const std::string& out)
{
    TKelvista project(session.context(), CliSession::programVersion());
    TReadWarnings warnings;
    if (!kv::ReadTemplate(session.context(), session.context().dataFile(kv::kTemplateFileName), name,
                          project.Box, &project.Box->RoomAir, &warnings))
        return 2;
    PrintWarnings(warnings, name);
    if (GlobalCliOptions().Strict && !warnings.Empty())
        return kv::Report(kv::ReportKind::Error, StrictRefusal(name), 2);
    TProjectProperties props;
    kv::ResetProperties(props, {}, kv::Today());
    props.ProjectName = name;
    SaveProjectFile(out, project, props);
    return 0;
}

} // namespace

int RunConvertCommand(const CliArgs& args)
{
    bool noSolve = false;
    std::vector<std::string> files;
    for (const std::string& a : args) {
        if (a == "--no-solve")
            noSolve = true;
        else
            files.push_back(a);
    }
    if (files.size() != 2) return usage("convert IN OUT [--no-solve]   (.kvd or .kvx, by extension)");
    try {
        CliSession session;
        if (session.settingsRefused()) return 2;
        CliProjectFile in = LoadProjectFile(session, files[0]);
        // A project is written with its loads, as the program saves it.
        if (!noSolve && !in.Project->Solve())
            return kv::Report(
                kv::ReportKind::Error,
                files[0] + " could not be solved; nothing written (--no-solve converts it unsolved)", 1);
        SaveProjectFile(files[1], *in.Project, in.Properties);
        return 0;
    } catch (const EKvError& e) {
        return failed(e);
    }
}

int RunExportIniCommand(const CliArgs& args)
{
    bool solve = false;
    std::vector<std::string> files;
    for (const std::string& a : args) {
        if (a == "--solve")
            solve = true;
        else
            files.push_back(a);
    }
    if (files.size() != 2) return usage("export-ini FILE OUT.txt [--solve]");
    try {
        CliSession session;
        if (session.settingsRefused()) return 2;
        CliProjectFile in = LoadProjectFile(session, files[0]);
        const bool solved = !solve || in.Project->Solve();
        kv::ExportToIniFile(*in.Project, in.Properties, files[1]);
        return solved ? 0 : 1;
    } catch (const EKvError& e) {
        return failed(e);
    }
}

int RunTemplateCommand(const CliArgs& args)
{
    try {
        if (args.size() == 1 && args[0] == "list") {
            CliSession session;
            return templateList(session);
        }
        if (args.size() == 3 && args[0] == "new") {
            CliSession session;
            if (session.settingsRefused()) return 2;
            return templateNew(session, args[1], args[2]);
        }
    } catch (const EKvError& e) {
        return failed(e);
    }
    return usage("template list | template new NAME OUT.kvd");
}
