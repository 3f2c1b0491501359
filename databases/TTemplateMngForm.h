#pragma once
// The template manager: lists the box templates of "boxes.dat" for opening,
// saving and deleting, and hands back the chosen name.
#include <QDialog>
#include <QStringList>
#include <functional>

class QLineEdit;
class QListWidget;
class QToolButton;

class TTemplateMngForm : public QDialog
{
    Q_OBJECT
public:
    using AskFunc = std::function<bool(const QString& question)>;
    using MessageFunc = std::function<void(const QString& text)>;

    explicit TTemplateMngForm(QWidget* parent = nullptr);

    /// The template file; "boxes.dat" of the shared data folder unless set.
    void SetFileName(const QString& fileName) { m_fileName = fileName; }
    QString FileName() const;
    /// Caption ("Open Template" or "Save Template"), the current name, and whether it may be typed over.
    void Prepare(const QString& caption, const QString& name, bool nameEditable);
    /// The name in "Template Name:" (blanks at either end dropped).
    QString TemplateName() const;
    /// The names listed, sorted.
    QStringList Names() const;

    /// Replace the Yes/No question and the message box (tests).
    void SetAskFunc(AskFunc f) { m_ask = std::move(f); }
    void SetMessageFunc(MessageFunc f) { m_message = std::move(f); }

    /// Fills the list from the file and selects the name typed, when listed.
    void FormActivate();
    /// Copies the clicked name into "Template Name:".
    void ListClick();
    /// Asks, then erases the selected template from the file at once.
    void DeleteBtnClick();

public slots:
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildUi();
    bool ask(const QString& question);
    void message(const QString& text);

    QListWidget* lbTemplates = nullptr;
    QLineEdit* edName = nullptr;
    QToolButton* btnDelete = nullptr;
    QString m_fileName;
    AskFunc m_ask;
    MessageFunc m_message;
};
