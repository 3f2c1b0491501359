#include "services/TCompanions.h"
#include "services/TFolders.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class CompanionTest : public ::testing::Test
{
protected:
    QTemporaryDir tmp;
    QString log() const { return tmp.filePath("companion.log"); }

    void SetUp() override
    {
        qputenv("KELVISTA_RUNTIME_DIR", tmp.path().toUtf8());
        qputenv("KV_COMPANION_LOG", log().toUtf8());
    }
    void TearDown() override
    {
        qunsetenv("KELVISTA_RUNTIME_DIR");
        qunsetenv("KV_COMPANION_LOG");
    }
    QStringList logLines() const
    {
        QFile f(log());
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
        return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    }
    bool waitForLines(int n) const
    {
        return QTest::qWaitFor([&] { return logLines().size() >= n; }, 15000);
    }
};

TEST_F(CompanionTest, MissingProgramIsReported)
{
    const QString path = tmp.filePath("nothere");
    QString message;
    EXPECT_EQ(kv::StartCompanion(path, "", &message), TCompanionResult::NotFound);
    EXPECT_EQ(message, path + "\nnot found...");
}

TEST_F(CompanionTest, FileThatCannotRunIsReported)
{
    const QString script = tmp.filePath("notes.txt");
    QFile f(script);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    for (const QString& path : {script, tmp.path()}) {
        SCOPED_TRACE(path.toStdString());
        QString message;
        EXPECT_EQ(kv::StartCompanion(path, "x", &message), TCompanionResult::NotExecutable);
        EXPECT_EQ(message, path + "\nProgram not executable...");
    }
}

TEST_F(CompanionTest, StartsOnceThenPassesTheTextToTheRunningOne)
{
    const QString program = KV_TEST_COMPANION;
    ASSERT_TRUE(QFileInfo(program).isExecutable());
    QString message;
    ASSERT_EQ(kv::StartCompanion(program, "cold store.kvd", &message), TCompanionResult::Started);
    EXPECT_TRUE(message.isEmpty());
    ASSERT_TRUE(waitForLines(1));
    EXPECT_EQ(logLines().value(0), "started cold store.kvd");

    EXPECT_EQ(kv::StartCompanion(program, "-20/-21", &message), TCompanionResult::Passed);
    ASSERT_TRUE(waitForLines(2));
    EXPECT_EQ(logLines().value(1), "message 3 -20/-21");

    EXPECT_TRUE(kv::SendCompanionMessage(kv::CompanionSocketName(program), 9, "quit"));
    ASSERT_TRUE(waitForLines(3));
    const QStringList lines = logLines();
    EXPECT_EQ(lines.value(2), "message 9 quit");
    EXPECT_EQ(lines.filter("started").size(), 1);
}

TEST_F(CompanionTest, NoListenerMeansNotRunning)
{
    EXPECT_FALSE(kv::SendCompanionMessage(tmp.filePath("vantorel-none"), 3, "x", 200));
}

} // namespace

namespace {

TEST(CompanionList, ReadFromTheMainSettingsFile)
{
    QTemporaryDir tmp;
    TFolders folders;
    folders.ExeDir = "/opt/k/bin/";
    kv::SetFolders(folders);
    QFile f(tmp.filePath("Kelvista.ini"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[Data files]\nx=1\n\n[Companions]\n&Psychrometric Chart=/opt/vantorel/bin/psychart\n"
            "Coil Selector=coilsel\nNo path=\n=nocaption\n");
    f.close();
    const QList<TCompanion> list = kv::ReadCompanions(tmp.filePath("Kelvista.ini"));
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[0].Caption, "&Psychrometric Chart");
    EXPECT_EQ(list[0].Path, "/opt/vantorel/bin/psychart");
    EXPECT_EQ(list[1].Caption, "Coil Selector");
    EXPECT_EQ(list[1].Path, "/opt/k/bin/coilsel");
    EXPECT_TRUE(kv::ReadCompanions(tmp.filePath("none.ini")).isEmpty());
}

} // namespace
