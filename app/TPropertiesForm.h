#pragma once
// The project properties window: name, number, comments, date, author and
// company of the open project, and the details of its file. The window
// itself holds the current project's properties in its fields.
#include <QDate>
#include <QDialog>
#include <functional>

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;

/// The stored defaults for a new project's properties.
struct TPropertyDefaults
{
    QString Name;
    QString Number;
    QString Author;
    QString Company;
};

class TPropertiesForm : public QDialog
{
    Q_OBJECT
public:
    using LoadDefaultsFunc = std::function<TPropertyDefaults()>;
    using StoreDefaultsFunc = std::function<void(const TPropertyDefaults&)>;

    explicit TPropertiesForm(QWidget* parent = nullptr);

    /// Where the "File Properties" defaults are read and written (the settings store).
    void SetDefaultsStore(LoadDefaultsFunc load, StoreDefaultsFunc store);

    /// For a new project: name, number, author and company from the stored defaults,
    /// description empty, date today.
    void ResetProperties();

    QString ProjectName() const;
    QString ProjectNumber() const;
    QString Description() const;
    QString Author() const;
    QString Company() const;
    QDate ProjectDate() const;
    void SetProjectName(const QString& v);
    void SetProjectNumber(const QString& v);
    void SetDescription(const QString& v);
    void SetAuthor(const QString& v);
    void SetCompany(const QString& v);
    void SetProjectDate(const QDate& v);

    /// The open project's file; the "General" tab describes it when it exists.
    void SetFileName(const QString& path);
    /// Name, number, comments or date were edited since the window was shown.
    bool Changed() const { return m_changed; }
    bool GeneralTabVisible() const;

    /// "%0.2f KB (%d bytes)" of a file size.
    static QString SizeText(qint64 bytes);
    /// The description of a file's type: the program's own project files by name, others as
    /// the platform's file types name them, or the extension ("TXT File") when they do not.
    static QString TypeText(const QString& path);

public slots:
    /// Cancel, Escape and closing the window put the remembered values back.
    void reject() override;
    /// Closing, either way, saves the window's placement.
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    /// Enter, Up and Down move between the controls (the comments keep their own keys).
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Snapshot
    {
        QString name, number, description, author, company;
        QDate date;
    };
    void buildUi();
    QWidget* buildProjectTab();
    QWidget* buildUserTab();
    QWidget* buildGeneralTab();
    void FormActivate();
    bool FillGeneralTab();
    void AcceptBtnClick();
    void MarkChanged() { m_changed = true; }

    QTabWidget* m_tabs = nullptr;
    QLineEdit* edName = nullptr;
    QLineEdit* edNumber = nullptr;
    QPlainTextEdit* mmComments = nullptr;
    QDateEdit* edDate = nullptr;
    QLineEdit* edAuthor = nullptr;
    QLineEdit* edCompany = nullptr;
    QCheckBox* cbKeepDefault = nullptr;
    QWidget* m_general = nullptr;
    QLabel* lbFileName = nullptr;
    QLabel* lbLocation = nullptr;
    QLabel* lbType = nullptr;
    QLabel* lbCreated = nullptr;
    QLabel* lbModified = nullptr;
    QLabel* lbSize = nullptr;
    QCheckBox* cbReadOnly = nullptr;
    QCheckBox* cbHidden = nullptr;
    QCheckBox* cbArchive = nullptr;
    QCheckBox* cbSystem = nullptr;

    QString m_fileName;
    bool m_changed = false;
    bool m_loading = false;
    Snapshot m_saved;
    LoadDefaultsFunc m_loadDefaults;
    StoreDefaultsFunc m_storeDefaults;
};
