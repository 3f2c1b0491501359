#include "services/TInstallMerge.h"

#include "base/IniText.h"
#include "base/ini/TPowerIniFile.h"
#include "base/ini/TwIniFile.h"
#include "services/TRegistry.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

const char* const kListSection = "Data files";
const char* const kLedgerSection = "Installed data";

QString q(const std::string& s)
{
    return QString::fromStdString(s);
}

std::string s(const QString& q)
{
    return q.toStdString();
}

QStringList toQt(const std::vector<std::string>& v)
{
    QStringList l;
    for (const std::string& x : v)
        l << q(x);
    return l;
}

bool sameText(const QString& a, const QString& b)
{
    return QString::compare(a, b, Qt::CaseInsensitive) == 0;
}

/// A folder field with its placeholders filled in, ending with "/".
QString folderField(QString field, const TMergeFolders& f, const QString& base)
{
    field.replace("{program}", f.Program).replace("{data}", f.Data).replace("{install}", f.Install);
    if (QDir::isRelativePath(field)) field = base + field;
    field = QDir::cleanPath(field);
    return field.endsWith('/') ? field : field + '/';
}

/// The backup name of a live copy: the same path with the extension ".bak".
QString backupPath(const QString& path)
{
    const QFileInfo fi(path);
    return fi.path() + '/' + fi.completeBaseName() + ".bak";
}

bool samePath(const QString& a, const QString& b)
{
    return QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath();
}

/// What marks one state of an installed copy: its modification time and size.
QString stamp(const QString& path)
{
    const QFileInfo fi(path);
    return QString::number(fi.lastModified().toMSecsSinceEpoch()) + ' ' + QString::number(fi.size());
}

/// Files of fixed records (".wdb") or tab-separated tables (".tsv") are no INI text: they
/// cannot be merged by sections, so a newer installed copy replaces the user's copy whole
/// (after the backup that Run makes).
bool replacedWhole(const QString& name)
{
    const QString suffix = QFileInfo(name).suffix();
    return sameText(suffix, "wdb") || sameText(suffix, "tsv");
}

/// The letterhead and the pictures are the user's own once he has them: an installation
/// brings them when they are missing and never merges into or replaces his copy.
bool keptByUser(const QString& name)
{
    const QFileInfo fi(name);
    const QString suffix = fi.suffix();
    return sameText(fi.fileName(), "LetterHead.txt") || sameText(suffix, "gif") || sameText(suffix, "jpg") ||
           sameText(suffix, "jpeg") || sameText(suffix, "bmp") || sameText(suffix, "png");
}

QString ledgerKey(const TDataFileEntry& e)
{
    QString k = e.Name;
    return k.replace('/', '_').replace('\\', '_');
}

} // namespace

QList<TDataFileEntry> kv::ReadDataFiles(const QString& listFile, const TMergeFolders& folders)
{
    const QString base = QFileInfo(listFile).absolutePath() + '/';
    TPowerIniFile ini(s(listFile));
    std::vector<std::string> names;
    ini.ReadSection(kListSection, names);
    QList<TDataFileEntry> entries;
    for (const std::string& name : names) {
        const std::vector<std::string> fields = kv::SplitText(ini.ReadString(kListSection, name, ""), ',');
        if (fields.size() < 3 || q(name).trimmed().isEmpty()) continue;
        TDataFileEntry e;
        e.Name = q(name).trimmed();
        e.LivePath = folderField(q(fields[0]).trimmed(), folders, base) + e.Name;
        e.InstallPath = folderField(q(fields[1]).trimmed(), folders, base) + e.Name;
        e.Note = q(fields[2]).trimmed();
        entries << e;
    }
    return entries;
}

TInstallMerge::TInstallMerge(TRegistry& ledger) : m_ledger(ledger)
{
    m_makeAsker = [] { return std::make_unique<TDialogAsker>(); };
}

TInstallMerge::~TInstallMerge() = default;

bool TInstallMerge::Pending(const TDataFileEntry& e) const
{
    return QFileInfo(e.InstallPath).isFile() &&
           m_ledger.ReadString(kLedgerSection, ledgerKey(e), QString()) != stamp(e.InstallPath);
}

QStringList TInstallMerge::Run(const QList<TDataFileEntry>& entries)
{
    // Only a user copy the merge is about to change is backed up: a start with nothing new
    // installed writes no file at all.
    for (const TDataFileEntry& e : entries) {
        if (samePath(e.LivePath, e.InstallPath) || !QFileInfo(e.LivePath).isFile() || !Pending(e) ||
            keptByUser(e.Name))
            continue;
        QFile::remove(backupPath(e.LivePath));
        QFile::copy(e.LivePath, backupPath(e.LivePath));
    }
    QStringList errors;
    for (qsizetype i = entries.size() - 1; i >= 0; --i) {
        if (samePath(entries[i].LivePath, entries[i].InstallPath))
            continue; // run from the build tree: the shipped copy is the live one
        try {
            takeEntry(entries[i]);
        } catch (const std::exception& ex) {
            errors << QString::fromUtf8(ex.what());
        }
    }
    return errors;
}

