#pragma once
// The recently used project files on the main window's menu: newest first, six
// kept, the first five shown. Kept in section "MRU" of the application key.
//
// File paths are kept and compared exactly as given: Linux file names are
// case-sensitive, so "/data/Store.kvd" and "/data/store.kvd" are two files.
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class QAction;
class QMenu;
class TRegistry;

class TxMRU : public QObject
{
    Q_OBJECT
public:
    /// How many files are kept, and how many of them the menu shows.
    static constexpr int kKept = 6;
    static constexpr int kVisible = 5;

    /// `store` defaults to the application key.
    explicit TxMRU(QObject* parent = nullptr, TRegistry* store = nullptr);

    /// Places the entries in `menu` before `before` (at the end when null), then
    /// reads "5", "4", … "0" of section "MRU", adding each non-empty path.
    /// `onClick` receives the path of a clicked entry.
    void InitRecentFiles(QMenu* menu, QAction* before, std::function<void(const QString&)> onClick);
    /// Moves an existing entry to the top, or puts a new one there; a sixth is
    /// hidden, a seventh dropped. An empty path is ignored.
    void AddRecentFile(const QString& path);
    /// Removes the entry of exactly that path; the fifth of the rest shows again.
    void RemoveRecentFile(const QString& path);
    /// Adds `currentPath`, then writes the entries as "0", "1", … from the top,
    /// replacing the whole section.
    void SaveRecentFiles(const QString& currentPath);

    /// The paths, newest first, and the menu actions in the same order.
    QStringList Paths() const;
    QList<QAction*> Actions() const { return m_items; }

private:
    void relayout();
    void discard(QAction* a);
    QAction* find(const QString& path) const;

    TRegistry* m_store;
    QMenu* m_menu = nullptr;
    QAction* m_before = nullptr;
    std::function<void(const QString&)> m_onClick;
    QList<QAction*> m_items;
};
