#include "services/TAppStart.h"
#include "services/TFolders.h"
#include "services/TInstallMerge.h"
#include "services/TRegistry.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <deque>

namespace {

void writeFile(const QString& path, const QString& text, int ageSeconds = 0)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text.toUtf8());
    f.flush();
    // Distinct modification times without waiting: date the file back.
    f.setFileTime(QDateTime::currentDateTime().addSecs(-ageSeconds), QFileDevice::FileModificationTime);
}

QString readFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return "<missing>";
    return QString::fromUtf8(f.readAll()).remove('\r');
}

/// One question as the asker saw it.
struct Question
{
    QString file, section;
    QStringList live, install;
};

/// Answers from a script and records the questions.
class ScriptedAsker : public TMergeAsker
{
public:
    ScriptedAsker(std::deque<TMergeAnswer>& answers, std::vector<Question>& asked)
        : m_answers(answers), m_asked(asked)
    {
    }
    TMergeAnswer Ask(const QString& file, const QString& section, const QStringList& live,
                     const QStringList& install) override
    {
        m_asked.push_back({file, section, live, install});
        if (m_answers.empty()) return TMergeAnswer::Keep;
        const TMergeAnswer a = m_answers.front();
        m_answers.pop_front();
        return a;
    }

private:
    std::deque<TMergeAnswer>& m_answers;
    std::vector<Question>& m_asked;
};

class InstallMergeTest : public ::testing::Test
{
protected:
    QTemporaryDir tmp;
    TRegistry ledger{tmp.filePath("App.conf")};
    TInstallMerge merge{ledger};
    std::deque<TMergeAnswer> answers;
    std::vector<Question> asked;
    int askersMade = 0;

    QString live(const QString& name = "Produce.dat") const { return tmp.filePath("live/" + name); }
    QString inst(const QString& name = "Produce.dat") const { return tmp.filePath("inst/" + name); }
    TDataFileEntry entry(const QString& name = "Produce.dat") const
    {
        return {name, live(name), inst(name), "x"};
    }

    void SetUp() override
    {
        merge.SetAskerFactory([this] {
            ++askersMade;
            return std::make_unique<ScriptedAsker>(answers, asked);
        });
    }
};

const char* const kLive = "[Beef]\nTf=-1.7\nCp=3.2\nNote=mine\n\n[Cod]\nTf=-2.2\n\n[Mine only]\na=1\n";

TEST_F(InstallMergeTest, QuietCasesAskNothing)
{
    writeFile(live(), kLive, 60);
    // New section, equal section with a key less, values equal but for letter case.
    writeFile(inst(), "[Beef]\nTF=-1.7\ncp=3.2\n\n[Cod]\nTf=-2.2\n\n[Apple]\nTf=-1.1\n");
    EXPECT_TRUE(merge.Run({entry()}).isEmpty());
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(askersMade, 0);
    const QString text = readFile(live());
    EXPECT_TRUE(text.contains("[Apple]\nTf=-1.1")) << text.toStdString();
    EXPECT_TRUE(text.contains("Note=mine"));
    EXPECT_TRUE(text.contains("[Mine only]\na=1"));
    EXPECT_FALSE(merge.Pending(entry()));
    EXPECT_EQ(readFile(tmp.filePath("live/Produce.bak")), kLive);
}

TEST_F(InstallMergeTest, NothingNewInstalledWritesNoFile)
{
    writeFile(live(), kLive, 60);
    writeFile(inst(), "[Apple]\nTf=-1.1\n", 120);
    writeFile(live("materials.dat"), "[Brick]\nk=0.7\n", 60);
    writeFile(inst("materials.dat"), "[Brick]\nk=0.7\n", 120);
    const QList<TDataFileEntry> entries = {entry(), entry("materials.dat")};
    EXPECT_TRUE(merge.Run(entries).isEmpty());
    QFile::remove(tmp.filePath("live/Produce.bak"));
    QFile::remove(tmp.filePath("live/materials.bak"));
    const QDateTime before = QFileInfo(live()).lastModified();

    EXPECT_TRUE(merge.Run(entries).isEmpty()); // the next start: nothing changed
    EXPECT_EQ(QDir(tmp.filePath("live")).entryList(QDir::Files),
              QStringList({"materials.dat", "Produce.dat"}));
    EXPECT_EQ(QFileInfo(live()).lastModified(), before);
}

