#include "databases/TTemplateMngForm.h"

#include "base/ini/EIniFileException.h"
#include "base/ini/TBatchIniFile.h"
#include "files/BoxTemplates.h"
#include "services/TFolders.h"
#include "services/TPlacement.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

TTemplateMngForm::TTemplateMngForm(QWidget* parent) : QDialog(parent)
{
    setObjectName("TemplateMngForm");
    setWindowTitle("Template Manager");
    buildUi();
    resize(300, 360);
    kv::RestorePlacement(this);
}

void TTemplateMngForm::buildUi()
{
    auto* layout = new QVBoxLayout(this);
    lbTemplates = new QListWidget(this);
    lbTemplates->setObjectName("lbTemplates");
    lbTemplates->installEventFilter(this);
    connect(lbTemplates, &QListWidget::itemClicked, this, [this] { ListClick(); });
    connect(lbTemplates, &QListWidget::itemDoubleClicked, this, [this] {
        ListClick();
        accept();
    });
    layout->addWidget(lbTemplates, 1);

    auto* row = new QHBoxLayout;
    auto* label = new QLabel("Template Name:", this);
    edName = new QLineEdit(this);
    edName->setObjectName("edName");
    label->setBuddy(edName);
    btnDelete = new QToolButton(this);
    btnDelete->setObjectName("btnDelete");
    btnDelete->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
    btnDelete->setToolTip("Delete selected item");
    connect(btnDelete, &QToolButton::clicked, this, &TTemplateMngForm::DeleteBtnClick);
    row->addWidget(label);
    row->addWidget(edName, 1);
    row->addWidget(btnDelete);
    layout->addLayout(row);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton("&Accept", QDialogButtonBox::AcceptRole);
    ok->setObjectName("btnAccept");
    ok->setDefault(true);
    buttons->addButton("&Cancel", QDialogButtonBox::RejectRole)->setObjectName("btnCancel");
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

QString TTemplateMngForm::FileName() const
{
    return m_fileName.isEmpty() ? kv::Folders().DataDir + kv::kTemplateFileName : m_fileName;
}

void TTemplateMngForm::Prepare(const QString& caption, const QString& name, bool nameEditable)
{
    setWindowTitle(caption);
    edName->setText(name);
    edName->setReadOnly(!nameEditable);
    edName->setEnabled(nameEditable);
}

QString TTemplateMngForm::TemplateName() const
{
    return edName->text().trimmed();
}

QStringList TTemplateMngForm::Names() const
{
    QStringList names;
    for (int i = 0; i < lbTemplates->count(); ++i)
        names << lbTemplates->item(i)->text();
    return names;
}

void TTemplateMngForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormActivate();
}

void TTemplateMngForm::FormActivate()
{
    std::vector<std::string> names;
    kv::ListTemplates(FileName().toStdString(), names);
    QStringList list;
    for (const std::string& n : names)
        list << QString::fromStdString(n);
    list.sort(Qt::CaseInsensitive);
    lbTemplates->clear();
    lbTemplates->addItems(list);
    const QList<QListWidgetItem*> found = lbTemplates->findItems(TemplateName(), Qt::MatchFixedString);
    if (!found.isEmpty()) lbTemplates->setCurrentItem(found.first());
}

void TTemplateMngForm::ListClick()
{
    if (QListWidgetItem* item = lbTemplates->currentItem()) edName->setText(item->text());
}

void TTemplateMngForm::DeleteBtnClick()
{
    QListWidgetItem* item = lbTemplates->currentItem();
    if (!item) return;
    const QString name = item->text();
    if (!ask("Delete " + name + "?")) return;
    try {
        // Gone from the file at once, whether the dialog is then accepted or not.
        TBatchIniFile ini(FileName().toStdString());
        ini.EraseSection(name.toStdString());
        ini.UpdateFile();
    } catch (const EIniFileException& e) {
        message(QString::fromUtf8(e.what()));
    }
    FormActivate();
}

bool TTemplateMngForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lbTemplates && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        DeleteBtnClick();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TTemplateMngForm::done(int result)
{
    kv::SavePlacement(this);
    QDialog::done(result);
}

bool TTemplateMngForm::ask(const QString& question)
{
    if (m_ask) return m_ask(question);
    return QMessageBox::question(this, windowTitle(), question, QMessageBox::Yes | QMessageBox::No) ==
           QMessageBox::Yes;
}

void TTemplateMngForm::message(const QString& text)
{
    if (m_message)
        m_message(text);
    else
        QMessageBox::warning(this, windowTitle(), text);
}
