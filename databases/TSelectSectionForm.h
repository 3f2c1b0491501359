#pragma once
// The item chooser: picks one name from a sorted list (materials, composites,
// room templates), with an optional description of the highlighted item in
// the status line.
#include <QDialog>
#include <QStringList>
#include <functional>

class QListWidget;
class QListWidgetItem;
class QStatusBar;
class QToolBar;

class TSelectSectionForm : public QDialog
{
    Q_OBJECT
public:
    using DescribeFunc = std::function<QString(const QString& item)>;

    explicit TSelectSectionForm(QWidget* parent = nullptr);

    /// Fills the list; it is kept sorted alphabetically (letter case ignored).
    void SetItems(const QStringList& items);
    /// Names the item to preselect (exact name, letter case ignored); none when not found.
    void SetSelectedName(const QString& name);
    /// Installs the describe function for one use; an empty function shows the item's own text.
    void SetDescribe(DescribeFunc describe);

    /// The chosen item's text, empty when none is selected.
    QString SelectedText() const;
    /// The chosen item's position in the sorted list, -1 when none.
    int SelectedIndex() const;

    /// What the status line shows for the selected item.
    QString StatusText() const;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void buildUi();
    void FormActivate();
    void UpdateStatus();
    void ListClick();
    void ListDblClick(QListWidgetItem* item);

    QToolBar* m_bar = nullptr;
    QListWidget* lbItems = nullptr;
    QStatusBar* m_status = nullptr;
    DescribeFunc m_describe;
};
