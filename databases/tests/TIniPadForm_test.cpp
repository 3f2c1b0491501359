/*
 * Drives the INI editor form through its public calls, its named menu actions and simulated
 * keystrokes, and checks what each leaves in the text, the status line, the file on disk or the
 * printer. File tests write raw bytes into a temporary directory and read them back, so decoding
 * on load and CRLF line ends on save are checked byte for byte. Questions and messages go through
 * SetAskFunc and SetMessageFunc, so no test waits on a modal box. Each test builds its own form
 * and shares nothing with the others.
 */
#include "databases/IniFindDialog.h"
#include "databases/IniHighlighter.h"
#include "databases/IniTextEdit.h"
#include "databases/TIniPadForm.h"

#include <QAction>
#include <QPrinter>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// An unopenable file gives an empty array, so a file that was never written compares unequal to
// any expected content instead of aborting the test.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// ASSERT_TRUE inside a void helper returns only from the helper on failure; the calling test keeps
// running and fails later on the content checks.
void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

TEST(TIniPadForm, KeepsWindowsEncodingAndLineEnds)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Settings.ini");
    // The literal is split right after the escape because in "\xb0C" the C would be read as a
    // further hex digit of the same escape.
    writeAll(path, "[CalcSettings]\r\nUnit=\xb0"
                   "C\r\n");
    TIniPadForm form;
    form.SetFileName(path);
    form.LoadFile();
    // In memory the text has plain \n line ends, and the single non-ASCII byte has become one
    // character.
    EXPECT_EQ(form.Text(), QString::fromUtf8("[CalcSettings]\nUnit=°C\n"));
    EXPECT_EQ(form.StatusText(), "Ready...");
    EXPECT_FALSE(form.Modified());
    // The append marks the text changed; SaveFile must turn each \n back into \r\n and write the
    // character as the same single byte it was read from.
    form.SetText(form.Text() + "RoomRH=0.85\n");
    ASSERT_TRUE(form.SaveFile());
    EXPECT_TRUE(form.Saved());
    EXPECT_EQ(readAll(path), QByteArray("[CalcSettings]\r\nUnit=\xb0"
                                        "C\r\nRoomRH=0.85\r\n"));
}

TEST(TIniPadForm, NewFileAndFailedSave)
{
    QTemporaryDir dir;
    TIniPadForm form;
    form.SetFileName(dir.filePath("new.ini"));
    // The named file does not exist yet; loading it leaves an empty text and a later save still
    // succeeds.
    form.LoadFile();
    form.SetText("[A]\nk=1");
    ASSERT_TRUE(form.SaveFile());
    // No line end is added after the last line: the text has no final \n, so the file has no final
    // \r\n.
    EXPECT_EQ(readAll(dir.filePath("new.ini")), QByteArray("[A]\r\nk=1"));

    // A path under folders that do not exist makes the write fail; SaveFile returns false and the
    // status line names the failure.
    form.SetFileName(dir.filePath("no/such/folder/x.ini"));
    EXPECT_FALSE(form.SaveFile());
    EXPECT_TRUE(form.StatusText().startsWith("Unable to write to "));
}

TEST(TIniPadForm, CancelOnClosingKeepsTheWindowAndTheText)
{
    QTemporaryDir dir;
    TIniPadForm form;
    form.SetFileName(dir.filePath("Settings.ini"));
    form.LoadFile();
    form.show();
    form.SetText("[CalcSettings]\nRoomRH=0.85\n");
    QStringList questions;
    QMessageBox::StandardButton answer = QMessageBox::Cancel;
    // Every save question goes through this function, which records it and returns whatever answer
    // holds at that moment; the reference capture lets the test change the reply between reject()
    // calls.
    form.SetAskFunc([&](const QString& q) {
        questions << q;
        return answer;
    });
    // Unsaved text makes reject() ask exactly once; Cancel keeps the window open and the text as
    // it was.
    form.reject();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.Text(), "[CalcSettings]\nRoomRH=0.85\n");
    EXPECT_EQ(questions, QStringList({dir.filePath("Settings.ini") + " not saved.\nSave now?"}));
    // No closes the window without writing, so the file never appears and Saved stays false.
    answer = QMessageBox::No;
    form.reject();
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(QFile::exists(dir.filePath("Settings.ini")));
    EXPECT_FALSE(form.Saved());

    form.show();
    form.SetText("[A]\n");
    // Yes saves before closing, and the saved file gets CRLF line ends like any other save.
    answer = QMessageBox::Yes;
    form.reject();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(readAll(dir.filePath("Settings.ini")), QByteArray("[A]\r\n"));
    EXPECT_TRUE(form.Saved());
}

