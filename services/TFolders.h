#pragma once
// The folders in which the program finds its settings, its shared data, the
// user's documents and the desktop. Computed once at start-up, before the first
// window. Every folder text ends with "/".
//
// Three ways to run:
//  - portable: started from the build tree (bin/ beside a CMakeCache.txt): the
//    build tree's share/kelvista is both the program and the shared data folder;
//  - installed: under a prefix (bin/, share/kelvista/ read-only): the program
//    folder is a per-user folder under the XDG config home, the shared data
//    folder one under the XDG data home; both are filled from share/kelvista by
//    the installation merge at first start;
//  - KELVISTA_PROGRAM_DIR, KELVISTA_DATA_DIR and KELVISTA_SETTINGS_DIR point the
//    program folder, the shared data folder and the settings store elsewhere.
#include <QString>

/// How the folders were found.
enum class TFolderMode
{
    Portable,  ///< run from the build tree
    Installed, ///< run from an installation prefix
};

/// What the folder rules look at; gathered from the system by FromSystem(),
/// filled by hand in tests.
struct TFolderInputs
{
    QString exeDir;      ///< folder of the running executable
    QString envProgram;  ///< KELVISTA_PROGRAM_DIR, empty when unset
    QString envData;     ///< KELVISTA_DATA_DIR, empty when unset
    QString envSettings; ///< KELVISTA_SETTINGS_DIR, empty when unset
    QString configHome;  ///< XDG config home
    QString dataHome;    ///< XDG data home
    QString documents;   ///< the platform's documents folder; empty when it has none
    QString desktop;     ///< the platform's desktop folder
    QString owner;       ///< the user's full name
    QString organization;

    static TFolderInputs FromSystem();
};

/// The program's folders (each ending with "/") and a few names that go with them.
struct TFolders
{
    TFolderMode Mode = TFolderMode::Portable;
    QString ProgramName;  ///< "Kelvista": names the settings file and the registry key
    QString ExeDir;       ///< where the executables are (companions installed beside us too)
    QString InstallDir;   ///< shipped copies of the data and settings files (share/kelvista)
    QString ProgramDir;   ///< writable program folder: Kelvista.ini, Settings.ini, letterhead, pictures
    QString DataDir;      ///< shared data folder: products, materials, composites, templates, locations
    QString SettingsDir;  ///< where the two registry stores live
    QString ProgramFiles; ///< the installation prefix
    QString MakerDir;     ///< the maker's folder, found from the program folder
    QString Documents;    ///< the user's documents
    QString UserDir;      ///< documents/Vantorel/<program name>/, or the program folder
    QString Desktop;
    QString RegisteredOwner;        ///< default author of a project
    QString RegisteredOrganization; ///< default company of a project

    /// Applies the folder rules; creates nothing. Throws EKvError
    /// "Could not find My Documents folder location." without a documents folder.
    static TFolders Resolve(const TFolderInputs& in);

    /// Creates the writable folders (program, shared data, settings) and the user
    /// folder; a user folder that cannot be created becomes the program folder.
    void CreateFolders();

    /// Path of the main settings file "Kelvista.ini" in the program folder.
    QString MainIniFile() const { return ProgramDir + ProgramName + ".ini"; }
};

namespace kv {
/// The maker folder from the program folder: up to "Vantorel" (letter case
/// ignored) or the older short name "VTL" when the path holds one, otherwise
/// the fallback folder followed by "Vantorel/".
QString MakerFolder(const QString& programDir, const QString& fallback);

/// The program's folders, set once at start-up (SetFolders); until then the
/// folders of the running system.
const TFolders& Folders();
void SetFolders(const TFolders& folders);
} // namespace kv
