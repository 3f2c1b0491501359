#include "app/TPropertiesForm.h"

#include "services/TPlacement.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMimeDatabase>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

TPropertiesForm::TPropertiesForm(QWidget* parent) : QDialog(parent)
{
    setObjectName("PropertiesForm");
    setWindowTitle("Properties");
    buildUi();
    edDate->setDate(QDate::currentDate());
    kv::RestorePlacement(this);
    // The window sees every key before its controls.
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
}

bool TPropertiesForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->modifiers() & ~Qt::KeypadModifier) return QDialog::eventFilter(watched, event);
    // The comments take Enter and the arrows as text; a push button's keys are its own.
    const bool ownKeys = qobject_cast<QPlainTextEdit*>(watched) || qobject_cast<QPushButton*>(watched) ||
                         (watched->parent() && qobject_cast<QPlainTextEdit*>(watched->parent()));
    const bool next =
        key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Down;
    if (ownKeys || !(next || key->key() == Qt::Key_Up)) return QDialog::eventFilter(watched, event);
    focusNextPrevChild(next);
    return true;
}

void TPropertiesForm::done(int result)
{
    kv::SavePlacement(this);
    QDialog::done(result);
}

void TPropertiesForm::buildUi()
{
    auto* layout = new QVBoxLayout(this);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName("PageControl");
    m_tabs->addTab(buildProjectTab(), "Project");
    m_tabs->addTab(buildUserTab(), "User");
    m_general = buildGeneralTab();
    m_tabs->addTab(m_general, "General");
    layout->addWidget(m_tabs, 1);

    auto* bottom = new QHBoxLayout;
    cbKeepDefault = new QCheckBox("Keep as default", this);
    cbKeepDefault->setObjectName("cbKeepDefault");
    bottom->addWidget(cbKeepDefault);
    bottom->addStretch(1);
    auto* accept = new QPushButton("Accept", this);
    accept->setObjectName("AcceptBtn");
    accept->setDefault(true);
    auto* cancel = new QPushButton("Cancel", this);
    cancel->setObjectName("CancelBtn");
    bottom->addWidget(accept);
    bottom->addWidget(cancel);
    layout->addLayout(bottom);
    connect(accept, &QPushButton::clicked, this, &TPropertiesForm::AcceptBtnClick);
    connect(cancel, &QPushButton::clicked, this, &TPropertiesForm::reject);
    resize(400, 360);
}

QWidget* TPropertiesForm::buildProjectTab()
{
    auto* page = new QWidget(this);
    auto* form = new QFormLayout(page);
    edName = new QLineEdit(page);
    edName->setObjectName("edName");
    edNumber = new QLineEdit(page);
    edNumber->setObjectName("edNumber");
    mmComments = new QPlainTextEdit(page);
    mmComments->setObjectName("mmComments");
    edDate = new QDateEdit(page);
    edDate->setObjectName("edDate");
    edDate->setCalendarPopup(true);
    edDate->setDisplayFormat(QLocale().dateFormat(QLocale::LongFormat));
    form->addRow("Project Name:", edName);
    form->addRow("Project Number:", edNumber);
    form->addRow("Comments:", mmComments);
    form->addRow("Project Date:", edDate);
    auto changed = [this] {
        if (!m_loading) MarkChanged();
    };
    connect(edName, &QLineEdit::textEdited, this, changed);
    connect(edNumber, &QLineEdit::textEdited, this, changed);
    connect(mmComments, &QPlainTextEdit::textChanged, this, changed);
    connect(edDate, &QDateEdit::dateChanged, this, changed);
    return page;
}

QWidget* TPropertiesForm::buildUserTab()
{
    auto* page = new QWidget(this);
    auto* form = new QFormLayout(page);
    edAuthor = new QLineEdit(page);
    edAuthor->setObjectName("edAuthor");
    edCompany = new QLineEdit(page);
    edCompany->setObjectName("edCompany");
    form->addRow("Registered User:", edAuthor);
    form->addRow("Registered Organization:", edCompany);
    return page;
}

QWidget* TPropertiesForm::buildGeneralTab()
{
    auto* page = new QWidget(this);
    auto* form = new QFormLayout(page);
    auto label = [page](const char* name) {
        auto* l = new QLabel(page);
        l->setObjectName(name);
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
        return l;
    };
    lbFileName = label("lbFileName");
    lbLocation = label("lbLocation");
    lbType = label("lbType");
    lbCreated = label("lbCreated");
    lbModified = label("lbModified");
    lbSize = label("lbSize");
    form->addRow(lbFileName);
    form->addRow("Location:", lbLocation);
    form->addRow(lbType);
    form->addRow("Created:", lbCreated);
    form->addRow("Modified:", lbModified);
    form->addRow("Size:", lbSize);
    auto* attrs = new QHBoxLayout;
    cbReadOnly = new QCheckBox("Read Only", page);
    cbHidden = new QCheckBox("Hidden", page);
    cbArchive = new QCheckBox("Archive", page);
    cbSystem = new QCheckBox("System", page);
    for (QCheckBox* cb : {cbReadOnly, cbHidden, cbArchive, cbSystem}) {
        cb->setEnabled(false);
        attrs->addWidget(cb);
    }
    form->addRow("Attributes:", attrs);
    return page;
}

