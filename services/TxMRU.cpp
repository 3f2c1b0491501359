#include "services/TxMRU.h"

#include "services/TRegistry.h"

#include <QAction>
#include <QMenu>

namespace {

const char* const kSection = "MRU";

/// A menu caption that shows the path itself: "&" would otherwise be a mnemonic.
QString captionOf(const QString& path)
{
    QString c = path;
    return c.replace('&', "&&");
}

} // namespace

TxMRU::TxMRU(QObject* parent, TRegistry* store) : QObject(parent), m_store(store ? store : &kv::AppRegistry())
{
}

void TxMRU::InitRecentFiles(QMenu* menu, QAction* before, std::function<void(const QString&)> onClick)
{
    m_menu = menu;
    m_before = before;
    m_onClick = std::move(onClick);
    for (int i = kKept - 1; i >= 0; --i) {
        const QString path = m_store->ReadString(kSection, QString::number(i), QString());
        if (!path.trimmed().isEmpty()) AddRecentFile(path);
    }
    relayout();
}

QAction* TxMRU::find(const QString& path) const
{
    for (QAction* a : m_items)
        if (a->data().toString() == path) return a;
    return nullptr;
}

void TxMRU::AddRecentFile(const QString& path)
{
    if (path.trimmed().isEmpty()) return;
    QAction* a = find(path);
    if (a) {
        m_items.removeOne(a);
    } else {
        a = new QAction(captionOf(path), this);
        a->setData(path);
        connect(a, &QAction::triggered, this, [this, a] {
            if (m_onClick) m_onClick(a->data().toString());
        });
    }
    m_items.prepend(a);
    while (m_items.size() > kKept)
        discard(m_items.takeLast());
    relayout();
}

void TxMRU::RemoveRecentFile(const QString& path)
{
    QAction* a = find(path);
    if (!a) return;
    m_items.removeOne(a);
    discard(a);
    relayout();
}

void TxMRU::SaveRecentFiles(const QString& currentPath)
{
    AddRecentFile(currentPath);
    // The whole section is rewritten: a key left from a longer list would
    // bring back a file that was removed from the menu.
    m_store->EraseSection(kSection);
    for (int i = 0; i < m_items.size(); ++i)
        m_store->WriteString(kSection, QString::number(i), m_items[i]->data().toString());
}

QStringList TxMRU::Paths() const
{
    QStringList paths;
    for (const QAction* a : m_items)
        paths << a->data().toString();
    return paths;
}

// The entry may be the one whose click is running (a file that cannot be opened any more is
// removed from its own click): it leaves the menu now and is deleted once the click is over.
void TxMRU::discard(QAction* a)
{
    if (m_menu) m_menu->removeAction(a);
    a->deleteLater();
}

void TxMRU::relayout()
{
    for (int i = 0; i < m_items.size(); ++i)
        m_items[i]->setVisible(i < kVisible);
    if (!m_menu) return;
    for (QAction* a : m_items) {
        m_menu->removeAction(a);
        m_menu->insertAction(m_before, a);
    }
    // A menu with nothing to choose cannot be opened.
    bool any = false;
    for (const QAction* a : m_menu->actions())
        any = any || (a->isVisible() && !a->isSeparator());
    m_menu->menuAction()->setEnabled(any);
}
