// The tree editor's save, onto the file as it is on disk now: a changed section
// is updated where it stands, or, renamed or reordered, erased and written again
// at the end; all other lines stay as they are.
#include "databases/EditorFiles.h"
#include "databases/IniTreeNode.h"
#include "databases/TIniEdForm.h"

#include "base/ini/EIniFileException.h"
#include "base/ini/TBatchIniFile.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QTreeWidget>

#include <algorithm>

namespace {

bool hasRepeatedName(const QStringList& names)
{
    QStringList upper;
    for (const QString& n : names)
        upper << n.toUpper();
    upper.sort();
    return std::adjacent_find(upper.begin(), upper.end()) != upper.end();
}

bool unchanged(const QTreeWidgetItem* section)
{
    return !section->data(0, kv::kNodeChanged).toBool() && section->data(0, kv::kNodeFileName).isValid();
}

// A section keeps its place in the file when it has its name from the file and its keys are the
// file's keys in the file's order, some perhaps deleted: its lines are then updated where they
// stand. Renamed or reordered sections are written again at the end of the file.
bool updatableInPlace(const TBatchIniFile& ini, const QTreeWidgetItem* section)
{
    const QVariant fileName = section->data(0, kv::kNodeFileName);
    const QString name = kv::NodeName(section);
    if (!fileName.isValid() || name != fileName.toString() || name.trimmed().isEmpty() ||
        section->childCount() == 0)
        return false;
    std::vector<std::string> fileKeys;
    ini.ReadSection(name.toStdString(), fileKeys);
    QStringList upper;
    for (const std::string& k : fileKeys)
        upper << QString::fromStdString(k).toUpper();
    if (hasRepeatedName(upper)) return false;
    std::size_t at = 0;
    for (int i = 0; i < section->childCount(); ++i) {
        const std::string key = kv::NodeName(section->child(i)).toStdString();
        if (QString::fromStdString(key).trimmed().isEmpty()) return false;
        while (at < fileKeys.size() && fileKeys[at] != key)
            ++at;
        if (at == fileKeys.size()) return false;
        ++at;
    }
    return true;
}

void updateInPlace(TBatchIniFile& ini, const QTreeWidgetItem* section)
{
    const std::string name = kv::NodeName(section).toStdString();
    std::vector<std::string> fileKeys;
    ini.ReadSection(name, fileKeys);
    for (const std::string& key : fileKeys) {
        bool kept = false;
        for (int i = 0; i < section->childCount() && !kept; ++i)
            kept = kv::NodeName(section->child(i)).toStdString() == key;
        if (!kept) ini.DeleteKey(name, key);
    }
    for (int i = 0; i < section->childCount(); ++i)
        ini.WriteString(name, kv::NodeName(section->child(i)).toStdString(),
                        kv::NodeValue(section->child(i)).toStdString());
}

} // namespace

bool TIniEdForm::SaveFile()
{
    return writeTo(m_fileName, false);
}

bool TIniEdForm::SaveAs(const QString& path)
{
    m_fileName = path;
    m_lastPath = QFileInfo(path).absolutePath();
    return writeTo(path, true);
}

void TIniEdForm::SaveAsClick()
{
    const QString path = QFileDialog::getSaveFileName(
        this, "INI Editor", m_fileName.isEmpty() ? m_lastPath : m_fileName,
        "Common data files (*.dat *.ini);;Standard INI file (*.ini);;All files (*)");
    if (path.isEmpty()) return;
    SaveAs(QFileInfo(path).suffix().isEmpty() ? path + ".dat" : path);
}

bool TIniEdForm::writeTo(const QString& path, bool wholeTree)
{
    CommitFields();
    if (path.isEmpty()) {
        SaveAsClick();
        return m_saved && !m_modified;
    }
    if (kv::ReadOnlyFile(path)) {
        Message("Unable to write to " + path);
        return false;
    }
    // A repeated section name cannot be told apart in the file: everything is written again.
    // After sorting the file takes the tree's order.
    wholeTree = wholeTree || m_reordered || hasRepeatedName(m_knownSections);
    QStringList erase = m_knownSections;
    for (int i = 0; i < TreeView->topLevelItemCount() && !wholeTree; ++i) {
        const QTreeWidgetItem* section = TreeView->topLevelItem(i);
        if (unchanged(section)) erase.removeOne(section->data(0, kv::kNodeFileName).toString());
    }
    std::vector<QTreeWidgetItem*> written;
    try {
        TBatchIniFile ini(path.toStdString());
        std::vector<QTreeWidgetItem*> inPlace;
        for (int i = 0; i < TreeView->topLevelItemCount() && !wholeTree; ++i) {
            QTreeWidgetItem* section = TreeView->topLevelItem(i);
            if (unchanged(section) || !updatableInPlace(ini, section)) continue;
            inPlace.push_back(section);
            erase.removeOne(section->data(0, kv::kNodeFileName).toString());
        }
        for (const QString& name : erase)
            if (!name.trimmed().isEmpty()) ini.EraseSection(name.toStdString());
        for (int i = 0; i < TreeView->topLevelItemCount(); ++i) {
            QTreeWidgetItem* section = TreeView->topLevelItem(i);
            if (!wholeTree && unchanged(section)) continue;
            if (std::find(inPlace.begin(), inPlace.end(), section) != inPlace.end()) {
                updateInPlace(ini, section);
                written.push_back(section);
                continue;
            }
            const QString name = kv::NodeName(section);
            bool complete = true;
            for (int k = 0; k < section->childCount(); ++k) {
                const QTreeWidgetItem* key = section->child(k);
                if (name.trimmed().isEmpty()) {
                    Message("Blank section not written");
                    complete = false;
                } else if (kv::NodeName(key).trimmed().isEmpty()) {
                    Message("Blank item not written");
                    complete = false;
                } else {
                    ini.WriteString(name.toStdString(), kv::NodeName(key).toStdString(),
                                    kv::NodeValue(key).toStdString());
                }
            }
            if (complete) written.push_back(section);
        }
        ini.UpdateFile();
    } catch (const EIniFileException& e) {
        Message(QString::fromUtf8(e.what()));
        return false;
    }
    for (QTreeWidgetItem* section : written) {
        section->setData(0, kv::kNodeFileName, kv::NodeName(section));
        section->setData(0, kv::kNodeChanged, false);
    }
    // The sections of the file that the tree shows are the ones a later save may erase; those
    // another program added since the file was opened are not the editor's to touch.
    m_knownSections.clear();
    QStringList onDisk;
    for (const kv::IniSectionText& section : kv::ReadIniTree(path))
        onDisk << section.name.toUpper();
    for (int i = 0; i < TreeView->topLevelItemCount(); ++i) {
        const QVariant name = TreeView->topLevelItem(i)->data(0, kv::kNodeFileName);
        if (name.isValid() && onDisk.removeOne(name.toString().toUpper())) m_knownSections << name.toString();
    }
    m_modified = false;
    m_reordered = false;
    m_saved = true;
    RefreshStatus();
    return true;
}

void TIniEdForm::OpenClick()
{
    if (!OpenItem->isEnabled()) return;
    const QString path = QFileDialog::getOpenFileName(
        this, "INI Editor", m_lastPath,
        "Common data files (*.dat *.ini);;Standard INI file (*.ini);;All files (*)");
    if (path.isEmpty()) return;
    m_lastPath = QFileInfo(path).absolutePath();
    SetFile(path);
    LoadFile();
}
