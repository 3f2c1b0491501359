// The tree editor's commands on the tree: add, clone, delete into the
// history, restore from it, sorting.
#include "databases/IniTreeNode.h"
#include "databases/TIniEdForm.h"

#include "base/IniText.h"

#include <QLineEdit>
#include <QTreeWidget>

namespace {

// Copies the names into the std::string list that kv::NextFreeName takes; the reserve sizes it to
// the name count.
std::vector<std::string> toStd(const QStringList& names)
{
    std::vector<std::string> list;
    list.reserve(static_cast<std::size_t>(names.size()));
    for (const QString& n : names)
        list.push_back(n.toStdString());
    return list;
}

// Asks kv::NextFreeName for a name built from name, given the names already in use; both clones
// use it with their siblings' names.
QString nextFreeName(const QString& name, const QStringList& names)
{
    return QString::fromStdString(kv::NextFreeName(name.toStdString(), toStd(names)));
}

} // namespace

// Section names in tree order. Clone uses them to name a copied section.
QStringList TIniEdForm::sectionNames() const
{
    QStringList names;
    for (int i = 0; i < TreeView->topLevelItemCount(); ++i)
        names << kv::NodeName(TreeView->topLevelItem(i));
    return names;
}

// The names of one section's keys, in tree order; section must not be null.
QStringList TIniEdForm::keyNames(QTreeWidgetItem* section) const
{
    QStringList names;
    for (int i = 0; i < section->childCount(); ++i)
        names << kv::NodeName(section->child(i));
    return names;
}

// Any sort sets m_reordered, and the next save then writes every section again in the tree's
// order. The current item is set again after the sort so the selection stays on the same node.
void TIniEdForm::SortIfOn()
{
    if (!m_sorted) return;
    m_reordered = true;
    QTreeWidgetItem* current = TreeView->currentItem();
    TreeView->sortItems(0, Qt::AscendingOrder);
    TreeView->setCurrentItem(current);
}

// The pending field edit is committed before the selection moves. If a key is selected, a blank
// key goes in just before it in the same section. Otherwise a new section holding one blank key is
// added, and that section becomes the selection.
void TIniEdForm::AddBtnClick()
{
    CommitFields();
    QTreeWidgetItem* node = TreeView->currentItem();
    QTreeWidgetItem* added = nullptr;
    if (node && !kv::IsSectionNode(node)) {
        QTreeWidgetItem* section = node->parent();
        added = kv::NewKeyNode(QString(), QString());
        section->insertChild(section->indexOfChild(node), added);
        MarkModified(section);
    } else {
        QTreeWidgetItem* section = kv::NewSectionNode(QString());
        added = kv::NewKeyNode(QString(), QString());
        section->addChild(added);
        // With no selection, the section is appended; otherwise the node is a section and the new
        // one goes before it.
        const int at = node ? TreeView->indexOfTopLevelItem(node) : TreeView->topLevelItemCount();
        TreeView->insertTopLevelItem(at, section);
        section->setExpanded(true);
        // The blank name joins m_knownSections; writeTo skips blank names when erasing, and two of
        // them count as a repeated name, which makes the save write the whole tree.
        m_knownSections << QString();
        added = section;
        MarkModified(section);
    }
    SortIfOn();
    TreeView->setCurrentItem(added);
}

// A cloned key gets a free name among its section's keys and the same value, and it is placed
// before the original. A cloned section takes its base name from the section field, which
// CommitFields has just applied, and copies each key in order.
void TIniEdForm::CloneBtnClick()
{
    CommitFields();
    QTreeWidgetItem* node = TreeView->currentItem();
    if (!node) return;
    QTreeWidgetItem* copy = nullptr;
    if (!kv::IsSectionNode(node)) {
        QTreeWidgetItem* section = node->parent();
        copy = kv::NewKeyNode(nextFreeName(kv::NodeName(node), keyNames(section)), kv::NodeValue(node));
        section->insertChild(section->indexOfChild(node), copy);
        MarkModified(section);
    } else {
        const QString name = nextFreeName(edSection->text(), sectionNames());
        copy = kv::NewSectionNode(name);
        for (int i = 0; i < node->childCount(); ++i)
            copy->addChild(kv::NewKeyNode(kv::NodeName(node->child(i)), kv::NodeValue(node->child(i))));
        TreeView->insertTopLevelItem(TreeView->indexOfTopLevelItem(node), copy);
        m_knownSections << name;
        MarkModified(copy);
    }
    SortIfOn();
    TreeView->setCurrentItem(copy);
}

// Deleted keys go to the history as rows of section, key and value. Deleting a section records
// each of its keys but not the section itself, so a section with no keys leaves no trace. m_shown
// is cleared so it no longer points at the deleted node.
void TIniEdForm::DeleteNodeClick()
{
    CommitFields();
    QTreeWidgetItem* node = TreeView->currentItem();
    if (!node) return;
    QTreeWidgetItem* section = sectionOf(node);
    const QString sectionName = kv::NodeName(section);
    auto toHistory = [this, &sectionName](QTreeWidgetItem* key) {
        HistoryList->addTopLevelItem(
            new QTreeWidgetItem({sectionName, kv::NodeName(key), kv::NodeValue(key)}));
    };
    m_shown = nullptr;
    if (kv::IsSectionNode(node)) {
        for (int i = 0; i < node->childCount(); ++i)
            toHistory(node->child(i));
        delete node;
        MarkModified(nullptr);
    } else {
        toHistory(node);
        delete node;
        MarkModified(section);
    }
    ShowNode(TreeView->currentItem());
}

// i only advances past unselected entries, because deleting an entry moves the later ones up. Each
// entry goes back into the first section whose name matches regardless of case, for example "a"
// for an entry of section "A". If no section matches, a new section with that name is appended.
// Restored keys are added at the end of their section.
void TIniEdForm::RestoreBtnClick()
{
    CommitFields();
    QTreeWidgetItem* last = nullptr;
    for (int i = 0; i < HistoryList->topLevelItemCount();) {
        QTreeWidgetItem* entry = HistoryList->topLevelItem(i);
        if (!entry->isSelected()) {
            ++i;
            continue;
        }
        const QString name = entry->text(0);
        QTreeWidgetItem* section = nullptr;
        for (int s = 0; s < TreeView->topLevelItemCount() && !section; ++s)
            if (kv::NodeName(TreeView->topLevelItem(s)).compare(name, Qt::CaseInsensitive) == 0)
                section = TreeView->topLevelItem(s);
        if (!section) {
            section = kv::NewSectionNode(name);
            TreeView->addTopLevelItem(section);
            m_knownSections << name;
        }
        last = kv::NewKeyNode(entry->text(1), entry->text(2));
        section->addChild(last);
        section->setExpanded(true);
        MarkModified(section);
        delete entry;
    }
    // Nothing was selected: the tree, its order and its selection stay as they are.
    if (!last) return;
    SortIfOn();
    TreeView->setCurrentItem(last);
}

void TIniEdForm::ClearBtnClick()
{
    HistoryList->clear();
}

// Turning sorting off only stops later sorts; the tree keeps its current order.
void TIniEdForm::SortedClick(bool on)
{
    CommitFields();
    m_sorted = on;
    SortedItem->setChecked(on);
    if (!on) return;
    // The sections change their order in the file: all are written again.
    for (int i = 0; i < TreeView->topLevelItemCount(); ++i)
        TreeView->topLevelItem(i)->setData(0, kv::kNodeChanged, true);
    MarkModified(nullptr);
    SortIfOn();
}
