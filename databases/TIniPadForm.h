#pragma once
// The INI text editor: a settings or data file edited as plain text with INI
// colouring, line numbers, find and replace and printing. The file keeps its
// encoding (Windows-1252 or UTF-8) and its line ends, and is written through a
// temporary file, so a failed save leaves the old file intact.
#include <QDialog>
#include <QMessageBox>
#include <QTextDocument>

#include "base/TextEncoding.h"

#include <functional>
#include <memory>

class QAction;
class QLabel;
class QMenuBar;
class QPrinter;
class QToolBar;
class IniFindDialog;
class IniHighlighter;
class IniTextEdit;

class TIniPadForm : public QDialog
{
    Q_OBJECT
public:
    explicit TIniPadForm(QWidget* parent = nullptr);
    ~TIniPadForm() override;

    void SetFileName(const QString& path) { m_fileName = path; }
    QString FileName() const { return m_fileName; }
    /// Reads the file when it exists; the title becomes its path, the status "Ready...".
    /// A missing file leaves the text as it is.
    void LoadFile();
    /// Writes the text back; false (and the reason in the status line) when it failed.
    bool SaveFile();
    /// Writes the text to `path`, which becomes the file name.
    bool SaveAs(const QString& path);
    /// Loads another file (without asking about unsaved changes).
    void OpenFile(const QString& path);
    /// Empties the text; the file name stays.
    void NewFile();

    /// The file was written at least once since the window was shown.
    bool Saved() const { return m_saved; }
    bool Modified() const;
    QString Text() const;
    void SetText(const QString& text);
    QString StatusText() const;
    IniTextEdit* TextEdit() const { return Editor; }

    /// Finds the next match from the cursor (backwards with FindBackward) and selects it.
    bool FindNext(const QString& text, QTextDocument::FindFlags flags);
    /// Replaces the selected match, then finds the next one; false when none is left.
    bool ReplaceNext(const QString& text, const QString& with, QTextDocument::FindFlags flags);
    /// Replaces every match in the text (one undo step); the number replaced.
    int ReplaceAll(const QString& text, const QString& with, QTextDocument::FindFlags flags);
    /// The search text both search windows start from.
    QString SearchText() const;
    /// Prints the text with margins of 25 mm left, 15 mm right, 25 mm top and bottom, the file
    /// name in the header and the page number in the footer.
    void PrintTo(QPrinter& printer);
    int LineCount() const;

    /// Messages ("Line Count: 12"); a message box when not set.
    using MessageFunc = std::function<void(const QString& text)>;
    void SetMessageFunc(MessageFunc func) { m_message = std::move(func); }
    /// The closing question, answered Yes, No or Cancel; a message box when not set.
    using AskFunc = std::function<QMessageBox::StandardButton(const QString& text)>;
    void SetAskFunc(AskFunc func) { m_ask = std::move(func); }

public slots:
    /// Closing with unsaved edits asks whether to save them; Cancel keeps the window open.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildUi();
    void buildMenus();
    void buildToolBar();
    void ShowFile(const QString& text);
    void SaveClick();
    void SaveAsClick();
    void OpenClick();
    void LineCountClick();
    void FindClick();
    void ReplaceClick();
    void PrintClick();
    void PrintSetupClick();
    void BackgroundClick();
    void HelpClick();
    void Message(const QString& text);
    void ShowSearch(IniFindDialog* dialog, IniFindDialog* other);
    bool writeText(const QString& path);

    QMenuBar* MenuBar = nullptr;
    QToolBar* ToolBar = nullptr;
    IniTextEdit* Editor = nullptr;
    IniHighlighter* m_highlighter = nullptr;
    QLabel* m_status = nullptr;
    QAction* LineNumbersItem = nullptr;
    IniFindDialog* m_findDialog = nullptr;
    IniFindDialog* m_replaceDialog = nullptr;
    std::unique_ptr<QPrinter> m_printer;
    QString m_fileName;
    kv::TextEncoding m_encoding = kv::kNewFileEncoding;
    bool m_crlf = true;
    bool m_saved = false;
    MessageFunc m_message;
    AskFunc m_ask;
};