TEST_F(InstallMergeTest, RecordFilesAreReplacedWhole)
{
    // Bytes that would make no sense as INI sections: the newer installed copy is taken whole.
    const QString oldRecords = QString("[x]\na=1\n") + QChar(0x7F);
    writeFile(live("Europe.wdb"), oldRecords, 60);
    writeFile(inst("Europe.wdb"), "new records");
    writeFile(live("Cities.tsv"), "Paris\t\tFR\n", 60);
    writeFile(inst("Cities.tsv"), "Paris\t\tFR\nLyon\t\tFR\n");
    EXPECT_TRUE(merge.Run({entry("Europe.wdb"), entry("Cities.tsv")}).isEmpty());
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(readFile(live("Europe.wdb")), "new records");
    EXPECT_EQ(readFile(live("Cities.tsv")), "Paris\t\tFR\nLyon\t\tFR\n");
    EXPECT_EQ(readFile(live("Europe.bak")), oldRecords);
    EXPECT_FALSE(merge.Pending(entry("Europe.wdb")));
}

TEST_F(InstallMergeTest, LetterheadAndLogoStayTheUsers)
{
    writeFile(live("LetterHead.txt"), "My Company\n", 60);
    writeFile(inst("LetterHead.txt"), "Your Company Name\n");
    writeFile(live("ReportLogo.gif"), "GIF89a mine", 60);
    writeFile(inst("ReportLogo.gif"), "GIF89a shipped");
    EXPECT_TRUE(merge.Run({entry("LetterHead.txt"), entry("ReportLogo.gif")}).isEmpty());
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(readFile(live("LetterHead.txt")), "My Company\n");
    EXPECT_EQ(readFile(live("ReportLogo.gif")), "GIF89a mine");
    EXPECT_FALSE(QFileInfo::exists(live("ReportLogo.bak")));
    EXPECT_FALSE(merge.Pending(entry("ReportLogo.gif")));
    // A copy the user has removed comes back.
    QFile::remove(live("ReportLogo.gif"));
    EXPECT_TRUE(merge.Run({entry("ReportLogo.gif")}).isEmpty());
    EXPECT_EQ(readFile(live("ReportLogo.gif")), "GIF89a shipped");
}

TEST_F(InstallMergeTest, CaseInsensitiveTextsCountAsEqual)
{
    writeFile(live(), "[Beef]\nName=ABC\n", 60);
    writeFile(inst(), "[BEEF]\nname=abc\n");
    merge.Run({entry()});
    EXPECT_TRUE(asked.empty());
}

TEST_F(InstallMergeTest, EachAnswer)
{
    struct Case
    {
        const char* name;
        std::vector<TMergeAnswer> script;
        bool beefReplaced, codReplaced, installStillPending;
        size_t questions;
    };
    const Case cases[] = {
        {"keep", {TMergeAnswer::Keep, TMergeAnswer::Keep}, false, false, false, 2},
        {"replace", {TMergeAnswer::Replace, TMergeAnswer::Keep}, true, false, false, 2},
        {"accept all", {TMergeAnswer::AcceptAll}, true, true, false, 1},
        {"later", {TMergeAnswer::Later}, false, false, true, 1},
        {"replace then later", {TMergeAnswer::Replace, TMergeAnswer::Later}, true, false, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ledger.EraseSection("Installed data");
        asked.clear();
        answers.assign(c.script.begin(), c.script.end());
        writeFile(live(), kLive, 60);
        writeFile(inst(), "[Beef]\nTf=-1.8\nCp=3.2\n\n[Cod]\nTf=-2.0\n");
        merge.Run({entry()});
        const QString text = readFile(live());
        EXPECT_EQ(asked.size(), c.questions);
        EXPECT_EQ(text.contains("Tf=-1.8"), c.beefReplaced) << text.toStdString();
        EXPECT_EQ(text.contains("Note=mine"), !c.beefReplaced);
        EXPECT_EQ(text.contains("Tf=-2.0"), c.codReplaced);
        EXPECT_TRUE(text.contains("[Mine only]"));
        EXPECT_EQ(merge.Pending(entry()), c.installStillPending);
    }
}

TEST_F(InstallMergeTest, QuestionShowsBothSections)
{
    writeFile(live(), kLive, 60);
    writeFile(inst(), "[Cod]\nTf=-2.0\nCp=3.6\n");
    answers = {TMergeAnswer::Keep};
    merge.Run({entry()});
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].file, "Produce.dat");
    EXPECT_EQ(asked[0].section, "Cod");
    EXPECT_EQ(asked[0].live, QStringList({"Tf=-2.2"}));
    EXPECT_EQ(asked[0].install, QStringList({"Tf=-2.0", "Cp=3.6"}));
}

