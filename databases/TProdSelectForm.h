#pragma once
// The product selector: the groups of the product database on the left, the
// product types of the chosen group on the right, the group's picture below.
// The main window's "&Add" shows it modally and takes the selected group and
// type on OK.
#include <QDialog>
#include <QString>
#include <functional>
#include <memory>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QSplitter;
class QStatusBar;
class TMemIniFile;

class TProdSelectForm : public QDialog
{
    Q_OBJECT
public:
    /// Receives the selector's messages (a message box unless replaced).
    using MessageFunc = std::function<void(const QString& text)>;
    /// Replaces the message box, for every selector created afterwards too; empty restores it.
    static void SetMessageFunc(MessageFunc func);

    /// Restores the placement and the group list's width, and fills the lists from `fileName`,
    /// by default "Produce.dat" of the shared data folder.
    explicit TProdSelectForm(QWidget* parent = nullptr, const QString& fileName = QString());
    ~TProdSelectForm() override;

    QString FileName() const { return m_fileName; }
    /// The selected group; empty when none.
    QString SelectedGroup() const;
    /// The selected product type; empty when none.
    QString SelectedType() const;
    /// The groups as listed, in file order.
    QStringList Groups() const;
    /// Selects a group by its position in the list (-1: none) and shows its types.
    void SelectGroup(int row);
    /// Width of the group list, pixels.
    int GroupListWidth() const;
    /// The picture index shown (-1: none).
    int PictureIndex() const { return m_picture; }
    /// True while the database is held open (between activation and deactivation).
    bool DatabaseOpen() const { return m_db != nullptr; }

    /// Opens the database and keeps it open while the window is active.
    void FormActivate();
    /// Closes the database.
    void FormDeactivate();

    /// Saves the placement and the group list's width, then closes with `result`.
    void done(int result) override;

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildUi();
    void ReadGroups();
    void GroupsClick();
    void TypesDblClick(QListWidgetItem* item);
    void ShowPicture(int index);
    void Message(const QString& text) const;

    QSplitter* Splitter = nullptr;
    QListWidget* lbGroups = nullptr;
    QListWidget* lbTypes = nullptr;
    QLabel* lblGroups = nullptr;
    QLabel* lblTypes = nullptr;
    QLabel* imgGroup = nullptr;
    QStatusBar* StatusBar = nullptr;
    QString m_fileName;
    std::unique_ptr<TMemIniFile> m_db;
    int m_picture = -1;
    bool m_missingTold = false; // the missing file was reported during this showing
};
