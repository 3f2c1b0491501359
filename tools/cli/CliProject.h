#pragma once
// What the project-file commands of kelvista-cli share: the core context of a
// command-line run and reading and writing a project by its file extension.
#include "core/CoreContext.h"
#include "core/ReadWarnings.h"
#include "files/TProjectProperties.h"
#include "tools/cli/CliCommands.h"

#include <memory>
#include <string>

class JsonWriter;
class TKelvista;

/// Prints the core's messages on standard error.
class CliStderrReporter : public Reporter
{
public:
    void showMessage(MessageKind kind, const std::string& text) override;
    void showList(const std::string& title, const std::string& heading,
                  const std::vector<std::string>& items) override;
};

/// Prints each warning on standard error ("warning: <source>: <text>", or
/// without the source when it is empty).
void PrintWarnings(const TReadWarnings& warnings, const std::string& source = std::string());

/// The shared data folder: KELVISTA_DATA_DIR, else share/kelvista beside the program.
std::string CliDataFolder();

/// A core context on the shared data folder (KELVISTA_DATA_DIR, else
/// share/kelvista beside the program) with the calculation settings read;
/// the settings' warnings are printed at once.
class CliSession
{
public:
    CliSession();
    CoreContext& context() { return *m_context; }
    /// The version text of new projects.
    static std::string programVersion();
    /// True, the message printed, when Settings.ini gave warnings and
    /// `--strict` makes them fatal.
    bool settingsRefused() const;

private:
    CliStderrReporter m_reporter;
    std::unique_ptr<CoreContext> m_context;
    TReadWarnings m_settingsWarnings;
};

/// A project file read by its extension (".kvd" or ".kvx").
struct CliProjectFile
{
    std::unique_ptr<TKelvista> Project;
    TProjectProperties Properties;
    /// The binary file's version (0 or 1); -1 for an XML file.
    int Version = -1;
    /// Values brought into their fields' ranges while reading.
    TReadWarnings Warnings;
};

/// True when `path` ends in `ext` (".kvd"), in any letter case.
bool HasExtension(const std::string& path, const char* ext);

/// Reads a project; throws EKvError with the message for the user. The
/// warnings of the read are printed on standard error; with `--strict` a
/// file that gave any is refused (EKvError).
CliProjectFile LoadProjectFile(CoreContext& context, const std::string& path);
inline CliProjectFile LoadProjectFile(CliSession& session, const std::string& path)
{
    return LoadProjectFile(session.context(), path);
}

/// The message of a file refused under `--strict`.
std::string StrictRefusal(const std::string& path);

/// The project as one JSON object: "File", "FileVersion" (0 or 1 for a binary
/// file, null for XML), "Properties" (the six, the date as yyyy-mm-dd) and
/// then every field of the model.
void WriteProjectFileJson(JsonWriter& json, const CliProjectFile& file, const std::string& path);

/// Writes a project by the extension of `path`; throws EKvError.
void SaveProjectFile(const std::string& path, const TKelvista& project, const TProjectProperties& props);