TEST_F(InstallMergeTest, DecideLaterAsksAgainNextStart)
{
    writeFile(live(), kLive, 60);
    writeFile(inst(), "[Beef]\nTf=-1.8\n");
    answers = {TMergeAnswer::Later, TMergeAnswer::Keep};
    merge.Run({entry()});
    EXPECT_TRUE(QFile::exists(inst()));
    merge.Run({entry()});
    EXPECT_EQ(asked.size(), 2u);
    merge.Run({entry()}); // kept: taken in, nothing more to ask
    EXPECT_EQ(asked.size(), 2u);
}

TEST_F(InstallMergeTest, FileStates)
{
    // Only the installed copy: copied in, writable, with the installed time.
    writeFile(inst("boxes.dat"), "[Small]\nlength=3\n", 3600);
    QFile(inst("boxes.dat")).setPermissions(QFile::ReadOwner | QFile::ReadGroup);
    // Only the live copy, and neither: nothing happens.
    writeFile(live("materials.dat"), "[Brick]\nk=0.7\n");
    const QList<TDataFileEntry> entries = {entry("boxes.dat"), entry("materials.dat"), entry("none.dat")};
    EXPECT_TRUE(merge.Run(entries).isEmpty());
    EXPECT_EQ(readFile(live("boxes.dat")), "[Small]\nlength=3\n");
    EXPECT_TRUE(QFileInfo(live("boxes.dat")).isWritable());
    EXPECT_EQ(QFileInfo(live("boxes.dat")).lastModified(), QFileInfo(inst("boxes.dat")).lastModified());
    EXPECT_TRUE(QFile::exists(inst("boxes.dat")));   // the installation's copy stays...
    EXPECT_FALSE(merge.Pending(entry("boxes.dat"))); // ...but counts as taken
    EXPECT_FALSE(QFile::exists(live("none.dat")));
    EXPECT_EQ(readFile(live("materials.dat")), "[Brick]\nk=0.7\n");

    // The user edits the copy; a later start changes nothing.
    writeFile(live("boxes.dat"), "[Small]\nlength=4\n");
    merge.Run(entries);
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(readFile(live("boxes.dat")), "[Small]\nlength=4\n");

    // A copy the user has lost comes back.
    QFile::remove(live("boxes.dat"));
    merge.Run(entries);
    EXPECT_EQ(readFile(live("boxes.dat")), "[Small]\nlength=3\n");
    writeFile(live("boxes.dat"), "[Small]\nlength=4\n", 60);

    // A newer installation is merged and asked about.
    QFile(inst("boxes.dat")).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    writeFile(inst("boxes.dat"), "[Small]\nlength=5\n");
    answers = {TMergeAnswer::Replace};
    merge.Run(entries);
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_EQ(readFile(live("boxes.dat")), "[Small]\nlength=5\n");
}

TEST_F(InstallMergeTest, SameTimeMeansAlreadyTaken)
{
    writeFile(live(), "[Beef]\nTf=-1.7\n", 100);
    writeFile(inst(), "[Beef]\nTf=-9\n");
    QFile f(inst());
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.setFileTime(QFileInfo(live()).lastModified(), QFileDevice::FileModificationTime);
    f.close();
    merge.SetDeleteInstalledCopies(true);
    merge.Run({entry()});
    EXPECT_TRUE(asked.empty());
    EXPECT_FALSE(QFile::exists(inst())); // a staging copy is consumed
    EXPECT_EQ(readFile(live()), "[Beef]\nTf=-1.7\n");
}

