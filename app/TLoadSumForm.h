#pragma once
// The load summary window: the loads of the open project as a small HTML
// table, floating on top of the main window or docked as one of its pages.
// Its pop-up menu saves the page's source ("View Source") and copies the
// shown text to the clipboard.
#include <QStringList>
#include <QWidget>
#include <functional>

class QTextBrowser;
class QUrl;
struct TLoadFigures;

class TLoadSumForm : public QWidget
{
    Q_OBJECT
public:
    explicit TLoadSumForm(QWidget* parent = nullptr);
    ~TLoadSumForm() override;

    /// Rebuilds the page from the loads (kW), shown in unit `dutyUnit` of the large duty.
    void Refresh(const TLoadFigures& loads, int dutyUnit);
    /// The page's HTML lines, as last built.
    QStringList Lines() const { return m_lines; }
    QTextBrowser* Browser() const { return m_browser; }

    /// "View Source": the lines saved as "RepStr.txt" in `folder`, opened with the desktop's
    /// handler. False when the file cannot be written or opened.
    bool ViewSourceClick(const QString& folder);
    /// "Copy to clipboard": the shown text, not the HTML.
    void CopyClick();
    /// Replaces the desktop's handler (tests).
    void SetOpenFunc(std::function<bool(const QUrl&)> f) { m_open = std::move(f); }
    /// The folder "View Source" writes to; the program folder by default.
    void SetSourceFolder(const QString& folder) { m_sourceFolder = folder; }

    /// Floats as a tool window on top of `owner` (false) or becomes a plain page widget (true).
    void SetDocked(bool docked, QWidget* owner);
    bool Docked() const { return m_docked; }

signals:
    /// The floating window was closed by the user.
    void Closed();
    /// The pop-up menu's "Dock"/"Float" item: the owner moves the window.
    void DockRequested(bool docked);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void showMenu(const QPoint& pos);

    QTextBrowser* m_browser = nullptr;
    QStringList m_lines;
    QString m_sourceFolder;
    bool m_docked = false;
    std::function<bool(const QUrl&)> m_open;
};
