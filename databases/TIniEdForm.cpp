/*
 * Implements an editor for a text file of sections and keys: the left tree holds one top-level
 * node per section with one child per key, and the Edit page's three fields show and change the
 * current node. Field text reaches the tree only through FieldExit, called on editingFinished, by
 * the key filter, and by CommitFields before the current node changes and before closing; each
 * write marks its section changed and the form modified. LoadFile rebuilds the tree from
 * m_fileName each time the dialog is shown. Every close passes through reject, which asks about
 * unsaved changes and stores the splitter width, last path and placement in the application
 * registry.
 */
#include "databases/TIniEdForm.h"

#include "databases/IniTreeNode.h"
#include "services/TFolders.h"
#include "services/TPlacement.h"
#include "services/TRegistry.h"
#include "services/TVersion.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QResizeEvent>
#include <QSplitter>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

namespace {

const QString kSettings = "Settings";
// Left-pane width used when none is stored or the stored one is out of range.
constexpr int kDefaultSplitterPos = 194;
constexpr int kStatusReserve = 330; // pixels of the window not given to the file panel

} // namespace

TIniEdForm::TIniEdForm(QWidget* parent) : QDialog(parent)
{
    setObjectName("IniEdForm");
    setWindowTitle(kv::VersionTitle());
    setSizeGripEnabled(true);
    buildUi();
    resize(620, 420);
    kv::RestorePlacement(this);
    const TRegistry& r = kv::AppRegistry();
    int splitter = r.ReadInteger(kSettings, "SplitterPos", kDefaultSplitterPos);
    // A stored 5 or 5000 falls back to 194.
    if (splitter < 20 || splitter > 4000) splitter = kDefaultSplitterPos;
    // The right pane gets the rest of the window, at least 100 pixels.
    Splitter->setSizes({splitter, std::max(100, width() - splitter)});
    m_lastPath = r.ReadString(kSettings, "LastPath", kv::Folders().Documents);
    // Open is enabled only when the application's display name is exactly "IniEditor".
    OpenItem->setEnabled(QGuiApplication::applicationDisplayName() == "IniEditor");
}

TIniEdForm::~TIniEdForm() = default;

void TIniEdForm::buildUi()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    buildMenu();
    layout->setMenuBar(MenuBar);

    Splitter = new QSplitter(Qt::Horizontal, this);
    Splitter->setObjectName("Splitter");
    TreeView = new QTreeWidget(Splitter);
    TreeView->setObjectName("TreeView");
    TreeView->setHeaderHidden(true);
    // A right click on the tree shows the Clone and Delete actions added below.
    TreeView->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* cloneItem = new QAction("Clone", TreeView);
    auto* deleteItem = new QAction("Delete", TreeView);
    TreeView->addAction(cloneItem);
    TreeView->addAction(deleteItem);
    connect(cloneItem, &QAction::triggered, this, &TIniEdForm::CloneBtnClick);
    connect(deleteItem, &QAction::triggered, this, &TIniEdForm::DeleteNodeClick);
    connect(TreeView, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current) { TreeChange(current); });
    connect(TreeView, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { TreeDblClick(item); });
    // The filter maps Insert and Delete on the tree to Clone and Delete.
    TreeView->installEventFilter(this);

    PageControl = new QTabWidget(Splitter);
    PageControl->setObjectName("PageControl");
    PageControl->addTab(buildEditPage(), "Edit");
    PageControl->addTab(buildHistoryPage(), "History");
    Splitter->setStretchFactor(1, 1);
    layout->addWidget(Splitter, 1);

    auto* status = new QHBoxLayout;
    status->setContentsMargins(4, 0, 4, 2);
    m_modifiedIcon = new QLabel(this);
    m_filePanel = new QLabel(this);
    m_filePanel->setObjectName("FilePanel");
    m_statusPanel = new QLabel(this);
    m_statusPanel->setObjectName("StatusPanel");
    status->addWidget(m_modifiedIcon);
    status->addWidget(m_filePanel);
    status->addWidget(m_statusPanel, 1);
    layout->addLayout(status);
}

