#include "databases/TProdSelectForm.h"

#include "base/ini/TMemIniFile.h"
#include "core/ProductDatabase.h"
#include "databases/GroupPictures.h"
#include "services/TFolders.h"
#include "services/TPlacement.h"
#include "services/TRegistry.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QVBoxLayout>
#include <algorithm>

namespace {

/// Designed width of the group list, pixels.
constexpr int kGroupListWidth = 104;
/// The captions stand this many pixels right of their lists.
constexpr int kCaptionIndent = 3;

TProdSelectForm::MessageFunc& messageFunc()
{
    static TProdSelectForm::MessageFunc func;
    return func;
}

QStringList toQt(const std::vector<std::string>& list)
{
    QStringList out;
    for (const std::string& s : list)
        out << QString::fromStdString(s);
    return out;
}

} // namespace

void TProdSelectForm::SetMessageFunc(MessageFunc func)
{
    messageFunc() = std::move(func);
}

TProdSelectForm::TProdSelectForm(QWidget* parent, const QString& fileName)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName("ProdSelectForm");
    setWindowTitle("Produce");
    m_fileName = fileName.isEmpty() ? kv::Folders().DataDir + kv::kProductFileName : fileName;
    buildUi();
    kv::RestorePlacement(this);
    const int width = kv::AppRegistry().ReadInteger(objectName(), "GroupList Width", kGroupListWidth);
    Splitter->setSizes({width, std::max(width, this->width() - width)});
    ReadGroups();
}

TProdSelectForm::~TProdSelectForm() = default;

void TProdSelectForm::buildUi()
{
    setMinimumSize(300, 200);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 0);
    layout->setSpacing(6);

    // Each caption sits in the same pane as its list, so it follows the list
    // when the splitter moves.
    auto pane = [this](QLabel*& caption, const char* captionName, const char* text, QListWidget*& list,
                       const char* listName) {
        auto* w = new QWidget(this);
        auto* v = new QVBoxLayout(w);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(2);
        caption = new QLabel(text, w);
        caption->setObjectName(captionName);
        caption->setContentsMargins(kCaptionIndent, 0, 0, 0);
        list = new QListWidget(w);
        list->setObjectName(listName);
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        list->setTextElideMode(Qt::ElideRight);
        caption->setBuddy(list);
        v->addWidget(caption);
        v->addWidget(list, 1);
        return w;
    };
    Splitter = new QSplitter(Qt::Horizontal, this);
    Splitter->setObjectName("Splitter");
    Splitter->setChildrenCollapsible(false);
    Splitter->addWidget(pane(lblGroups, "lblGroups", "Groups", lbGroups, "lbGroups"));
    Splitter->addWidget(pane(lblTypes, "lblTypes", "Types", lbTypes, "lbTypes"));
    Splitter->setStretchFactor(1, 1);
    layout->addWidget(Splitter, 1);

    auto* bottom = new QHBoxLayout;
    imgGroup = new QLabel(this);
    imgGroup->setObjectName("imgGroup");
    imgGroup->setFixedSize(32, 32);
    bottom->addWidget(imgGroup);
    bottom->addStretch(1);
    auto* add = new QPushButton("&Add", this);
    add->setObjectName("AddBtn");
    add->setDefault(true);
    auto* close = new QPushButton("&Close", this);
    close->setObjectName("CloseBtn");
    bottom->addWidget(add);
    bottom->addWidget(close);
    layout->addLayout(bottom);

    StatusBar = new QStatusBar(this);
    StatusBar->setObjectName("StatusBar");
    StatusBar->setSizeGripEnabled(true);
    layout->addWidget(StatusBar);

    connect(add, &QPushButton::clicked, this, &QDialog::accept);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(lbGroups, &QListWidget::currentRowChanged, this, [this] { GroupsClick(); });
    connect(lbTypes, &QListWidget::itemDoubleClicked, this, &TProdSelectForm::TypesDblClick);
    connect(lbTypes, &QListWidget::currentTextChanged, this, [this](const QString& type) {
        StatusBar->showMessage(type.isEmpty() ? QString() : SelectedGroup() + ": " + type);
    });
    lbTypes->installEventFilter(this);
    resize(360, 300);
}

