#pragma once
// Folds newly installed copies of the data and settings files into the user's
// own copies at start-up, before the main window: new sections come in
// silently, a differing section is asked about, the user's own sections and
// keys stay. The files to look at are the "Data files" section of the main
// settings file: each key is a file name, each value three comma-separated
// fields: the folder of the user's live copy, the folder of the installed copy,
// and a note the merge does not use. A folder may use "{program}", "{data}" and
// "{install}" for the program folder, the shared data folder and the installed
// data folder.
//
// An installed copy that has been taken in is gone for the merge. The copies
// under share/kelvista belong to the installation (or the build tree) and serve
// every user, so they are not deleted but marked as taken (time and size) in
// the application key, section "Installed data"; a marked copy counts as gone
// until a newer installation replaces it. A staging folder of copies meant to
// be consumed can have them deleted instead (SetDeleteInstalledCopies). A user
// copy that has gone is copied in again from the installation. Files that are
// no INI text (".wdb" records, ".tsv" tables) are not merged: a newer installed
// copy replaces the user's copy whole.
#include "services/TConfirmChangeDlg.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class TRegistry;
class TwIniFile;

/// One entry of "Data files".
struct TDataFileEntry
{
    QString Name;        ///< the file name (the key)
    QString LivePath;    ///< the user's live copy
    QString InstallPath; ///< the newly installed copy
    QString Note;        ///< third field, carried along
};

/// Asks about one differing section; one asker serves one file's merge.
class TMergeAsker
{
public:
    virtual ~TMergeAsker() = default;
    virtual TMergeAnswer Ask(const QString& liveFileName, const QString& section,
                             const QStringList& liveLines, const QStringList& installLines) = 0;
};

/// Where the folder placeholders of "Data files" point.
struct TMergeFolders
{
    QString Program; ///< "{program}"
    QString Data;    ///< "{data}"
    QString Install; ///< "{install}"
};

namespace kv {
/// Reads "Data files" of `listFile`; entries with fewer than three fields are skipped.
QList<TDataFileEntry> ReadDataFiles(const QString& listFile, const TMergeFolders& folders);
} // namespace kv

class TInstallMerge
{
public:
    /// `ledger` keeps the marks of the installed copies taken in.
    explicit TInstallMerge(TRegistry& ledger);
    ~TInstallMerge();

    /// Makes the asker of one file when its first question comes (default: the dialog).
    using AskerFactory = std::function<std::unique_ptr<TMergeAsker>()>;
    void SetAskerFactory(AskerFactory make) { m_makeAsker = std::move(make); }

    /// Backs up every existing live copy (".bak"), then takes in the installed copies,
    /// last entry first. Returns the errors met (a live file that cannot be written);
    /// the other files are still merged.
    QStringList Run(const QList<TDataFileEntry>& entries);

    /// Merges one installed copy into one live file; false when "Decide later" stopped it.
    bool MergeFile(const QString& livePath, const QString& installPath);

    /// Deletes installed copies once taken in (when they can be), instead of only marking them.
    void SetDeleteInstalledCopies(bool on) { m_deleteInstalled = on; }

    /// True when the installed copy is there and not yet taken in.
    bool Pending(const TDataFileEntry& e) const;

private:
    void takeEntry(const TDataFileEntry& e);
    void dispose(const TDataFileEntry& e);
    bool sectionsDiffer(TwIniFile& live, TwIniFile& install, const std::string& section) const;

    TRegistry& m_ledger;
    AskerFactory m_makeAsker;
    bool m_deleteInstalled = false;
};

/// The asker of the program: TConfirmChangeDlg, created for the file's first question.
class TDialogAsker : public TMergeAsker
{
public:
    explicit TDialogAsker(QWidget* parent = nullptr);
    ~TDialogAsker() override;
    TMergeAnswer Ask(const QString& liveFileName, const QString& section, const QStringList& liveLines,
                     const QStringList& installLines) override;

private:
    std::unique_ptr<TConfirmChangeDlg> m_dlg;
};
