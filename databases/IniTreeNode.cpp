/*
 * Reads an INI file into sections and keys for the tree editor, and builds the tree items that
 * carry a node's full name, value and changed flag as item data. ReadIniTree walks the loaded
 * document's lines once: each header line opens a new section, and other lines become keys of the
 * most recent section. Every item builder goes through SetNodeName, so the stored full name and
 * the shortened shown text stay in step.
 */
#include "databases/IniTreeNode.h"

#include "base/ini/IniDocument.h"

namespace kv {

namespace {

constexpr qsizetype kLongestCaption = 200;

// A header is any trimmed line that begins with "["; its name is the trimmed text up to the last
// "]". For example, "[ Wall ] ; x" gives "Wall", and a header with no "]" takes everything after
// "[".
bool headerName(const QString& line, QString& name)
{
    const QString t = line.trimmed();
    if (!t.startsWith('[')) return false;
    const qsizetype close = t.lastIndexOf(']');
    name = (close < 0 ? t.mid(1) : t.mid(1, close - 1)).trimmed();
    return true;
}

} // namespace

std::vector<IniSectionText> ReadIniTree(const QString& path)
{
    IniDocument doc;
    std::vector<IniSectionText> sections;
    // A file that does not load yields an empty list.
    if (!doc.Load(path.toStdString())) return sections;
    for (const IniDocument::Line& line : doc.Lines()) {
        const QString text = QString::fromStdString(line.text);
        QString name;
        if (headerName(text, name)) {
            sections.push_back(IniSectionText{name, {}});
            continue;
        }
        const QString t = text.trimmed();
        // Key lines that come before the first header are dropped, because there is no section yet
        // to hold them.
        if (t.isEmpty() || t.startsWith(';') || sections.empty()) continue;
        // Splitting at the first "=" keeps any later ones in the value: "a = b=c" gives the name
        // "a" and the value "b=c".
        const qsizetype eq = t.indexOf('=');
        if (eq < 0)
            sections.back().keys.push_back(IniKeyText{t, QString()});
        else
            sections.back().keys.push_back(IniKeyText{t.left(eq).trimmed(), t.mid(eq + 1).trimmed()});
    }
    return sections;
}

QString NodeCaption(const QString& name)
{
    // A 250-character name shows its first 200 characters followed by "...", a 203-character
    // caption; kNodeName still holds all 250.
    return name.size() <= kLongestCaption ? name : name.left(kLongestCaption) + QStringLiteral("...");
}

void SetNodeName(QTreeWidgetItem* item, const QString& name)
{
    item->setData(0, kNodeName, name);
    item->setText(0, NodeCaption(name));
}

QTreeWidgetItem* NewSectionNode(const QString& name)
{
    auto* item = new QTreeWidgetItem;
    SetNodeName(item, name);
    // A new section starts flagged as changed, since it is not yet in the file.
    item->setData(0, kNodeChanged, true);
    return item;
}

QTreeWidgetItem* NewKeyNode(const QString& name, const QString& value)
{
    auto* item = new QTreeWidgetItem;
    SetNodeName(item, name);
    item->setData(0, kNodeValue, value);
    return item;
}

} // namespace kv