void TPropertiesForm::SetDefaultsStore(LoadDefaultsFunc load, StoreDefaultsFunc store)
{
    m_loadDefaults = std::move(load);
    m_storeDefaults = std::move(store);
}

void TPropertiesForm::ResetProperties()
{
    const TPropertyDefaults d = m_loadDefaults ? m_loadDefaults() : TPropertyDefaults{};
    m_loading = true;
    edName->setText(d.Name);
    edNumber->setText(d.Number);
    edAuthor->setText(d.Author);
    edCompany->setText(d.Company);
    mmComments->clear();
    edDate->setDate(QDate::currentDate());
    m_loading = false;
}

QString TPropertiesForm::ProjectName() const
{
    return edName->text();
}
QString TPropertiesForm::ProjectNumber() const
{
    return edNumber->text();
}
QString TPropertiesForm::Description() const
{
    return mmComments->toPlainText();
}
QString TPropertiesForm::Author() const
{
    return edAuthor->text();
}
QString TPropertiesForm::Company() const
{
    return edCompany->text();
}
QDate TPropertiesForm::ProjectDate() const
{
    return edDate->date();
}
void TPropertiesForm::SetProjectName(const QString& v)
{
    edName->setText(v);
}
void TPropertiesForm::SetProjectNumber(const QString& v)
{
    edNumber->setText(v);
}
void TPropertiesForm::SetDescription(const QString& v)
{
    mmComments->setPlainText(v);
}
void TPropertiesForm::SetAuthor(const QString& v)
{
    edAuthor->setText(v);
}
void TPropertiesForm::SetCompany(const QString& v)
{
    edCompany->setText(v);
}
void TPropertiesForm::SetProjectDate(const QDate& v)
{
    edDate->setDate(v.isValid() ? v : QDate::currentDate());
}

void TPropertiesForm::SetFileName(const QString& path)
{
    m_fileName = path;
}

bool TPropertiesForm::GeneralTabVisible() const
{
    return m_tabs->isTabVisible(m_tabs->indexOf(m_general));
}

QString TPropertiesForm::SizeText(qint64 bytes)
{
    return QString::asprintf("%0.2f KB (%lld bytes)", double(bytes) / 1024.0, static_cast<long long>(bytes));
}

QString TPropertiesForm::TypeText(const QString& path)
{
    const QFileInfo info(path);
    const QString suffix = info.suffix();
    // The names of the open and save dialogs; the platform does not know these types.
    if (suffix.compare("kvd", Qt::CaseInsensitive) == 0) return "Kelvista Data File";
    if (suffix.compare("kvx", Qt::CaseInsensitive) == 0) return "Kelvista XML File";
    const QMimeType type = QMimeDatabase().mimeTypeForFile(info, QMimeDatabase::MatchExtension);
    if (type.isValid() && !type.isDefault() && !type.comment().isEmpty()) return type.comment();
    return suffix.isEmpty() ? QString("File") : suffix.toUpper() + " File";
}

void TPropertiesForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormActivate();
}

void TPropertiesForm::FormActivate()
{
    m_tabs->setCurrentIndex(0);
    cbKeepDefault->setChecked(false);
    m_changed = false;
    m_saved = {ProjectName(), ProjectNumber(), Description(), Author(), Company(), ProjectDate()};
    const bool general = FillGeneralTab();
    m_tabs->setTabVisible(m_tabs->indexOf(m_general), general);
    edName->setFocus();
}

bool TPropertiesForm::FillGeneralTab()
{
    if (m_fileName.isEmpty()) return false;
    const QFileInfo info(m_fileName);
    if (!info.exists() || !info.isFile()) return false;
    const QLocale locale;
    const QString dateTime =
        locale.dateFormat(QLocale::ShortFormat) + " " + locale.timeFormat(QLocale::LongFormat);
    lbFileName->setText(info.fileName());
    lbLocation->setText(info.absolutePath());
    lbType->setText("Type: " + TypeText(m_fileName));
    const QDateTime created = info.birthTime().isValid() ? info.birthTime() : info.metadataChangeTime();
    lbCreated->setText(locale.toString(created, dateTime));
    lbModified->setText(locale.toString(info.lastModified(), dateTime));
    lbSize->setText(SizeText(info.size()));
    cbReadOnly->setChecked(!info.isWritable());
    cbHidden->setChecked(info.isHidden());
    cbArchive->setChecked(false);
    cbSystem->setChecked(false);
    return true;
}

void TPropertiesForm::AcceptBtnClick()
{
    if (cbKeepDefault->isChecked() && m_storeDefaults)
        m_storeDefaults({ProjectName(), ProjectNumber(), Author(), Company()});
    accept();
}

void TPropertiesForm::reject()
{
    m_loading = true;
    edName->setText(m_saved.name);
    edNumber->setText(m_saved.number);
    mmComments->setPlainText(m_saved.description);
    edAuthor->setText(m_saved.author);
    edCompany->setText(m_saved.company);
    edDate->setDate(m_saved.date);
    m_loading = false;
    m_changed = false;
    QDialog::reject();
}
