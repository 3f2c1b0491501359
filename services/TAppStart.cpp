/*
 * Runs the services' start-up steps in a fixed order: resolve the folders and create the writable
 * ones, publish them through SetFolders, open the registry stores, then merge the installed data
 * files into the user's copies, with the registry as the ledger of what was taken in.
 */
#include "services/TAppStart.h"

#include "base/KvError.h"
#include "services/TFolders.h"
#include "services/TRegistry.h"

#include <QFileInfo>

QStringList kv::RunInstallMerge(const TFolders& folders, TRegistry& ledger,
                                TInstallMerge::AskerFactory makeAsker)
{
    QString list = folders.MainIniFile();
    if (!QFileInfo::exists(list)) list = folders.InstallDir + folders.ProgramName + ".ini";
    const TMergeFolders places{folders.ProgramDir, folders.DataDir, folders.InstallDir};
    TInstallMerge merge(ledger);
    if (makeAsker) merge.SetAskerFactory(std::move(makeAsker));
    QStringList errors = merge.Run(kv::ReadDataFiles(list, places));
    try {
        // The ledger is written even when entries failed, so the stamps of entries that did merge
        // are kept; a write failure joins the returned list instead of escaping.
        ledger.UpdateFile();
    } catch (const EKvError& e) {
        errors << QString::fromUtf8(e.what());
    }
    return errors;
}

QStringList kv::StartServices()
{
    TFolders folders = TFolders::Resolve(TFolderInputs::FromSystem());
    folders.CreateFolders();
    // Published before the stores open and the merge runs, so later kv::Folders() calls get these
    // folders instead of resolving afresh.
    kv::SetFolders(folders);
    kv::OpenRegistries(folders.SettingsDir, folders.ProgramName);
    return kv::RunInstallMerge(folders, kv::AppRegistry());
}