void TIniEdForm::buildMenu()
{
    MenuBar = new QMenuBar(this);
    QMenu* file = MenuBar->addMenu("&File");
    OpenItem = file->addAction("&Open", this, &TIniEdForm::OpenClick);
    OpenItem->setObjectName("OpenItem");
    QAction* save = file->addAction("&Save", this, [this] { SaveFile(); });
    save->setObjectName("SaveItem");
    save->setShortcut(QKeySequence(Qt::Key_F2));
    file->addAction("Save &As", this, &TIniEdForm::SaveAsClick)->setObjectName("SaveAsItem");
    file->addSeparator();
    file->addAction("E&xit", this, &TIniEdForm::reject);
    QMenu* options = MenuBar->addMenu("&Options");
    SortedItem = options->addAction("&Sorted");
    SortedItem->setObjectName("SortedItem");
    SortedItem->setCheckable(true);
    connect(SortedItem, &QAction::triggered, this, &TIniEdForm::SortedClick);
    QMenu* help = MenuBar->addMenu("&Help");
    help->addAction("&Help", this, &TIniEdForm::HelpClick);
}

QWidget* TIniEdForm::buildEditPage()
{
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    // Each field gets a caption spanning both columns above the edit; fields start disabled until
    // ShowNode enables the ones that fit the node.
    auto addField = [this, grid, page](const QString& caption, const char* name, int row) {
        auto* label = new QLabel(caption, page);
        auto* edit = new QLineEdit(page);
        edit->setObjectName(name);
        // QLineEdit otherwise cuts text at 32767 characters.
        edit->setMaxLength(std::numeric_limits<int>::max());
        edit->setEnabled(false);
        edit->installEventFilter(this);
        label->setBuddy(edit);
        grid->addWidget(label, row, 0, 1, 2);
        grid->addWidget(edit, row + 1, 0, 1, 2);
        // Leaving a field writes its text into the shown node.
        connect(edit, &QLineEdit::editingFinished, this, [this, edit] { FieldExit(edit); });
        return std::pair{label, edit};
    };
    edSection = addField("Section:", "edSection", 0).second;
    edItem = addField("Item:", "edItem", 2).second;
    auto [valueLabel, value] = addField("Value:", "edValue", 4);
    ValueLabel = valueLabel;
    ValueLabel->setObjectName("ValueLabel");
    ValueLabel->setWordWrap(true);
    edValue = value;
    auto* add = new QPushButton("Add", page);
    add->setObjectName("AddBtn");
    add->setToolTip("Add Section/Item");
    auto* clone = new QPushButton("Clone", page);
    clone->setObjectName("CloneBtn");
    clone->setToolTip("Create copy of selected item");
    add->setAutoDefault(false);
    clone->setAutoDefault(false);
    grid->addWidget(add, 6, 0);
    grid->addWidget(clone, 6, 1);
    // The stretch row below the buttons keeps the fields packed at the top.
    grid->setRowStretch(7, 1);
    connect(add, &QPushButton::clicked, this, &TIniEdForm::AddBtnClick);
    connect(clone, &QPushButton::clicked, this, &TIniEdForm::CloneBtnClick);
    return page;
}

QWidget* TIniEdForm::buildHistoryPage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    HistoryList = new QTreeWidget(page);
    HistoryList->setObjectName("HistoryList");
    HistoryList->setHeaderLabels({"Section", "Name", "Value"});
    HistoryList->setRootIsDecorated(false);
    // Several history rows can be selected for one Restore.
    HistoryList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    connect(HistoryList, &QTreeWidget::itemDoubleClicked, this, [this] { RestoreBtnClick(); });
    layout->addWidget(HistoryList, 1);
    auto* buttons = new QHBoxLayout;
    auto* restore = new QPushButton("Restore", page);
    restore->setObjectName("RestoreBtn");
    restore->setToolTip("Restore selected items to Tree");
    auto* clear = new QPushButton("Clear", page);
    clear->setObjectName("ClearBtn");
    clear->setToolTip("Clear history");
    restore->setAutoDefault(false);
    clear->setAutoDefault(false);
    buttons->addWidget(restore);
    buttons->addWidget(clear);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    connect(restore, &QPushButton::clicked, this, &TIniEdForm::RestoreBtnClick);
    connect(clear, &QPushButton::clicked, this, &TIniEdForm::ClearBtnClick);
    return page;
}

