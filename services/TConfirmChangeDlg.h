#pragma once
// The question the installation merge asks when a newly installed section
// differs from the user's own: the user's lines above, the installed ones below.
#include <QDialog>
#include <QStringList>

class QPlainTextEdit;
class QPushButton;

/// The user's answer for one differing section.
enum class TMergeAnswer
{
    Keep,      ///< keep the user's section
    Replace,   ///< replace it with the installed one
    Later,     ///< stop merging this file; the installed copy stays for the next start
    AcceptAll, ///< replace this and every later differing section of this file
};

class TConfirmChangeDlg : public QDialog
{
    Q_OBJECT
public:
    explicit TConfirmChangeDlg(QWidget* parent = nullptr);

    /// Fills the dialog for one section: title "Install notice: <liveFileName>", the upper
    /// box "[section]" and the user's lines, the lower box "[section]" and the installed ones.
    void Prepare(const QString& liveFileName, const QString& section, const QStringList& liveLines,
                 const QStringList& installLines);
    /// Shows the dialog modally and returns the answer.
    TMergeAnswer Ask(const QString& liveFileName, const QString& section, const QStringList& liveLines,
                     const QStringList& installLines);
    /// The answer last given; "Keep" before any. Closing the window by its own button
    /// leaves it as it is, so the last answer stands; Esc answers "Decide later".
    TMergeAnswer Answer() const { return m_answer; }

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void buildUi();
    QPushButton* button(const char* name, const QString& text, const QString& hint, TMergeAnswer answer);
    void answer(TMergeAnswer a);

    QPlainTextEdit* m_live = nullptr;
    QPlainTextEdit* m_install = nullptr;
    TMergeAnswer m_answer = TMergeAnswer::Keep;
};