void TProdSelectForm::Message(const QString& text) const
{
    if (messageFunc())
        messageFunc()(text);
    else
        QMessageBox::warning(const_cast<TProdSelectForm*>(this), windowTitle(), text);
}

void TProdSelectForm::ReadGroups()
{
    if (!QFileInfo::exists(m_fileName)) {
        Message(m_fileName + " not found.");
        return;
    }
    std::vector<std::string> sections;
    TMemIniFile(m_fileName.toStdString()).ReadSections(sections);
    lbGroups->addItems(toQt(sections));
    SelectGroup(lbGroups->count() > 0 ? 0 : -1);
}

QStringList TProdSelectForm::Groups() const
{
    QStringList out;
    for (int i = 0; i < lbGroups->count(); ++i)
        out << lbGroups->item(i)->text();
    return out;
}

void TProdSelectForm::SelectGroup(int row)
{
    if (lbGroups->currentRow() == row)
        GroupsClick();
    else
        lbGroups->setCurrentRow(row);
}

void TProdSelectForm::GroupsClick()
{
    const QString group = SelectedGroup();
    ShowPicture(group.isEmpty() ? -1 : kv::GroupPicture(group.toStdString()));
    lbTypes->clear();
    if (group.isEmpty()) return;
    // The types are read afresh each time, from the file held open while the
    // window is active, otherwise from the file as it is now.
    std::vector<std::string> keys;
    if (m_db)
        m_db->ReadSection(group.toStdString(), keys);
    else if (QFileInfo::exists(m_fileName))
        TMemIniFile(m_fileName.toStdString()).ReadSection(group.toStdString(), keys);
    lbTypes->addItems(toQt(keys));
    if (lbTypes->count() > 0 && lbTypes->currentRow() < 0) lbTypes->setCurrentRow(0);
}

void TProdSelectForm::ShowPicture(int index)
{
    m_picture = index;
    if (index < 0)
        imgGroup->clear();
    else
        imgGroup->setPixmap(kv::GroupPixmap(index, 32));
}

QString TProdSelectForm::SelectedGroup() const
{
    const QListWidgetItem* item = lbGroups->currentItem();
    return item && lbGroups->currentRow() >= 0 ? item->text() : QString();
}

QString TProdSelectForm::SelectedType() const
{
    const QListWidgetItem* item = lbTypes->currentItem();
    return item && lbTypes->currentRow() >= 0 ? item->text() : QString();
}

int TProdSelectForm::GroupListWidth() const
{
    return Splitter->sizes().value(0);
}

void TProdSelectForm::FormActivate()
{
    if (m_db) return;
    if (!QFileInfo::exists(m_fileName)) {
        // Once per showing: the message box itself takes the activation away
        // and gives it back, which must not ask again.
        if (!m_missingTold) Message(m_fileName + " not found.");
        m_missingTold = true;
        return;
    }
    m_db = std::make_unique<TMemIniFile>(m_fileName.toStdString());
}

void TProdSelectForm::FormDeactivate()
{
    m_db.reset();
}

void TProdSelectForm::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() != QEvent::ActivationChange) return;
    if (isActiveWindow())
        FormActivate();
    else
        FormDeactivate();
}

bool TProdSelectForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lbTypes && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            accept();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TProdSelectForm::TypesDblClick(QListWidgetItem* item)
{
    if (item) accept();
}

void TProdSelectForm::done(int result)
{
    kv::SavePlacement(this);
    kv::AppRegistry().WriteInteger(objectName(), "GroupList Width", GroupListWidth());
    m_missingTold = false;
    FormDeactivate();
    QDialog::done(result);
}