void TIniEdForm::SetFile(const QString& path)
{
    // Only stores the path and refreshes the status; the tree is loaded when the dialog is shown.
    m_fileName = path;
    RefreshStatus();
}

void TIniEdForm::SetValueHint(const QString& hint)
{
    m_hint = hint;
    ValueLabel->setText("Value: " + hint);
}

void TIniEdForm::LoadFile()
{
    // TreeView->clear() fires currentItemChanged; m_loading makes TreeChange ignore it, and a null
    // m_shown keeps FieldExit off deleted nodes.
    m_loading = true;
    m_shown = nullptr;
    TreeView->clear();
    m_knownSections.clear();
    for (const kv::IniSectionText& section : kv::ReadIniTree(m_fileName)) {
        QTreeWidgetItem* node = kv::NewSectionNode(section.name);
        // Each section keeps its name as read and starts unchanged; FieldExit sets the changed
        // flag later.
        node->setData(0, kv::kNodeFileName, section.name);
        node->setData(0, kv::kNodeChanged, false);
        for (const kv::IniKeyText& key : section.keys)
            node->addChild(kv::NewKeyNode(key.name, key.value));
        TreeView->addTopLevelItem(node);
        m_knownSections << section.name;
    }
    m_loading = false;
    m_modified = false;
    if (m_sorted) TreeView->sortItems(0, Qt::AscendingOrder);
    // For an empty file topLevelItem(0) is null and ShowNode disables every field.
    TreeView->setCurrentItem(TreeView->topLevelItem(0));
    ShowNode(TreeView->currentItem());
    SetValueHint(m_hint);
    m_statusPanel->setText("Ready...");
    RefreshStatus();
}

void TIniEdForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The file is re-read on every showing, so the tree always starts from the file's content.
    m_saved = false;
    LoadFile();
    TreeView->setFocus();
}

QTreeWidgetItem* TIniEdForm::sectionOf(QTreeWidgetItem* item) const
{
    // A key maps to its section, a section to itself and null stays null.
    return item && item->parent() ? item->parent() : item;
}

void TIniEdForm::TreeChange(QTreeWidgetItem* current)
{
    if (m_loading) return;
    // Commits the fields to the node being left before the new one replaces their text.
    CommitFields();
    ShowNode(current);
}

void TIniEdForm::ShowNode(QTreeWidgetItem* item)
{
    m_shown = item;
    // A section enables only the Section field; a key enables Item and Value while Section shows
    // its parent's name read-only.
    const bool section = item && kv::IsSectionNode(item);
    const bool key = item && !section;
    edSection->setEnabled(section);
    edItem->setEnabled(key);
    edValue->setEnabled(key);
    edSection->setText(item ? kv::NodeName(sectionOf(item)) : QString());
    edItem->setText(key ? kv::NodeName(item) : QString());
    edValue->setText(key ? kv::NodeValue(item) : QString());
    // Clears the modified flags so only later typing counts in FieldExit.
    for (QLineEdit* e : {edSection, edItem, edValue})
        e->setModified(false);
}

void TIniEdForm::TreeDblClick(QTreeWidgetItem* item)
{
    PageControl->setCurrentIndex(0);
    (kv::IsSectionNode(item) ? edSection : edValue)->setFocus();
}

void TIniEdForm::CommitFields()
{
    for (QLineEdit* e : {edSection, edItem, edValue})
        FieldExit(e);
}

void TIniEdForm::FieldExit(QLineEdit* edit)
{
    // Only a typed change counts: a very long value shown cut in the field is not cut in the file.
    if (!m_shown || !edit->isEnabled() || !edit->isModified()) return;
    // Cleared first so the editingFinished that follows an Enter handled by the filter finds
    // nothing to write twice.
    edit->setModified(false);
    QTreeWidgetItem* node = m_shown;
    if (edit == edSection)
        kv::SetNodeName(sectionOf(node), edit->text());
    else if (edit == edItem)
        kv::SetNodeName(node, edit->text());
    else
        node->setData(0, kv::kNodeValue, edit->text());
    // Renaming or changing a key marks its section as changed.
    MarkModified(sectionOf(node));
    SortIfOn();
}

