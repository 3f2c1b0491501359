#pragma once
// The INI text editor: a settings or data file edited as plain text. The file
// keeps its encoding (Windows-1252 or UTF-8) and its line ends, and is written
// through a temporary file, so a failed save leaves the old file intact.
#include <QDialog>

#include "base/TextEncoding.h"

class QLabel;
class QPlainTextEdit;

class TIniPadForm : public QDialog
{
    Q_OBJECT
public:
    explicit TIniPadForm(QWidget* parent = nullptr);

    void SetFileName(const QString& path) { m_fileName = path; }
    QString FileName() const { return m_fileName; }
    /// Reads the file when it exists; the title becomes its path, the status "Ready...".
    void LoadFile();
    /// Writes the text back; false (and the reason in the status line) when it failed.
    bool SaveFile();

    /// The file was written at least once since the window was shown.
    bool Saved() const { return m_saved; }
    bool Modified() const;
    QString Text() const;
    void SetText(const QString& text);
    QString StatusText() const;

public slots:
    /// Closing with unsaved edits asks whether to save them.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildUi();
    void SaveBtnClick();

    QPlainTextEdit* Editor = nullptr;
    QLabel* m_status = nullptr;
    QString m_fileName;
    kv::TextEncoding m_encoding = kv::kNewFileEncoding;
    bool m_crlf = true;
    bool m_saved = false;
};
