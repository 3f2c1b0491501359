#include "services/TRegistry.h"
#include "services/TxMRU.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QPointer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class MRUTest : public ::testing::Test
{
protected:
    QTemporaryDir tmp;
    TRegistry store{tmp.filePath("App.conf")};
    QMenu menu;
    QAction* exitAction = nullptr;
    QString clicked;

    void SetUp() override
    {
        menu.addAction("&Open...");
        QAction* sep = menu.addSeparator();
        exitAction = menu.addAction("E&xit");
        (void)sep;
    }
    void init(TxMRU& mru)
    {
        mru.InitRecentFiles(&menu, menu.actions().at(1), [this](const QString& p) { clicked = p; });
    }
    static QStringList visible(const TxMRU& mru)
    {
        QStringList v;
        for (QAction* a : mru.Actions())
            if (a->isVisible()) v << a->data().toString();
        return v;
    }
};

TEST_F(MRUTest, SixFilesKeepFiveVisibleAndOneHidden)
{
    TxMRU mru(nullptr, &store);
    init(mru);
    for (const char* f : {"/p/1.kvd", "/p/2.kvd", "/p/3.kvd", "/p/4.kvd", "/p/5.kvd", "/p/6.kvd"})
        mru.AddRecentFile(f);
    EXPECT_EQ(mru.Paths(),
              QStringList({"/p/6.kvd", "/p/5.kvd", "/p/4.kvd", "/p/3.kvd", "/p/2.kvd", "/p/1.kvd"}));
    EXPECT_EQ(visible(mru), QStringList({"/p/6.kvd", "/p/5.kvd", "/p/4.kvd", "/p/3.kvd", "/p/2.kvd"}));

    mru.AddRecentFile("/p/1.kvd"); // reopening the hidden one brings it to the top
    EXPECT_EQ(visible(mru), QStringList({"/p/1.kvd", "/p/6.kvd", "/p/5.kvd", "/p/4.kvd", "/p/3.kvd"}));

    mru.AddRecentFile("/p/7.kvd"); // a seventh drops the oldest
    EXPECT_EQ(mru.Paths().size(), 6);
    EXPECT_FALSE(mru.Paths().contains("/p/2.kvd"));
}

TEST_F(MRUTest, EntriesSitInTheMenuNewestFirst)
{
    TxMRU mru(nullptr, &store);
    init(mru);
    mru.AddRecentFile("/p/a.kvd");
    mru.AddRecentFile("/p/R&D.kvd");
    const QList<QAction*> acts = menu.actions();
    ASSERT_EQ(acts.size(), 5);
    EXPECT_EQ(acts[0]->text(), "&Open...");
    EXPECT_EQ(acts[1]->text(), "/p/R&&D.kvd");
    EXPECT_EQ(acts[2]->text(), "/p/a.kvd");
    EXPECT_TRUE(acts[3]->isSeparator());
    EXPECT_EQ(acts[4], exitAction);
    acts[1]->trigger();
    EXPECT_EQ(clicked, "/p/R&D.kvd");
}

TEST_F(MRUTest, PathsAreComparedExactly)
{
    TxMRU mru(nullptr, &store);
    init(mru);
    mru.AddRecentFile("/data/Store.kvd");
    mru.AddRecentFile("/data/store.kvd");
    EXPECT_EQ(mru.Paths(), QStringList({"/data/store.kvd", "/data/Store.kvd"}));
    mru.RemoveRecentFile("/data/STORE.kvd");
    EXPECT_EQ(mru.Paths().size(), 2);
    mru.RemoveRecentFile("/data/Store.kvd");
    EXPECT_EQ(mru.Paths(), QStringList({"/data/store.kvd"}));
    mru.AddRecentFile("");
    EXPECT_EQ(mru.Paths().size(), 1);
}

TEST_F(MRUTest, AnEntryRemovedByItsOwnClickLivesUntilTheClickEnds)
{
    TxMRU mru(nullptr, &store);
    QPointer<QAction> entry;
    bool aliveInClick = false;
    mru.InitRecentFiles(&menu, menu.actions().at(1), [&](const QString& p) {
        mru.RemoveRecentFile(p); // the file could not be opened
        aliveInClick = !entry.isNull() && entry->data().toString() == p;
    });
    mru.AddRecentFile("/p/gone.kvd");
    entry = mru.Actions().at(0);
    entry->trigger();
    EXPECT_TRUE(aliveInClick);
    EXPECT_FALSE(menu.actions().contains(entry.data()));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(entry.isNull());
}

TEST_F(MRUTest, RemovingShowsTheHiddenOne)
{
    TxMRU mru(nullptr, &store);
    init(mru);
    for (int i = 1; i <= 6; ++i)
        mru.AddRecentFile(QString("/p/%1.kvd").arg(i));
    mru.RemoveRecentFile("/p/4.kvd"); // a file that is no longer there
    EXPECT_EQ(visible(mru), QStringList({"/p/6.kvd", "/p/5.kvd", "/p/3.kvd", "/p/2.kvd", "/p/1.kvd"}));
}

TEST_F(MRUTest, SavedListComesBackInOrder)
{
    {
        TxMRU mru(nullptr, &store);
        init(mru);
        for (int i = 1; i <= 6; ++i)
            mru.AddRecentFile(QString("/p/%1.kvd").arg(i));
        mru.SaveRecentFiles("/p/open.kvd");
        EXPECT_EQ(store.ReadString("MRU", "0", ""), "/p/open.kvd");
        EXPECT_EQ(store.ReadString("MRU", "5", ""), "/p/2.kvd");
    }
    {
        TxMRU mru(nullptr, &store);
        init(mru);
        EXPECT_EQ(mru.Paths(),
                  QStringList({"/p/open.kvd", "/p/6.kvd", "/p/5.kvd", "/p/4.kvd", "/p/3.kvd", "/p/2.kvd"}));
        // A shorter list must not leave old keys behind to come back later.
        for (const QString& p : mru.Paths())
            if (p != "/p/6.kvd") mru.RemoveRecentFile(p);
        mru.SaveRecentFiles("");
    }
    EXPECT_EQ(store.ReadSection("MRU"), QStringList({"0"}));
    TxMRU mru(nullptr, &store);
    init(mru);
    EXPECT_EQ(mru.Paths(), QStringList({"/p/6.kvd"}));
}

} // namespace

namespace {

// A "Reopen" submenu without entries cannot be opened; the first entry enables it.
TEST_F(MRUTest, EmptyListDisablesItsMenu)
{
    QMenu reopen("R&eopen");
    menu.addMenu(&reopen);
    TxMRU mru(nullptr, &store);
    mru.InitRecentFiles(&reopen, nullptr, [](const QString&) {});
    EXPECT_FALSE(reopen.menuAction()->isEnabled());
    mru.AddRecentFile("/p/a.kvd");
    EXPECT_TRUE(reopen.menuAction()->isEnabled());
    mru.RemoveRecentFile("/p/a.kvd");
    EXPECT_FALSE(reopen.menuAction()->isEnabled());
}

} // namespace
