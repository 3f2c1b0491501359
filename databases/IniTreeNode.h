#pragma once
// The nodes of the INI tree editor: what each tree item carries, and the file
// read into sections and keys in file order.
#include <QString>
#include <QStringList>
#include <QTreeWidgetItem>
#include <vector>

namespace kv {

/// Item data of the tree: the full name (the shown text may be shortened), a key's value, and
/// for a section the name it had in the file and whether it differs from the file now.
enum IniNodeRole : int
{
    kNodeName = Qt::UserRole,
    kNodeValue,
    kNodeFileName,
    kNodeChanged,
};

struct IniKeyText
{
    QString name, value;
};

struct IniSectionText
{
    QString name;
    std::vector<IniKeyText> keys;
};

/// The sections of a file in file order (a repeated name gives a second section), each with its
/// keys in file order. A value is the text after the first "=", trimmed, quotes kept; a line
/// without "=" is a key with an empty value; comments, blank lines and lines before the first
/// section are not shown. A missing file gives no sections.
std::vector<IniSectionText> ReadIniTree(const QString& path);

/// Long names are shown shortened, so a file with a huge line stays usable.
QString NodeCaption(const QString& name);

QTreeWidgetItem* NewSectionNode(const QString& name);
QTreeWidgetItem* NewKeyNode(const QString& name, const QString& value);
void SetNodeName(QTreeWidgetItem* item, const QString& name);
inline QString NodeName(const QTreeWidgetItem* item)
{
    return item->data(0, kNodeName).toString();
}
inline QString NodeValue(const QTreeWidgetItem* item)
{
    return item->data(0, kNodeValue).toString();
}
inline bool IsSectionNode(const QTreeWidgetItem* item)
{
    return item->parent() == nullptr;
}

} // namespace kv
