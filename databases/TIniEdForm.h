#pragma once
// The INI tree editor: a data file shown as a tree of sections and keys, names
// and values edited in fields, deleted keys kept in a history to restore from.
// A save rewrites only the sections that changed; every other line of the file
// (comments, text the editor could not read, sections another program added
// meanwhile) stays as it is on disk.
#include <QDialog>
#include <QStringList>

#include <functional>

class QLabel;
class QLineEdit;
class QMenuBar;
class QAction;
class QSplitter;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;
class QPushButton;

class TIniEdForm : public QDialog
{
    Q_OBJECT
public:
    explicit TIniEdForm(QWidget* parent = nullptr);
    ~TIniEdForm() override;

    /// The file to edit; read when the window is shown (or by LoadFile).
    void SetFile(const QString& path);
    QString FileName() const { return m_fileName; }
    /// Text shown after "Value: " above the value field (the layout of a value).
    void SetValueHint(const QString& hint);
    /// Builds the tree from the file as it is on disk now.
    void LoadFile();
    /// Writes the changed sections; false (with a message) when the file cannot be written.
    bool SaveFile();
    /// Chooses a file and writes the whole tree there.
    bool SaveAs(const QString& path);

    bool Modified() const { return m_modified; }
    /// The file was written at least once since the window was shown.
    bool Saved() const { return m_saved; }
    QString StatusText() const;
    QString FilePanelText() const;

    /// Messages ("Blank section not written"); a message box when not set.
    using MessageFunc = std::function<void(const QString& text)>;
    void SetMessageFunc(MessageFunc func) { m_message = std::move(func); }
    /// The closing question; returns true for Yes. A message box when not set.
    using AskFunc = std::function<bool(const QString& text)>;
    void SetAskFunc(AskFunc func) { m_ask = std::move(func); }

    // The commands, callable without the window shown.
    void AddBtnClick();
    void CloneBtnClick();
    void DeleteNodeClick();
    void RestoreBtnClick();
    void ClearBtnClick();
    void SortedClick(bool on);
    void OpenClick();
    void SaveAsClick();
    void HelpClick();

    /// Commits the focused field to the selected node.
    void CommitFields();

    QTreeWidget* Tree() const { return TreeView; }
    QTreeWidget* History() const { return HistoryList; }

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildUi();
    void buildMenu();
    QWidget* buildEditPage();
    QWidget* buildHistoryPage();
    void TreeChange(QTreeWidgetItem* current);
    void TreeDblClick(QTreeWidgetItem* item);
    void ShowNode(QTreeWidgetItem* item);
    void FieldExit(QLineEdit* edit);
    void MarkModified(QTreeWidgetItem* section);
    void SortIfOn();
    void RefreshStatus();
    void Message(const QString& text);
    bool AskCloseAnswer();
    bool writeTo(const QString& path, bool wholeTree);
    QStringList sectionNames() const;
    QStringList keyNames(QTreeWidgetItem* section) const;
    QTreeWidgetItem* sectionOf(QTreeWidgetItem* item) const;

    QMenuBar* MenuBar = nullptr;
    QAction* OpenItem = nullptr;
    QAction* SortedItem = nullptr;
    QSplitter* Splitter = nullptr;
    QTreeWidget* TreeView = nullptr;
    QTabWidget* PageControl = nullptr;
    QLineEdit* edSection = nullptr;
    QLineEdit* edItem = nullptr;
    QLineEdit* edValue = nullptr;
    QLabel* ValueLabel = nullptr;
    QTreeWidget* HistoryList = nullptr;
    QLabel* m_filePanel = nullptr;
    QLabel* m_statusPanel = nullptr;
    QLabel* m_modifiedIcon = nullptr;

    QString m_fileName;
    QString m_hint;
    QString m_lastPath;
    QStringList m_knownSections; // erased by a save unless their section node is unchanged
    QTreeWidgetItem* m_shown = nullptr;
    bool m_modified = false;
    bool m_saved = false;
    bool m_sorted = false;
    bool m_reordered = false; // sorted since the last save: every section is written again
    bool m_loading = false;
    MessageFunc m_message;
    AskFunc m_ask;
};
