#include "base/KvError.h"
#include "services/TAboutBox.h"
#include "services/TRegistry.h"
#include "services/TVersion.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class AboutBoxTest : public ::testing::Test
{
protected:
    QTemporaryDir tmp;
    void SetUp() override { kv::OpenRegistries(tmp.path(), "Kelvista"); }
};

QString labelText(const QWidget& w, const char* name)
{
    const QLabel* l = w.findChild<QLabel*>(name);
    return l ? l->text() : QString("<missing>");
}

TEST(Version, TitleOfThisProgram)
{
    EXPECT_EQ(kv::VersionText().count('.'), 3);
    EXPECT_EQ(kv::VersionTitle(), "Kelvista " + kv::VersionText());
    EXPECT_EQ(kv::VersionTitle(QCoreApplication::applicationFilePath()), kv::VersionTitle());
    try {
        kv::VersionTitle("/bin/sh");
        FAIL() << "no error";
    } catch (const EKvError& e) {
        EXPECT_STREQ(e.what(), "No Version Info Available.");
    }
}

TEST_F(AboutBoxTest, ShowsProductAndVersion)
{
    TAboutBox box;
    EXPECT_EQ(box.windowTitle(), "About Kelvista");
    EXPECT_EQ(labelText(box, "ProductName"), "Kelvista");
    EXPECT_EQ(labelText(box, "Version"), "Version " + kv::VersionText());
    ASSERT_NE(box.findChild<QCheckBox*>("ShowOnBootup"), nullptr);
    EXPECT_EQ(box.findChild<QCheckBox*>("ShowOnBootup")->text(), "Show this form on program bootup");
    EXPECT_FALSE(box.findChild<QCheckBox*>("ShowOnBootup")->isChecked());
    // The world locations' sources are credited.
    EXPECT_TRUE(labelText(box, "DataCredits").contains("Deutscher Wetterdienst (DWD)"));
    EXPECT_TRUE(labelText(box, "DataCredits").contains("GeoNames (CC BY 4.0)"));
}

TEST_F(AboutBoxTest, TickBoxIsKeptWhenTheBoxCloses)
{
    EXPECT_FALSE(TAboutBox::SplashWanted());
    {
        TAboutBox box;
        box.show();
        box.findChild<QCheckBox*>("ShowOnBootup")->setChecked(true);
        box.findChild<QPushButton*>("OKButton")->click();
        EXPECT_FALSE(box.isVisible());
    }
    EXPECT_EQ(kv::AppRegistry().ReadString("Settings", "SplashScreen", ""), "1");
    EXPECT_TRUE(TAboutBox::SplashWanted());
    TAboutBox again;
    EXPECT_TRUE(again.findChild<QCheckBox*>("ShowOnBootup")->isChecked());
    again.show();
    again.reject(); // closing by other means stores it too
    EXPECT_TRUE(TAboutBox::SplashWanted());
}

TEST_F(AboutBoxTest, SplashHasNoTickBoxNorWebLink)
{
    TAboutBox box;
    box.ShowSplash();
    EXPECT_TRUE(box.IsSplash());
    EXPECT_TRUE(box.isVisible());
    EXPECT_FALSE(box.findChild<QCheckBox*>("ShowOnBootup")->isVisible());
    EXPECT_FALSE(box.findChild<QLabel*>("WebLink")->isVisible());
    EXPECT_TRUE(box.findChild<QLabel*>("StatusLabel")->isVisible());
    EXPECT_EQ(labelText(box, "StatusLabel"), "Loading...");
    // Closing the splash must not overwrite the user's choice.
    kv::AppRegistry().WriteBool("Settings", "SplashScreen", true);
    box.done(QDialog::Accepted);
    EXPECT_TRUE(TAboutBox::SplashWanted());
}

TEST(AboutBox, SplashStaysTwoWholeSeconds)
{
    EXPECT_EQ(TAboutBox::kSplashWaitMs, 2000);
    const qint64 elapsed[] = {0, 500, 1999, 2000, 2600, -5};
    const int remaining[] = {2000, 1500, 1, 0, 0, 2000};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(elapsed[i]);
        EXPECT_EQ(TAboutBox::SplashRemainingMs(elapsed[i]), remaining[i]);
    }
}

} // namespace