void TIniEdForm::MarkModified(QTreeWidgetItem* section)
{
    if (section) section->setData(0, kv::kNodeChanged, true);
    m_modified = true;
    RefreshStatus();
}

void TIniEdForm::RefreshStatus()
{
    const QString path = QDir::toNativeSeparators(m_fileName);
    // A 620-pixel window leaves 290 pixels for the path, never less than 60.
    const int room = std::max(60, width() - kStatusReserve);
    m_filePanel->setFixedWidth(room);
    QString shown = path;
    // A path too wide for the panel is shown as ".." plus separator plus file name; the full path
    // stays in the tooltip.
    if (m_filePanel->fontMetrics().horizontalAdvance(path) > room - 4)
        shown = ".." + QString(QDir::separator()) + QFileInfo(m_fileName).fileName();
    m_filePanel->setText(shown);
    m_filePanel->setToolTip(path);
    const QStyle::StandardPixmap icon =
        m_modified ? QStyle::SP_DialogSaveButton : QStyle::SP_DialogApplyButton;
    m_modifiedIcon->setPixmap(style()->standardIcon(icon).pixmap(16, 16));
    m_modifiedIcon->setToolTip(m_modified ? "Modified" : "Not modified");
}

QString TIniEdForm::StatusText() const
{
    return m_statusPanel->text();
}

QString TIniEdForm::FilePanelText() const
{
    return m_filePanel->text();
}

void TIniEdForm::Message(const QString& text)
{
    // A set m_message hook replaces the message box.
    if (m_message)
        m_message(text);
    else
        QMessageBox::information(this, windowTitle(), text);
}

bool TIniEdForm::AskCloseAnswer()
{
    const QString text =
        QFileInfo(m_fileName).fileName().toUpper() + " has not been saved!\nDo you want to save first?";
    // A set m_ask hook answers instead of the question box.
    if (m_ask) return m_ask(text);
    return QMessageBox::question(this, windowTitle(), text, QMessageBox::Yes | QMessageBox::No) ==
           QMessageBox::Yes;
}

void TIniEdForm::reject()
{
    CommitFields();
    // Yes keeps the window open so that the user can save.
    if (m_modified && AskCloseAnswer()) return;
    TRegistry& r = kv::AppRegistry();
    // value() gives the default width if the splitter reports no sizes.
    r.WriteInteger(kSettings, "SplitterPos", Splitter->sizes().value(0, kDefaultSplitterPos));
    r.WriteString(kSettings, "LastPath", m_lastPath);
    kv::SavePlacement(this);
    QDialog::reject();
}

void TIniEdForm::closeEvent(QCloseEvent* event)
{
    // The close is ignored here; reject performs it only after the unsaved-changes question, so
    // Yes keeps the window open.
    event->ignore();
    reject();
}

void TIniEdForm::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // RefreshStatus recomputes the file panel width from the new window width.
    RefreshStatus(); // the file panel is as wide as the window less the other panels
}

void TIniEdForm::HelpClick()
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(kv::Folders().DataDir + "IniEditor/Help.htm"));
}

bool TIniEdForm::eventFilter(QObject* watched, QEvent* event)
{
    // Only key presses are handled; other events go to the dialog.
    if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    // Insert and Delete without modifiers act on the tree; every other tree key passes on.
    if (watched == TreeView && key->modifiers() == Qt::NoModifier) {
        if (key->key() == Qt::Key_Insert) {
            CloneBtnClick();
            return true;
        }
        if (key->key() == Qt::Key_Delete) {
            DeleteNodeClick();
            return true;
        }
        return false;
    }
    // In the fields Enter and Down go to the next control, Up to the previous one.
    if (qobject_cast<QLineEdit*>(watched)) {
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Down) {
            // The field is committed before focus moves, so the move never loses the typed text.
            FieldExit(static_cast<QLineEdit*>(watched));
            focusNextChild();
            return true;
        }
        if (key->key() == Qt::Key_Up) {
            FieldExit(static_cast<QLineEdit*>(watched));
            focusPreviousChild();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
