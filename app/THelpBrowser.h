#pragma once
// The program's own help window: shows the help pages when the desktop has no
// handler for them, or its handler could not be started. Links between the pages
// are followed inside the window; web links go to the desktop's browser.
#include <QDialog>

class QTextBrowser;
class QToolButton;

class THelpBrowser : public QDialog
{
    Q_OBJECT
public:
    explicit THelpBrowser(QWidget* parent = nullptr);

    /// Shows the page at `path` (a local HTML file) and brings the window to the front.
    void ShowFile(const QString& path);
    /// The file of the page shown, empty before the first.
    QString CurrentFile() const;
    QTextBrowser* Browser() const { return m_browser; }

protected:
    void hideEvent(QHideEvent* event) override;

private:
    void buildUi();
    void refreshButtons();

    QTextBrowser* m_browser = nullptr;
    QToolButton* m_back = nullptr;
    QToolButton* m_forward = nullptr;
    QToolButton* m_home = nullptr;
    QString m_homePage;
};
