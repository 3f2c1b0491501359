#pragma once
// What the project-file commands of kelvista-cli share: the core context of a
// command-line run and reading and writing a project by its file extension.
#include "core/CoreContext.h"
#include "files/TProjectProperties.h"

#include <memory>
#include <string>

class TKelvista;

/// Prints the core's messages on standard error.
class CliStderrReporter : public Reporter
{
public:
    void showMessage(MessageKind kind, const std::string& text) override;
    void showList(const std::string& title, const std::string& heading,
                  const std::vector<std::string>& items) override;
};

/// A core context on the shared data folder (KELVISTA_DATA_DIR, else
/// share/kelvista beside the program) with the calculation settings read.
class CliSession
{
public:
    CliSession();
    CoreContext& context() { return *m_context; }
    /// The version text of new projects.
    static std::string programVersion();

private:
    CliStderrReporter m_reporter;
    std::unique_ptr<CoreContext> m_context;
};

/// A project file read by its extension (".kvd" or ".kvx").
struct CliProjectFile
{
    std::unique_ptr<TKelvista> Project;
    TProjectProperties Properties;
    /// The binary file's version (0 or 1); -1 for an XML file.
    int Version = -1;
};

/// True when `path` ends in `ext` (".kvd"), in any letter case.
bool HasExtension(const std::string& path, const char* ext);

/// Reads a project; throws EKvError with the message for the user.
CliProjectFile LoadProjectFile(CoreContext& context, const std::string& path);
inline CliProjectFile LoadProjectFile(CliSession& session, const std::string& path)
{
    return LoadProjectFile(session.context(), path);
}

/// The project as one JSON object: "File", "FileVersion" (0 or 1 for a binary
/// file, null for XML), "Properties" (the six, the date as yyyy-mm-dd) and
/// then every field of the model.
std::string ProjectFileJson(const CliProjectFile& file, const std::string& path);

/// Writes a project by the extension of `path`; throws EKvError.
void SaveProjectFile(const std::string& path, const TKelvista& project, const TProjectProperties& props);