TEST(TIniPadForm, FindAndReplaceHonourCaseWholeWordAndDirection)
{
    TIniPadForm form;
    // Any message the form reports goes to this no-op.
    form.SetMessageFunc([](const QString&) {});
    form.SetText("Temp=1\ntemp=2\nTempMax=3\nTemp=4\n");
    const auto caseWord = QTextDocument::FindCaseSensitively | QTextDocument::FindWholeWords;
    // With case and whole-word flags only the two exact "Temp" keys match: "temp" differs in case
    // and "TempMax" is part of a longer word, so the count is 2.
    EXPECT_EQ(form.ReplaceAll("Temp", "T", caseWord), 2);
    EXPECT_EQ(form.Text(), "T=1\ntemp=2\nTempMax=3\nT=4\n");
    // Without case sensitivity "temp" could match either spelling, but only the lowercase key is
    // left as a whole word, so one replacement is made.
    EXPECT_EQ(form.ReplaceAll("temp", "t", QTextDocument::FindWholeWords), 1);
    EXPECT_EQ(form.Text(), "T=1\nt=2\nTempMax=3\nT=4\n");

    // Searching up goes backwards from the cursor; one replace, then the next match is selected.
    QTextCursor end(form.TextEdit()->document());
    end.movePosition(QTextCursor::End);
    form.TextEdit()->setTextCursor(end);
    // Searching backward from the end, the first "T" found is the key of the last line, block 3.
    ASSERT_TRUE(form.FindNext("T", caseWord | QTextDocument::FindBackward));
    EXPECT_EQ(form.TextEdit()->textCursor().blockNumber(), 3);
    // ReplaceNext replaces the current selection and then selects the next backward match, here
    // the "T" of block 0.
    EXPECT_TRUE(form.ReplaceNext("T", "U", caseWord | QTextDocument::FindBackward));
    EXPECT_EQ(form.TextEdit()->textCursor().blockNumber(), 0);
    // This call replaces the block 0 match and returns false because no further match follows; the
    // text check confirms both replacements were made.
    EXPECT_FALSE(form.ReplaceNext("T", "U", caseWord | QTextDocument::FindBackward));
    EXPECT_EQ(form.Text(), "U=1\nt=2\nTempMax=3\nU=4\n");
}

TEST(TIniPadForm, FindAndReplaceWindowsShareTheSearchText)
{
    TIniPadForm form;
    form.show();
    auto* find = form.findChild<IniFindDialog*>("FindDialog");
    auto* replace = form.findChild<IniFindDialog*>("ReplaceDialog");
    form.findChild<QAction*>("FindItem")->trigger();
    EXPECT_TRUE(find->isVisible());
    find->SetFindText("RoomRH");
    find->SetFlags(QTextDocument::FindWholeWords);
    form.findChild<QAction*>("ReplaceItem")->trigger();
    EXPECT_TRUE(replace->isVisible());
    EXPECT_EQ(replace->FindText(), "RoomRH");
    EXPECT_EQ(replace->Flags(), QTextDocument::FindWholeWords);
    EXPECT_EQ(form.SearchText(), "RoomRH");
}