void TInstallMerge::takeEntry(const TDataFileEntry& e)
{
    const QFileInfo live(e.LivePath);
    // A user copy that has gone comes back from the installation, even when that copy was
    // taken in before: the shipped files are what the program needs to run.
    const bool restore = !live.isFile() && QFileInfo(e.InstallPath).isFile();
    if (!restore && !Pending(e)) return;
    if (!restore && keptByUser(e.Name)) {
        dispose(e);
        return;
    }
    if (!restore && replacedWhole(e.Name) && live.lastModified() != QFileInfo(e.InstallPath).lastModified())
        QFile::remove(e.LivePath);
    if (!QFileInfo::exists(e.LivePath)) {
        QDir().mkpath(live.absolutePath());
        // A copy that failed keeps the installed one for the next start: taking it as
        // done would leave the user without the file for good.
        if (!QFile::copy(e.InstallPath, e.LivePath)) return;
        // The user's copy must be writable whatever the installed file's mode, and carry
        // the installed time so that an unchanged copy is recognised later.
        QFile f(e.LivePath);
        f.setPermissions(f.permissions() | QFile::WriteOwner | QFile::ReadOwner);
        if (f.open(QIODevice::ReadWrite))
            f.setFileTime(QFileInfo(e.InstallPath).lastModified(), QFileDevice::FileModificationTime);
        f.close();
        dispose(e);
        return;
    }
    if (live.lastModified() == QFileInfo(e.InstallPath).lastModified() ||
        MergeFile(e.LivePath, e.InstallPath))
        dispose(e);
}

void TInstallMerge::dispose(const TDataFileEntry& e)
{
    if (m_deleteInstalled && QFile::remove(e.InstallPath))
        m_ledger.DeleteKey(kLedgerSection, ledgerKey(e));
    else
        m_ledger.WriteString(kLedgerSection, ledgerKey(e), stamp(e.InstallPath));
}

bool TInstallMerge::sectionsDiffer(TwIniFile& live, TwIniFile& install, const std::string& section) const
{
    std::vector<std::string> keys;
    install.ReadSection(section, keys);
    std::vector<std::string> liveKeys;
    live.ReadSection(section, liveKeys);
    for (const std::string& key : keys) {
        const bool has = std::any_of(liveKeys.begin(), liveKeys.end(),
                                     [&](const std::string& k) { return sameText(q(k), q(key)); });
        if (!has || !sameText(q(live.ReadString(section, key, "")), q(install.ReadString(section, key, ""))))
            return true;
    }
    return false;
}

bool TInstallMerge::MergeFile(const QString& livePath, const QString& installPath)
{
    TwIniFile live(s(livePath));
    TwIniFile install(s(installPath));
    std::vector<std::string> liveSections, installSections;
    live.ReadSections(liveSections);
    install.ReadSections(installSections);
    const QString title = QFileInfo(livePath).fileName();

    std::unique_ptr<TMergeAsker> asker; // made for the file's first question
    bool acceptAll = false;
    bool later = false;
    for (const std::string& section : installSections) {
        std::vector<std::string> installLines;
        install.ReadSectionValues(section, installLines);
        const bool known = std::any_of(liveSections.begin(), liveSections.end(),
                                       [&](const std::string& n) { return sameText(q(n), q(section)); });
        if (!known) {
            live.WriteSectionValues(section, installLines);
            liveSections.push_back(section);
            continue;
        }
        if (!sectionsDiffer(live, install, section)) continue;
        TMergeAnswer answer = TMergeAnswer::AcceptAll;
        if (!acceptAll) {
            if (!asker) asker = m_makeAsker();
            std::vector<std::string> liveLines;
            live.ReadSectionValues(section, liveLines);
            answer = asker->Ask(title, q(section), toQt(liveLines), toQt(installLines));
        }
        if (answer == TMergeAnswer::Later) {
            later = true;
            break;
        }
        acceptAll = acceptAll || answer == TMergeAnswer::AcceptAll;
        if (answer != TMergeAnswer::Keep) {
            // Keys that only the user's section had go with it.
            live.EraseSection(section);
            live.WriteSectionValues(section, installLines);
        }
    }
    live.UpdateFile();
    return !later;
}

TDialogAsker::TDialogAsker(QWidget* parent) : m_dlg(std::make_unique<TConfirmChangeDlg>(parent)) {}

TDialogAsker::~TDialogAsker() = default;

TMergeAnswer TDialogAsker::Ask(const QString& liveFileName, const QString& section,
                               const QStringList& liveLines, const QStringList& installLines)
{
    return m_dlg->Ask(liveFileName, section, liveLines, installLines);
}