TEST_F(InstallMergeTest, BuildTreeCopyIsNeverTouched)
{
    writeFile(inst(), "[Beef]\nTf=-1.7\n");
    merge.SetDeleteInstalledCopies(true);
    merge.Run({{"Produce.dat", inst(), inst(), "x"}});
    EXPECT_EQ(readFile(inst()), "[Beef]\nTf=-1.7\n");
    EXPECT_FALSE(QFile::exists(tmp.filePath("inst/Produce.bak")));
}

TEST(ReadDataFiles, EntriesAndPlaceholders)
{
    QTemporaryDir tmp;
    writeFile(tmp.filePath("Kelvista.ini"), "[Data files]\n"
                                            "Produce.dat={data},{install},products\n"
                                            "Kelvista.ini = {program} , /opt/k/share , settings\n"
                                            "Short.dat={data},{install}\n"
                                            "Rel.dat=sub,other/,note,extra\n");
    const TMergeFolders f{"/home/u/p/", "/home/u/d/", "/usr/share/kelvista/"};
    const QList<TDataFileEntry> e = kv::ReadDataFiles(tmp.filePath("Kelvista.ini"), f);
    ASSERT_EQ(e.size(), 3);
    EXPECT_EQ(e[0].LivePath, "/home/u/d/Produce.dat");
    EXPECT_EQ(e[0].InstallPath, "/usr/share/kelvista/Produce.dat");
    EXPECT_EQ(e[0].Note, "products");
    EXPECT_EQ(e[1].LivePath, "/home/u/p/Kelvista.ini");
    EXPECT_EQ(e[1].InstallPath, "/opt/k/share/Kelvista.ini");
    EXPECT_EQ(e[2].LivePath, tmp.filePath("sub/Rel.dat"));
    EXPECT_EQ(e[2].InstallPath, tmp.filePath("other/Rel.dat"));
    EXPECT_TRUE(kv::ReadDataFiles(tmp.filePath("missing.ini"), f).isEmpty());
}

TEST(StartMerge, FirstStartFillsThePerUserFolders)
{
    QTemporaryDir tmp;
    TFolders folders;
    folders.ProgramName = "Kelvista";
    folders.InstallDir = tmp.filePath("share/kelvista/");
    folders.ProgramDir = tmp.filePath("config/Vantorel/Kelvista/");
    folders.DataDir = tmp.filePath("data/Vantorel/Common Files/");
    writeFile(folders.InstallDir + "Kelvista.ini", "[Data files]\nKelvista.ini={program},{install},s\n"
                                                   "Produce.dat={data},{install},p\n");
    writeFile(folders.InstallDir + "Produce.dat", "[Beef]\nTf=-1.7\n");
    TRegistry ledger(tmp.filePath("App.conf"));
    EXPECT_TRUE(kv::RunInstallMerge(folders, ledger).isEmpty());
    EXPECT_EQ(readFile(folders.DataDir + "Produce.dat"), "[Beef]\nTf=-1.7\n");
    EXPECT_TRUE(readFile(folders.MainIniFile()).contains("[Data files]"));

    // A newer installation with a changed section: the real dialog asks; "Use install data".
    writeFile(folders.DataDir + "Produce.dat", "[Beef]\nTf=-1.6\n", 3600);
    writeFile(folders.InstallDir + "Produce.dat", "[Beef]\nTf=-1.8\n");
    bool clicked = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || clicked) return;
        EXPECT_EQ(w->windowTitle(), "Install notice: Produce.dat");
        clicked = true;
        w->findChild<QPushButton*>("ReplaceBtn")->click();
    });
    poll.start(10);
    EXPECT_TRUE(kv::RunInstallMerge(folders, ledger).isEmpty());
    EXPECT_TRUE(clicked);
    EXPECT_EQ(readFile(folders.DataDir + "Produce.dat"), "[Beef]\nTf=-1.8\n");
}

} // namespace
