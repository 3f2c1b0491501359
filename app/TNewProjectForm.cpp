#include "app/TNewProjectForm.h"

#include "services/TPlacement.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TNewProjectForm::TNewProjectForm(QWidget* parent) : QDialog(parent)
{
    setObjectName("NewProjectForm");
    setWindowTitle("New Project");
    buildUi();
    kv::RestorePlacement(this);
}

void TNewProjectForm::done(int result)
{
    kv::SavePlacement(this);
    QDialog::done(result);
}

void TNewProjectForm::buildUi()
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("Room Templates:", this));
    lbTemplates = new QListWidget(this);
    lbTemplates->setObjectName("lbTemplates");
    lbTemplates->setSortingEnabled(true);
    layout->addWidget(lbTemplates, 1);
    connect(lbTemplates, &QListWidget::itemDoubleClicked, this, [this] { accept(); });

    auto* bottom = new QHBoxLayout;
    auto* link = new QLabel("<a href=\"box\">Box Designer</a>", this);
    link->setObjectName("lnkBoxDesigner");
    connect(link, &QLabel::linkActivated, this, [this] { emit BoxDesignerClicked(); });
    bottom->addWidget(link);
    bottom->addStretch(1);
    auto* accept = new QPushButton("Accept", this);
    accept->setObjectName("AcceptBtn");
    accept->setDefault(true);
    auto* cancel = new QPushButton("Cancel", this);
    cancel->setObjectName("CancelBtn");
    bottom->addWidget(accept);
    bottom->addWidget(cancel);
    layout->addLayout(bottom);
    connect(accept, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Never so narrow that the link and the buttons lose letters.
    setMinimumSize(minimumSizeHint().expandedTo(QSize(200, 230)));
    resize(minimumSize().expandedTo(QSize(260, 320)));
}

void TNewProjectForm::SetTemplateSource(ListTemplatesFunc source)
{
    m_source = std::move(source);
}

QString TNewProjectForm::SelectedTemplate() const
{
    const QListWidgetItem* item = lbTemplates->currentItem();
    return item ? item->text() : QString();
}

void TNewProjectForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormActivate();
}

void TNewProjectForm::FormActivate()
{
    lbTemplates->clear();
    if (m_source) lbTemplates->addItems(m_source());
    if (lbTemplates->count() > 0) lbTemplates->setCurrentRow(0);
    lbTemplates->setFocus();
}
