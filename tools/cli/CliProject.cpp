#include "tools/cli/CliProject.h"

#include "base/CommandLineReport.h"
#include "base/DateTime.h"
#include "base/KvError.h"
#include "core/TKelvista.h"
#include "files/KvdProject.h"
#include "files/XmlProject.h"
#include "tools/cli/JsonWriter.h"
#include "tools/cli/ModelJson.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <strings.h>

namespace {

std::string envFolder(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

} // namespace

std::string CliDataFolder()
{
    std::string folder = envFolder("KELVISTA_DATA_DIR");
    if (!folder.empty()) return folder;
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return "share/kelvista";
    return (exe.parent_path().parent_path() / "share" / "kelvista").string();
}

void CliStderrReporter::showMessage(MessageKind kind, const std::string& text)
{
    kv::Report(kind == MessageKind::Error ? kv::ReportKind::Error : kv::ReportKind::Plain, text);
}

void CliStderrReporter::showList(const std::string& title, const std::string& heading,
                                 const std::vector<std::string>& items)
{
    kv::Report(kv::ReportKind::Plain, title + ": " + heading);
    for (const std::string& item : items)
        std::fprintf(stderr, "  %s\n", item.c_str());
}

CliOptions& GlobalCliOptions()
{
    static CliOptions options;
    return options;
}

void PrintWarnings(const TReadWarnings& warnings, const std::string& source)
{
    const std::string prefix = source.empty() ? std::string() : source + ": ";
    for (const std::string& item : warnings.Items())
        kv::Report(kv::ReportKind::Warning, prefix + item);
}

CliSession::CliSession()
    : m_context(std::make_unique<CoreContext>(CliDataFolder(), envFolder("KELVISTA_PROGRAM_DIR")))
{
    m_context->setReporter(&m_reporter);
    std::error_code ec;
    // A command-line run reads the settings when there are any and writes no files.
    if (std::filesystem::exists(m_context->settingsFile(), ec))
        kv::ReadSettings(m_context->settings, m_context->settingsFile(), &m_settingsWarnings);
    else if (ec)
        // Not even checkable (a link loop, a folder without permission): said, never skipped silently.
        m_settingsWarnings.AddText(m_context->settingsFile() + " cannot be read (" + ec.message() +
                                   "): the default settings are used");
    PrintWarnings(m_settingsWarnings);
}

bool CliSession::settingsRefused() const
{
    if (!GlobalCliOptions().Strict || m_settingsWarnings.Empty()) return false;
    kv::Report(kv::ReportKind::Error, StrictRefusal(m_context->settingsFile()));
    return true;
}

std::string CliSession::programVersion()
{
    return KV_VERSION_TEXT;
}

bool HasExtension(const std::string& path, const char* ext)
{
    const std::string e = std::filesystem::path(path).extension().string();
    return ::strcasecmp(e.c_str(), ext) == 0;
}

std::string StrictRefusal(const std::string& path)
{
    return path + ": values out of range (refused by --strict)";
}

CliProjectFile LoadProjectFile(CoreContext& context, const std::string& path)
{
    CliProjectFile file;
    if (HasExtension(path, ".kvx")) {
        std::error_code ec;
        if (!std::filesystem::exists(path, ec)) throw kv::EFileNotFound(path + " not found");
        file.Project = std::make_unique<TKelvista>(context, CliSession::programVersion());
        try {
            if (!kv::ImportFromXml(*file.Project, file.Properties, path, &file.Warnings))
                throw EKvError("Error reading file " + path);
        } catch (const EKvError& e) {
            // Every message of a read names the file ("Not a Kelvista data file..." does not).
            if (std::string(e.what()).find(path) != std::string::npos) throw;
            throw EKvError(path + ": " + e.what());
        }
    } else {
        kv::TKvdContent content = kv::ReadKvdFile(path, context, CliSession::programVersion());
        file.Project = std::move(content.Project);
        file.Properties = content.Properties;
        file.Version = content.Version;
        file.Warnings = content.Warnings;
    }
    PrintWarnings(file.Warnings, path);
    if (GlobalCliOptions().Strict && !file.Warnings.Empty()) throw EKvError(StrictRefusal(path));
    return file;
}

void SaveProjectFile(const std::string& path, const TKelvista& project, const TProjectProperties& props)
{
    if (HasExtension(path, ".kvx")) {
        TReadWarnings warnings;
        kv::ExportToXml(project, props, path, &warnings);
        PrintWarnings(warnings, path);
    } else if (HasExtension(path, ".kvd")) {
        kv::WriteKvdFile(path, project, props);
    } else {
        throw EKvError("The file name must end in .kvd or .kvx: " + path);
    }
}

void WriteProjectFileJson(JsonWriter& json, const CliProjectFile& file, const std::string& path)
{
    json.beginObject();
    json.key("File");
    json.value(path);
    json.key("FileVersion");
    if (file.Version >= 0)
        json.value(file.Version);
    else
        json.value(std::nan("")); // written as null: an XML file has no version number
    const TProjectProperties& p = file.Properties;
    json.key("Properties");
    json.beginObject();
    const std::pair<const char*, std::string> texts[] = {
        {"ProjectName", p.ProjectName}, {"ProjectNumber", p.ProjectNumber},
        {"Description", p.Description}, {"Author", p.Author},
        {"Company", p.Company},         {"Date", kv::DateToText(p.Date)}};
    for (const auto& [key, text] : texts) {
        json.key(key);
        json.value(text);
    }
    json.endObject();
    WriteModelFields(json, *file.Project);
    json.endObject();
}
