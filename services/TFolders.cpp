/*
 * Computes the program's folder set from system inputs and keeps one process-wide copy. FromSystem
 * gathers environment variables, standard locations and the account's name. Resolve turns these
 * into absolute, cleaned folders ending in "/": it first picks the portable or the installed
 * layout, then applies the environment overrides. CreateFolders makes the writable folders.
 * Folders() resolves on first use unless SetFolders has stored a set before.
 */
#include "services/TFolders.h"

#include "base/KvError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <optional>
#include <pwd.h>
#include <unistd.h>

namespace {

const char* const kMaker = "Vantorel";
const char* const kOldMaker = "VTL";

/// A folder text as the rest of the program expects it: clean, absolute, ending in "/".
QString asFolder(const QString& path)
{
    // Relative paths are taken from the current folder; "/a/b/../c" gives "/a/c/", and "/" stays
    // "/".
    QString p = QDir::cleanPath(QDir(path).absolutePath());
    if (!p.endsWith('/')) p += '/';
    return p;
}

QString envText(const char* name)
{
    return qEnvironmentVariable(name).trimmed();
}

/// The full name of the user from the password database (first field of the
/// comment), the login name when it has none.
QString fullUserName()
{
    const passwd* pw = getpwuid(getuid());
    if (!pw) return {};
    // Only the first comma field counts: "Full Name,Room,Phone" gives "Full Name"; an empty field
    // falls back to the login name.
    QString gecos = QString::fromLocal8Bit(pw->pw_gecos ? pw->pw_gecos : "").section(',', 0, 0).trimmed();
    return gecos.isEmpty() ? QString::fromLocal8Bit(pw->pw_name) : gecos;
}

QString standardFolder(QStandardPaths::StandardLocation where)
{
    return QStandardPaths::writableLocation(where);
}

} // namespace

TFolderInputs TFolderInputs::FromSystem()
{
    TFolderInputs in;
    // Without an application object there is no executable path, so the current folder stands in.
    in.exeDir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
    in.envProgram = envText("KELVISTA_PROGRAM_DIR");
    in.envData = envText("KELVISTA_DATA_DIR");
    in.envSettings = envText("KELVISTA_SETTINGS_DIR");
    in.configHome = standardFolder(QStandardPaths::GenericConfigLocation);
    in.dataHome = standardFolder(QStandardPaths::GenericDataLocation);
    in.documents = standardFolder(QStandardPaths::DocumentsLocation);
    in.desktop = standardFolder(QStandardPaths::DesktopLocation);
    in.owner = fullUserName();
    in.organization = envText("ORGANIZATION");
    return in;
}

QString kv::MakerFolder(const QString& programDir, const QString& fallback)
{
    // Matching is done on upper-cased copies, but the returned prefix is cut from the original
    // text and the name is appended in its listed spelling. The current name is tried before the
    // older one.
    const QString upper = programDir.toUpper();
    for (const QString& word : {QString(kMaker), QString(kOldMaker)}) {
        // Only a whole folder name counts: "VTL" inside "/home/vtlee/" is not the maker's.
        const QString part = '/' + word.toUpper() + '/';
        const qsizetype at = upper.indexOf(part);
        // at + 1 keeps the slash before the match: for "/x/NAME/y/" the result is "/x/" followed
        // by the listed spelling and "/".
        if (at >= 0) return programDir.left(at + 1) + word + '/';
    }
    return asFolder(fallback) + kMaker + '/';
}

TFolders TFolders::Resolve(const TFolderInputs& in)
{
    TFolders f;
    f.ProgramName = QStringLiteral("Kelvista");
    f.ExeDir = asFolder(in.exeDir);
    // The parent of the executables' folder: "/usr/local/bin/" gives "/usr/local/".
    const QString prefix = asFolder(f.ExeDir + "..");
    f.ProgramFiles = prefix;
    f.InstallDir = prefix + "share/kelvista/";
    // A CMakeCache.txt at that prefix marks a build tree.
    f.Mode = QFileInfo::exists(prefix + "CMakeCache.txt") ? TFolderMode::Portable : TFolderMode::Installed;

    const QString configRoot = asFolder(in.configHome) + kMaker + '/';
    if (f.Mode == TFolderMode::Portable) {
        f.ProgramDir = f.InstallDir;
        f.DataDir = f.InstallDir;
    } else {
        f.ProgramDir = configRoot + f.ProgramName + '/';
        f.DataDir = asFolder(in.dataHome) + kMaker + "/Common Files/";
    }
    // The overrides come after the layout choice, so they win in both modes.
    if (!in.envProgram.isEmpty()) f.ProgramDir = asFolder(in.envProgram);
    if (!in.envData.isEmpty()) f.DataDir = asFolder(in.envData);
    f.SettingsDir = in.envSettings.isEmpty() ? configRoot : asFolder(in.envSettings);
    // Taken from the final program folder, so KELVISTA_PROGRAM_DIR also moves the maker folder.
    f.MakerDir = kv::MakerFolder(f.ProgramDir, f.ProgramFiles);

    // The throw comes before any field is used, and Resolve creates nothing, so a failure leaves
    // no folders behind.
    if (in.documents.trimmed().isEmpty()) throw EKvError("Could not find My Documents folder location.");
    f.Documents = asFolder(in.documents);
    f.UserDir = f.Documents + kMaker + '/' + f.ProgramName + '/';
    // Without a desktop location, files meant for the desktop go to the documents folder.
    f.Desktop = in.desktop.isEmpty() ? f.Documents : asFolder(in.desktop);
    f.RegisteredOwner = in.owner;
    f.RegisteredOrganization = in.organization;
    return f;
}

void TFolders::CreateFolders()
{
    for (const QString& dir : {ProgramDir, DataDir, SettingsDir})
        QDir().mkpath(dir);
    // Only the user folder gets a fallback when mkpath fails; the results for the other three
    // folders are not checked.
    if (!QDir().mkpath(UserDir)) UserDir = ProgramDir;
}

namespace {

std::optional<TFolders>& current()
{
    // A function-local static, so there is one copy for the process, created on first call and
    // empty until Folders or SetFolders fills it.
    static std::optional<TFolders> folders;
    return folders;
}

} // namespace

const TFolders& kv::Folders()
{
    // Resolve can throw EKvError here when there is no documents folder. A later SetFolders
    // assigns into the same optional, so references returned earlier stay valid and see the new
    // values.
    if (!current()) current() = TFolders::Resolve(TFolderInputs::FromSystem());
    return *current();
}

void kv::SetFolders(const TFolders& folders)
{
    current() = folders;
}
