#include "databases/TSelectSectionForm.h"

#include <QAction>
#include <QListWidget>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>

TSelectSectionForm::TSelectSectionForm(QWidget* parent) : QDialog(parent)
{
    setObjectName("SelectSectionForm");
    setWindowTitle("Select Item");
    buildUi();
}

void TSelectSectionForm::buildUi()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_bar = new QToolBar(this);
    m_bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    QAction* accept = m_bar->addAction("&Accept", this, &QDialog::accept);
    accept->setObjectName("AcceptBtn");
    QAction* cancel = m_bar->addAction("&Cancel", this, &QDialog::reject);
    cancel->setObjectName("CancelBtn");
    layout->addWidget(m_bar);

    lbItems = new QListWidget(this);
    lbItems->setObjectName("lbItems");
    layout->addWidget(lbItems, 1);
    connect(lbItems, &QListWidget::currentRowChanged, this, [this] { ListClick(); });
    connect(lbItems, &QListWidget::itemDoubleClicked, this, &TSelectSectionForm::ListDblClick);

    m_status = new QStatusBar(this);
    m_status->setObjectName("StatusBar");
    m_status->setSizeGripEnabled(false);
    layout->addWidget(m_status);
    resize(300, 360);
}

void TSelectSectionForm::SetItems(const QStringList& items)
{
    QStringList sorted = items;
    std::stable_sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    lbItems->clear();
    lbItems->addItems(sorted);
    lbItems->setCurrentRow(-1);
}

void TSelectSectionForm::SetSelectedName(const QString& name)
{
    for (int i = 0; i < lbItems->count(); ++i) {
        if (lbItems->item(i)->text().compare(name, Qt::CaseInsensitive) == 0) {
            lbItems->setCurrentRow(i);
            return;
        }
    }
    lbItems->setCurrentRow(-1);
}

void TSelectSectionForm::SetDescribe(DescribeFunc describe)
{
    m_describe = std::move(describe);
}

QString TSelectSectionForm::SelectedText() const
{
    const QListWidgetItem* item = lbItems->currentItem();
    return item && lbItems->currentRow() >= 0 ? item->text() : QString();
}

int TSelectSectionForm::SelectedIndex() const
{
    return lbItems->currentRow();
}

QString TSelectSectionForm::StatusText() const
{
    return m_status->currentMessage();
}

void TSelectSectionForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormActivate();
}

void TSelectSectionForm::FormActivate()
{
    if (lbItems->currentRow() < 0 && lbItems->count() > 0) lbItems->setCurrentRow(0);
    UpdateStatus();
    lbItems->setFocus();
}

void TSelectSectionForm::UpdateStatus()
{
    const QString item = SelectedText();
    if (item.isEmpty()) {
        m_status->clearMessage();
        return;
    }
    m_status->showMessage(m_describe ? m_describe(item) : item);
}

void TSelectSectionForm::ListClick()
{
    UpdateStatus();
}

void TSelectSectionForm::ListDblClick(QListWidgetItem* item)
{
    if (item) accept();
}

void TSelectSectionForm::done(int result)
{
    QDialog::done(result);
    // The describe function is installed for one use only.
    m_describe = nullptr;
}
