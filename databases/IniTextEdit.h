#pragma once
// The text component of the INI text editor: line numbers in the margin,
// automatic indent, tabs typed as blanks, trailing blanks dropped when a line
// is ended, a file dropped on it reported, and a keystroke recorder
// (Ctrl+Shift+R starts and stops recording, Ctrl+Shift+P plays it back).
#include <QPlainTextEdit>
#include <vector>

class IniTextEdit : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit IniTextEdit(QWidget* parent = nullptr);

    void SetLineNumbers(bool on);
    bool LineNumbers() const { return m_lineNumbers; }
    int LineNumberWidth() const;
    bool Recording() const { return m_recording; }
    int RecordedKeys() const { return static_cast<int>(m_recorded.size()); }
    void PlayBack();

    /// Blanks a typed tab becomes.
    static constexpr int kTabWidth = 2;

signals:
    void FileDropped(const QString& path);
    void RecorderChanged(const QString& status);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    friend class LineNumberArea;
    struct RecordedKey
    {
        int key;
        Qt::KeyboardModifiers modifiers;
        QString text;
    };
    void paintLineNumbers(QPaintEvent* event);
    void updateMargin();
    void newLineWithIndent();

    QWidget* m_numberArea = nullptr;
    bool m_lineNumbers = false;
    bool m_recording = false;
    bool m_playing = false;
    std::vector<RecordedKey> m_recorded;
};
