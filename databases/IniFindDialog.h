#pragma once
// The find and the replace window of the INI text editor: the search text
// (and the replacement), match case, whole word and the direction. It only
// asks; the editor does the searching.
#include <QDialog>
#include <QTextDocument>

class QCheckBox;
class QLineEdit;
class QRadioButton;

class IniFindDialog : public QDialog
{
    Q_OBJECT
public:
    IniFindDialog(bool replace, QWidget* parent = nullptr);

    QString FindText() const;
    void SetFindText(const QString& text);
    QString ReplaceText() const;
    /// Match case, whole word and, for searching up, backwards.
    QTextDocument::FindFlags Flags() const;
    void SetFlags(QTextDocument::FindFlags flags);

signals:
    void FindNextClicked();
    void ReplaceClicked();
    void ReplaceAllClicked();

private:
    QLineEdit* edFind = nullptr;
    QLineEdit* edReplace = nullptr;
    QCheckBox* cbMatchCase = nullptr;
    QCheckBox* cbWholeWord = nullptr;
    QRadioButton* rbUp = nullptr;
    QRadioButton* rbDown = nullptr;
};
