#include "databases/IniFindDialog.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

IniFindDialog::IniFindDialog(bool replace, QWidget* parent) : QDialog(parent)
{
    setObjectName(replace ? "ReplaceDialog" : "FindDialog");
    setWindowTitle(replace ? "Replace" : "Find");
    auto* layout = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    auto* fields = new QFormLayout;
    edFind = new QLineEdit(this);
    edFind->setObjectName("edFind");
    fields->addRow("Fi&nd what:", edFind);
    if (replace) {
        edReplace = new QLineEdit(this);
        edReplace->setObjectName("edReplace");
        fields->addRow("Re&place with:", edReplace);
    }
    left->addLayout(fields);
    auto* options = new QHBoxLayout;
    auto* checks = new QVBoxLayout;
    cbWholeWord = new QCheckBox("Match &whole word only", this);
    cbWholeWord->setObjectName("cbWholeWord");
    cbMatchCase = new QCheckBox("Match &case", this);
    cbMatchCase->setObjectName("cbMatchCase");
    checks->addWidget(cbWholeWord);
    checks->addWidget(cbMatchCase);
    options->addLayout(checks);
    auto* direction = new QGroupBox("Direction", this);
    auto* dirLayout = new QHBoxLayout(direction);
    rbUp = new QRadioButton("&Up", direction);
    rbUp->setObjectName("rbUp");
    rbDown = new QRadioButton("&Down", direction);
    rbDown->setChecked(true);
    dirLayout->addWidget(rbUp);
    dirLayout->addWidget(rbDown);
    options->addWidget(direction);
    left->addLayout(options);
    left->addStretch(1);
    layout->addLayout(left, 1);

    auto* buttons = new QVBoxLayout;
    auto* findNext = new QPushButton("&Find Next", this);
    findNext->setObjectName("FindNextBtn");
    findNext->setDefault(true);
    buttons->addWidget(findNext);
    connect(findNext, &QPushButton::clicked, this, &IniFindDialog::FindNextClicked);
    if (replace) {
        auto* one = new QPushButton("&Replace", this);
        one->setObjectName("ReplaceBtn");
        auto* all = new QPushButton("Replace &All", this);
        all->setObjectName("ReplaceAllBtn");
        buttons->addWidget(one);
        buttons->addWidget(all);
        connect(one, &QPushButton::clicked, this, &IniFindDialog::ReplaceClicked);
        connect(all, &QPushButton::clicked, this, &IniFindDialog::ReplaceAllClicked);
    }
    auto* cancel = new QPushButton("Cancel", this);
    buttons->addWidget(cancel);
    buttons->addStretch(1);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    layout->addLayout(buttons);
}

QString IniFindDialog::FindText() const
{
    return edFind->text();
}

void IniFindDialog::SetFindText(const QString& text)
{
    edFind->setText(text);
}

QString IniFindDialog::ReplaceText() const
{
    return edReplace ? edReplace->text() : QString();
}

QTextDocument::FindFlags IniFindDialog::Flags() const
{
    QTextDocument::FindFlags flags;
    if (cbMatchCase->isChecked()) flags |= QTextDocument::FindCaseSensitively;
    if (cbWholeWord->isChecked()) flags |= QTextDocument::FindWholeWords;
    if (rbUp->isChecked()) flags |= QTextDocument::FindBackward;
    return flags;
}

void IniFindDialog::SetFlags(QTextDocument::FindFlags flags)
{
    cbMatchCase->setChecked(flags.testFlag(QTextDocument::FindCaseSensitively));
    cbWholeWord->setChecked(flags.testFlag(QTextDocument::FindWholeWords));
    rbUp->setChecked(flags.testFlag(QTextDocument::FindBackward));
    rbDown->setChecked(!flags.testFlag(QTextDocument::FindBackward));
}
