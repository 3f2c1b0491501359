#include "services/TPlacement.h"
#include "services/TRegistry.h"

#include <QFont>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(ClampToScreen, KeepsWindowsReachable)
{
    struct Case
    {
        QPoint stored;
        QPoint expected;
    };
    const QSize screen(1920, 1080);
    const Case cases[] = {
        {{5000, 100}, {1720, 100}}, {{-30, -5}, {0, 0}},       {{1820, 980}, {1820, 980}},
        {{1821, 981}, {1720, 880}}, {{100, 4000}, {100, 880}}, {{-9999, 9999}, {0, 880}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stored.x() << "," << c.stored.y());
        EXPECT_EQ(kv::ClampToScreen(c.stored, screen), c.expected);
    }
}

class PlacementTest : public ::testing::Test
{
protected:
    QTemporaryDir tmp;
    TRegistry store{tmp.filePath("App.conf")};

    std::unique_ptr<QWidget> form()
    {
        auto w = std::make_unique<QWidget>();
        w->setObjectName("TLeaksForm");
        w->setGeometry(50, 60, 300, 200);
        return w;
    }
};

TEST_F(PlacementTest, SaveThenRestoreGivesTheSamePlace)
{
    auto a = form();
    a->move(120, 90);
    a->resize(410, 330);
    kv::SavePlacementIn(store, a.get(), true);
    EXPECT_EQ(store.ReadInteger("TLeaksForm", "Left", 0), 120);
    EXPECT_EQ(store.ReadInteger("TLeaksForm", "WinState", -1), 0);
    EXPECT_FALSE(store.ReadBool("TLeaksForm", "Visible", true));

    auto b = form();
    kv::RestorePlacementIn(store, b.get(), false, true);
    EXPECT_EQ(b->pos(), QPoint(120, 90));
    EXPECT_EQ(b->size(), QSize(410, 330));
}

TEST_F(PlacementTest, WithoutSizeKeepsTheWindowsSize)
{
    store.WriteInteger("TLeaksForm", "Width", 999);
    store.WriteInteger("TLeaksForm", "Left", 70);
    auto w = form();
    kv::RestorePlacementIn(store, w.get(), false, false);
    EXPECT_EQ(w->width(), 300);
    EXPECT_EQ(w->x(), 70);
}

TEST_F(PlacementTest, StoredPlaceOffTheScreenIsPulledBack)
{
    const QSize screen = QGuiApplication::primaryScreen()->virtualSize();
    store.WriteInteger("TLeaksForm", "Left", 5000);
    store.WriteInteger("TLeaksForm", "Top", -40);
    auto w = form();
    kv::RestorePlacementIn(store, w.get(), false, true);
    EXPECT_EQ(w->x(), screen.width() - 200);
    EXPECT_EQ(w->y(), 0);
}

TEST_F(PlacementTest, BadStoredValuesKeepTheCurrentOnes)
{
    store.WriteString("TLeaksForm", "Left", "left");
    store.WriteString("TLeaksForm", "Top", "");
    store.WriteInteger("TLeaksForm", "Width", 0);
    store.WriteInteger("TLeaksForm", "Height", -5);
    store.WriteInteger("TLeaksForm", "WinState", 7);
    auto w = form();
    kv::RestorePlacementIn(store, w.get(), false, true);
    EXPECT_EQ(w->geometry(), QRect(50, 60, 300, 200));
    EXPECT_EQ(w->windowState(), Qt::WindowNoState);
}

TEST_F(PlacementTest, MaximisedWindowKeepsItsNormalPlace)
{
    auto a = form();
    a->setWindowState(Qt::WindowMaximized);
    a->show();
    kv::SavePlacementIn(store, a.get(), true);
    EXPECT_EQ(store.ReadInteger("TLeaksForm", "WinState", -1), 2);
    EXPECT_TRUE(store.ReadBool("TLeaksForm", "Visible", false));

    auto b = form();
    kv::RestorePlacementIn(store, b.get(), true, true);
    EXPECT_TRUE(b->isVisible());
    EXPECT_TRUE(b->windowState() & Qt::WindowMaximized);
}

TEST_F(PlacementTest, FontRoundTrip)
{
    QFont f("DejaVu Sans", 13);
    f.setBold(true);
    f.setStrikeOut(true);
    kv::SaveFontIn(store, f, "GridFont", QColor(0x10, 0x20, 0x30));
    EXPECT_EQ(store.ReadInteger("GridFont", "Style", -1), 1 + 8);
    EXPECT_EQ(store.ReadInteger("GridFont", "Color", -1), 0x302010);

    QFont g("DejaVu Serif", 9);
    g.setItalic(true);
    QColor c = Qt::black;
    kv::RestoreFontIn(store, g, "GridFont", &c);
    EXPECT_EQ(g.family(), "DejaVu Sans");
    EXPECT_EQ(g.pointSize(), 13);
    EXPECT_TRUE(g.bold());
    EXPECT_FALSE(g.italic());
    EXPECT_TRUE(g.strikeOut());
    EXPECT_EQ(c, QColor(0x10, 0x20, 0x30));
}

TEST_F(PlacementTest, FontWithBadValuesKeepsItsOwn)
{
    store.WriteString("F", "Name", " ");
    store.WriteString("F", "Size", "-3");
    store.WriteString("F", "Color", "0x7FFFFFFF");
    QFont f("DejaVu Sans", 11);
    QColor c = Qt::red;
    kv::RestoreFontIn(store, f, "F", &c);
    EXPECT_EQ(f.family(), "DejaVu Sans");
    EXPECT_EQ(f.pointSize(), 11);
    EXPECT_EQ(c, QColor(Qt::red));
}

} // namespace
