// Running out of memory inside an action is a message, not the end of the program.
#include "app/TGuardedApplication.h"

#include <gtest/gtest.h>

#include <new>

TEST(TGuardedApplication, OutOfMemoryIsShownAndTheEventRefused)
{
    QStringList shown;
    const auto show = [&](const QString& text) { shown << text; };
    EXPECT_FALSE(kv::DeliverGuarded([]() -> bool { throw std::bad_alloc(); }, show));
    EXPECT_EQ(shown, QStringList{kv::kOutOfMemoryText});
    shown.clear();
    EXPECT_TRUE(kv::DeliverGuarded([] { return true; }, show));
    EXPECT_TRUE(shown.isEmpty());
}
