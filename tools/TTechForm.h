#pragma once
// The generic tool window: a sizeable window ("Inspector") with a tool bar of
// actions, an entry grid named "Grid" and a status bar in simple mode, and a
// pop-up menu with "Copy to XML" and "Clip screen". Tool windows derive from
// it and fill in the actions they offer.
#include <QDialog>

class QAction;
class QLabel;
class QMenu;
class QStatusBar;
class QToolBar;
class TTechGrid;

/// A sizeable tool window.
class TRootForm : public QDialog
{
    Q_OBJECT
public:
    explicit TRootForm(QWidget* parent = nullptr);
};

class TTechForm : public TRootForm
{
    Q_OBJECT
public:
    explicit TTechForm(QWidget* parent = nullptr);
    ~TTechForm() override;

    TTechGrid* Grid() const { return m_grid; }
    QToolBar* ToolBar() const { return m_toolBar; }
    QStatusBar* StatusBar() const { return m_statusBar; }
    /// The action of an object name ("ActionOpen" ... "ActionAccept"), or null.
    QAction* Action(const QString& name) const;
    QMenu* PopupMenu() const { return m_popup; }

    /// The status bar's one text.
    QString SimpleText() const;
    /// Sets the status bar's one text; a note shown over it goes when the text changes.
    void SetSimpleText(const QString& text);
    /// A note in the status bar over the simple text, which stays as it is, for half a minute
    /// or until the simple text changes; `details` as the status bar's tool tip.
    void ShowNote(const QString& text, const QString& details = QString());
    QString Note() const;

    /// The grid as comma-separated lines, one per row, each ended by CR LF; cells with blanks
    /// or commas are quoted.
    QString TableText() const;
    /// XML of the grid: an element named after the row-1 value holding one element per row.
    virtual QString XmlText() const;
    /// Fits the column widths to the texts and the window to the grid.
    void AlignGrid();
    /// The width Align gives column `col`: its widest text (at least 50) plus 10 for column 0
    /// (at least 90), plus 25 for column 1 (at least 60), plus 15 for others; pixels.
    int FitColWidth(int col) const;
    /// The columns' widths and the grid's frame, pixels.
    int GridWidth() const;
    /// The foreground window (the active one, else this one) with its frame, saved as
    /// "<executable>.jpg" in the program folder and put on the clipboard; the file name, or
    /// empty when it could not be written.
    QString ClipScreen();
    /// "<executable>.jpg" in the program folder.
    static QString ClipFileName();

    // Tool bar handlers; the base puts the table on the clipboard, aligns, and closes.
    virtual void OpenExecute() {}
    virtual void SaveExecute() {}
    virtual void CopyExecute() {}
    virtual void PasteExecute() {}
    virtual void ViewExecute();
    virtual void AlignExecute();
    virtual void HelpExecute() {}
    virtual void CancelExecute();
    virtual void AcceptExecute();
    void CopyToXmlExecute();

protected:
    /// Asks for a file to open or save ("" when cancelled); the dialogs are named "OpenDialog"
    /// and "SaveDialog".
    QString OpenFileName(const QString& filter, const QString& dir);
    QString SaveFileName(const QString& filter, const QString& ext, const QString& dir);
    void contextMenuEvent(QContextMenuEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildUi();
    QAction* addAction(const char* name, const QString& text, const QString& hint, int icon);

    QToolBar* m_toolBar = nullptr;
    TTechGrid* m_grid = nullptr;
    QStatusBar* m_statusBar = nullptr;
    QLabel* m_status = nullptr;
    QMenu* m_popup = nullptr;
    QString m_pendingNote; ///< a note given before the window was shown
};