TEST(TIniPadForm, LineCountColoursAndLineNumbers)
{
    TIniPadForm form;
    QStringList messages;
    form.SetMessageFunc([&](const QString& m) { messages << m; });
    form.SetText("; comment\n[Section]\nKey=Value\n");
    // Three lines ending in \n count as 4, because the empty block after the final line end is
    // counted as a line.
    form.findChild<QAction*>("LineCountItem")->trigger();
    EXPECT_EQ(messages, QStringList({"Line Count: 4"}));

    // Each part of a line has its own colour.
    const QTextDocument* doc = form.TextEdit()->document();
    // Looks through the highlighter's format ranges of one block and returns the foreground colour
    // covering the column, or an invalid colour when no range covers it.
    auto colourAt = [doc](int block, int column) {
        for (const QTextLayout::FormatRange& r : doc->findBlockByNumber(block).layout()->formats())
            if (column >= r.start && column < r.start + r.length) return r.format.foreground().color();
        return QColor();
    };
    // Column 2 of each of the first two lines lies inside the comment and the section name; in
    // "Key=Value" column 1 is inside the key and column 6 inside the value.
    const QColor comment = colourAt(0, 2), section = colourAt(1, 2), key = colourAt(2, 1),
                 value = colourAt(2, 6);
    EXPECT_TRUE(comment.isValid() && section.isValid() && key.isValid() && value.isValid());
    // A set of four distinct colours keeps all four entries, so size 4 proves that no two parts
    // share a colour.
    EXPECT_EQ(QSet<QRgb>({comment.rgb(), section.rgb(), key.rgb(), value.rgb()}).size(), 4);

    // The gutter starts hidden with zero width; the action gives it a positive width.
    EXPECT_EQ(form.TextEdit()->LineNumberWidth(), 0);
    form.findChild<QAction*>("LineNumbersItem")->trigger();
    EXPECT_GT(form.TextEdit()->LineNumberWidth(), 0);
}

TEST(TIniPadForm, KeystrokesRecordedAndPlayedBack)
{
    TIniPadForm form;
    IniTextEdit* edit = form.TextEdit();
    // Ctrl+Shift+R toggles recording and the status line shows it while recording is on.
    QTest::keyClick(edit, Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(edit->Recording());
    EXPECT_EQ(form.StatusText(), "Recording...");
    QTest::keyClicks(edit, "ab");
    QTest::keyClick(edit, Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_FALSE(edit->Recording());
    // Ctrl+Shift+P replays the recorded "ab" once after the typed "ab", giving "abab".
    QTest::keyClick(edit, Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(form.Text(), "abab");
}

TEST(TIniPadForm, EnterKeepsTheIndentAndDropsTrailingBlanks)
{
    TIniPadForm form;
    IniTextEdit* edit = form.TextEdit();
    QTest::keyClicks(edit, "  k=1   ");
    // Enter drops the three trailing blanks and starts the next line with the same two-space
    // indent; the Tab then brings it to the four spaces the expected text shows.
    QTest::keyClick(edit, Qt::Key_Return);
    QTest::keyClick(edit, Qt::Key_Tab);
    QTest::keyClicks(edit, "x");
    EXPECT_EQ(form.Text(), "  k=1\n    x");
}

TEST(TIniPadForm, PrintsToPdf)
{
    QTemporaryDir dir;
    TIniPadForm form;
    form.SetFileName(dir.filePath("Settings.ini"));
    QString text;
    for (int i = 0; i < 150; ++i)
        text += QString("Key%1=%1\n").arg(i);
    form.SetText(text);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("out.pdf"));
    // PrintTo sets the margins on the printer itself, so after printing its page layout reads
    // about 25 mm left and 15 mm right.
    form.PrintTo(printer);
    // A file that begins with "%PDF" shows the printer really wrote PDF output.
    EXPECT_TRUE(readAll(dir.filePath("out.pdf")).startsWith("%PDF"));
    const QMarginsF margins = printer.pageLayout().margins(QPageLayout::Millimeter);
    EXPECT_NEAR(margins.left(), 25, 0.5);
    EXPECT_NEAR(margins.right(), 15, 0.5);
}

TEST(TIniPadForm, NewFileEmptiesTheTextAndKeepsTheName)
{
    TIniPadForm form;
    form.SetFileName("/tmp/x.ini");
    form.SetText("abc");
    // The New action clears the text and keeps the file name, so a later save goes to the same
    // path.
    form.findChild<QAction*>("NewItem")->trigger();
    EXPECT_EQ(form.Text(), "");
    EXPECT_EQ(form.FileName(), "/tmp/x.ini");
}

} // namespace
