/*
 * Builds the merge question dialog: a top bar with the two whole-file answers (decide later,
 * accept all) and a vertical splitter that holds the user's section under its Keep button and the
 * installed section under its Replace button. Every button and plain Esc go through answer(),
 * which stores the choice and accepts. Ask can therefore read the choice once exec returns.
 * Prepare only refills the title and the texts, so one dialog can serve each question in turn.
 */
#include "services/TConfirmChangeDlg.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

namespace {

// Read-only, unwrapped and monospaced, so the two boxes show the INI lines as they stand and can
// be compared line by line.
QPlainTextEdit* memo(QWidget* parent, const char* name)
{
    auto* m = new QPlainTextEdit(parent);
    m->setObjectName(name);
    m->setReadOnly(true);
    m->setLineWrapMode(QPlainTextEdit::NoWrap);
    m->setFont(QFont("Monospace"));
    return m;
}

/// A box with its button above it.
QWidget* pane(QWidget* parent, QPushButton* button, QWidget* box)
{
    auto* w = new QWidget(parent);
    auto* row = new QHBoxLayout;
    row->addWidget(button);
    row->addStretch();
    auto* col = new QVBoxLayout(w);
    col->setContentsMargins(0, 0, 0, 0);
    col->addLayout(row);
    col->addWidget(box, 1);
    return w;
}

// For section "Units" and lines {"a=1","b=2"} this gives "[Units]\na=1\nb=2"; with no lines it is
// "[Units]\n".
QString sectionText(const QString& section, const QStringList& lines)
{
    return '[' + section + "]\n" + lines.join('\n');
}

} // namespace

TConfirmChangeDlg::TConfirmChangeDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName("ConfirmChangeDlg");
    buildUi();
}

QPushButton* TConfirmChangeDlg::button(const char* name, const QString& text, const QString& hint,
                                       TMergeAnswer a)
{
    auto* b = new QPushButton(text, this);
    b->setObjectName(name);
    b->setToolTip(hint);
    // Without auto-default, a focused button does not take over Enter, so Enter always reaches the
    // default button set in buildUi.
    b->setAutoDefault(false);
    // The answer is captured by value, so each button reports its own fixed answer.
    connect(b, &QPushButton::clicked, this, [this, a] { answer(a); });
    return b;
}

void TConfirmChangeDlg::buildUi()
{
    setWindowTitle("Install notice");
    setSizeGripEnabled(true);
    auto* later = button("LaterBtn", "&Decide later", "Decide all later", TMergeAnswer::Later);
    auto* all = button("AcceptAllBtn", "&Accept All", "Accept all installed data", TMergeAnswer::AcceptAll);
    auto* keep =
        button("KeepBtn", "Keep your data", "Keep your data and ignore installed data", TMergeAnswer::Keep);
    auto* use = button("ReplaceBtn", "Use install data", "Replace your data with install data",
                       TMergeAnswer::Replace);
    // Enter therefore answers Replace.
    use->setDefault(true);

    auto* bar = new QHBoxLayout;
    bar->addWidget(later);
    bar->addWidget(all);
    bar->addStretch();

    m_live = memo(this, "LiveMemo");
    m_install = memo(this, "InstallMemo");
    auto* split = new QSplitter(Qt::Vertical, this);
    split->setObjectName("Splitter");
    // Neither box can be dragged shut, so both sections stay visible.
    split->setChildrenCollapsible(false);
    split->addWidget(pane(split, keep, m_live));
    split->addWidget(pane(split, use, m_install));

    auto* col = new QVBoxLayout(this);
    col->addLayout(bar);
    col->addWidget(split, 1);
    resize(560, 460);
    use->setFocus();
}

void TConfirmChangeDlg::Prepare(const QString& liveFileName, const QString& section,
                                const QStringList& liveLines, const QStringList& installLines)
{
    setWindowTitle("Install notice: " + liveFileName);
    m_live->setPlainText(sectionText(section, liveLines));
    m_install->setPlainText(sectionText(section, installLines));
}

TMergeAnswer TConfirmChangeDlg::Ask(const QString& liveFileName, const QString& section,
                                    const QStringList& liveLines, const QStringList& installLines)
{
    Prepare(liveFileName, section, liveLines, installLines);
    // The result of exec is not used; the answer comes only from m_answer.
    exec();
    return m_answer;
}

void TConfirmChangeDlg::answer(TMergeAnswer a)
{
    m_answer = a;
    accept();
}

void TConfirmChangeDlg::keyPressEvent(QKeyEvent* e)
{
    // Only Esc without modifiers is taken as Later; other keys, including Esc with modifiers, get
    // QDialog's own handling.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        answer(TMergeAnswer::Later);
        return;
    }
    QDialog::keyPressEvent(e);
}
