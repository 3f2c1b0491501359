#include "base/KvError.h"
#include "services/TFolders.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

/// A fake machine: a prefix with bin/ (and a CMakeCache.txt when it is a build
/// tree), XDG homes and a documents folder, all in a temporary folder.
class FoldersTest : public ::testing::Test
{
protected:
    QTemporaryDir tmp;
    QString root() const { return tmp.path() + '/'; }

    TFolderInputs inputs(bool buildTree)
    {
        QDir().mkpath(root() + "prefix/bin");
        if (buildTree) {
            QFile marker(root() + "prefix/CMakeCache.txt");
            EXPECT_TRUE(marker.open(QIODevice::WriteOnly));
        }
        TFolderInputs in;
        in.exeDir = root() + "prefix/bin";
        in.configHome = root() + "config";
        in.dataHome = root() + "data";
        in.documents = root() + "docs";
        in.desktop = root() + "desk";
        return in;
    }
};

TEST_F(FoldersTest, PortableUsesTheBuildTreeData)
{
    TFolders f = TFolders::Resolve(inputs(true));
    EXPECT_EQ(f.Mode, TFolderMode::Portable);
    EXPECT_EQ(f.ExeDir, root() + "prefix/bin/");
    EXPECT_EQ(f.InstallDir, root() + "prefix/share/kelvista/");
    EXPECT_EQ(f.ProgramDir, f.InstallDir);
    EXPECT_EQ(f.DataDir, f.InstallDir);
    EXPECT_EQ(f.SettingsDir, root() + "config/Vantorel/");
    EXPECT_EQ(f.MainIniFile(), f.InstallDir + "Kelvista.ini");
}

TEST_F(FoldersTest, InstalledUsesPerUserCopies)
{
    TFolders f = TFolders::Resolve(inputs(false));
    EXPECT_EQ(f.Mode, TFolderMode::Installed);
    EXPECT_EQ(f.InstallDir, root() + "prefix/share/kelvista/");
    EXPECT_EQ(f.ProgramDir, root() + "config/Vantorel/Kelvista/");
    EXPECT_EQ(f.DataDir, root() + "data/Vantorel/Common Files/");
    EXPECT_EQ(f.UserDir, root() + "docs/Vantorel/Kelvista/");
    EXPECT_EQ(f.Desktop, root() + "desk/");
    EXPECT_EQ(f.MakerDir, root() + "config/Vantorel/");
}

TEST_F(FoldersTest, EnvironmentOverridesEachFolder)
{
    for (bool buildTree : {true, false}) {
        SCOPED_TRACE(buildTree ? "portable" : "installed");
        TFolderInputs in = inputs(buildTree);
        in.envProgram = root() + "p";
        in.envData = root() + "d/";
        in.envSettings = root() + "s";
        TFolders f = TFolders::Resolve(in);
        EXPECT_EQ(f.ProgramDir, root() + "p/");
        EXPECT_EQ(f.DataDir, root() + "d/");
        EXPECT_EQ(f.SettingsDir, root() + "s/");
        EXPECT_EQ(f.InstallDir, root() + "prefix/share/kelvista/");
    }
}

TEST_F(FoldersTest, MissingDocumentsStopsTheStart)
{
    TFolderInputs in = inputs(false);
    in.documents.clear();
    try {
        TFolders::Resolve(in);
        FAIL() << "no error";
    } catch (const EKvError& e) {
        EXPECT_STREQ(e.what(), "Could not find My Documents folder location.");
    }
}

TEST_F(FoldersTest, CreateFoldersFallsBackToProgramFolder)
{
    TFolders f = TFolders::Resolve(inputs(false));
    // A file where the documents folder should be: the user folder cannot be made.
    QFile blocker(root() + "docs");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    f.CreateFolders();
    EXPECT_TRUE(QDir(f.ProgramDir).exists());
    EXPECT_TRUE(QDir(f.DataDir).exists());
    EXPECT_TRUE(QDir(f.SettingsDir).exists());
    EXPECT_EQ(f.UserDir, f.ProgramDir);
}

TEST(MakerFolder, FoundFromTheProgramFolder)
{
    struct Case
    {
        const char* program;
        const char* maker;
    };
    const Case cases[] = {
        {"/opt/vantorel/Kelvista/", "/opt/Vantorel/"},
        {"/home/u/.config/Vantorel/Kelvista/", "/home/u/.config/Vantorel/"},
        {"/opt/VTL/Kelvista/", "/opt/VTL/"},
        {"/home/vtlee/kelvista/", "/usr/Vantorel/"},
        {"/opt/vantorelx/", "/usr/Vantorel/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program);
        EXPECT_EQ(kv::MakerFolder(c.program, "/usr"), QString(c.maker));
    }
}

} // namespace
