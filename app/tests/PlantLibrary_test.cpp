// Loading the plant selection library: where it is looked for, what is passed,
// and every way the call can fail, on small stand-ins built with the tests.
#include "app/PlantLibrary.h"
#include "testsupport/TempFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

QString fake(const char* kind)
{
    return QStringLiteral(KV_FAKE_PLANT_LIBS "/") + kind;
}

kv::TPlantQuery query()
{
    kv::TPlantQuery q;
    q.DataFile = QString::fromUtf8("/données/plants.csv");
    q.Range = "Alpha";
    q.Refrigerant = "R404A";
    q.Te = -14.5;
    q.Tc = 47;
    q.Duty = 12.345;
    return q;
}

} // namespace

TEST(PlantLibrary, FailuresGiveTheirTexts)
{
    kv::test::TempFolder empty;
    const struct
    {
        QStringList folders;
        QString text;
    } cases[] = {
        {{}, "Mirokan DLL not found..."},
        {{QString::fromStdString(empty.path().string())}, "Mirokan DLL not found..."},
        {{fake("NoEntry")}, "\"SelectModel\" function not found..."},
        {{fake("NullText")}, "Error trying to select plant..."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(kv::RunPlantLibrary(c.folders, query()), c.text);
    }
}

TEST(PlantLibrary, ArgumentsArrivePassedInOrderAsUtf8)
{
    EXPECT_EQ(kv::RunPlantLibrary({fake("EchoText")}, query()),
              QString::fromUtf8("/données/plants.csv|Alpha|R404A|-14.5|47|12.345"));
}

TEST(PlantLibrary, FirstFolderHoldingTheLibraryIsUsed)
{
    kv::test::TempFolder empty;
    const QString none = QString::fromStdString(empty.path().string());
    EXPECT_EQ(kv::RunPlantLibrary({none, fake("NullText"), fake("EchoText")}, query()),
              "Error trying to select plant...");
    EXPECT_TRUE(
        kv::RunPlantLibrary({none, fake("EchoText"), fake("NullText")}, query()).startsWith("/données"));
}

TEST(PlantLibrary, RelativeFoldersAreNeverSearched)
{
    // Even when the working folder holds a library, a relative folder is passed over.
    const QString saved = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(fake("EchoText")));
    const QString text = kv::RunPlantLibrary({".", "", "EchoText", "../EchoText"}, query());
    QDir::setCurrent(saved);
    EXPECT_EQ(text, "Mirokan DLL not found...");
}

TEST(PlantLibrary, FileThatIsNoLibraryIsNotLoaded)
{
    kv::test::TempFolder folder;
    QFile file(QString::fromStdString(folder.file(kv::kPlantLibraryName)));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a library");
    file.close();
    EXPECT_EQ(kv::RunPlantLibrary({QString::fromStdString(folder.path().string())}, query()),
              "Mirokan DLL not found...");
}

TEST(PlantLibrary, LongAnswerIsCutAt64KBOnAWholeCharacter)
{
    // 65,535 letters, then a two-byte "é" that the 64 KB mark splits: it goes entirely.
    const QString text = kv::RunPlantLibrary({fake("LongText")}, query());
    EXPECT_EQ(text.size(), 65535);
    EXPECT_EQ(text, QString(65535, 'x'));
}

TEST(PlantLibrary, ProgramFolderComesFirst)
{
    QStringList folders = kv::PlantLibraryFolders();
    ASSERT_FALSE(folders.isEmpty());
    EXPECT_EQ(folders.first(), QCoreApplication::applicationDirPath());
    EXPECT_EQ(folders.removeDuplicates(), 0);
}
