/*
 * A plain-text INI editor. It reads the file's bytes, decodes them and notes whether lines end in
 * CRLF, and a save converts the text back to that encoding and those line endings and writes the
 * file atomically. Whether there are unsaved changes is exactly the document's modified flag:
 * ShowFile and a successful write clear it, while edits and SetText set it. Find and replace
 * dialogs act on the editor through FindNext, ReplaceNext and ReplaceAll. Closing in any way goes
 * through reject, which offers to save.
 */
#include "databases/TIniPadForm.h"

#include "base/FileBytes.h"
#include "databases/EditorFiles.h"
#include "databases/IniFindDialog.h"
#include "databases/IniHighlighter.h"
#include "databases/IniTextEdit.h"
#include "services/TFolders.h"
#include "services/TPlacement.h"
#include "services/TVersion.h"

#include <QApplication>
#include <QCloseEvent>
#include <QColorDialog>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QPrinter>
#include <QStyle>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// The filter shared by the Open and Save As dialogs.
const QString kTextFilter = "Text Files (*.ini *.txt)";

} // namespace

// The file named on the command line, if there is one, is the first file. The placement is
// restored after the default size so that a saved placement wins.
TIniPadForm::TIniPadForm(QWidget* parent) : QDialog(parent)
{
    setObjectName("IniPadForm");
    setWindowTitle(kv::VersionTitle());
    setSizeGripEnabled(true);
    m_fileName = kv::CommandLineFile(QApplication::arguments());
    buildUi();
    resize(560, 460);
    kv::RestorePlacement(this);
}

TIniPadForm::~TIniPadForm() = default;

void TIniPadForm::buildUi()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    Editor = new IniTextEdit(this);
    Editor->setObjectName("Editor");
    QFont font("Courier New");
    font.setStyleHint(QFont::Monospace);
    font.setPixelSize(13);
    Editor->setFont(font);
    // The highlighter is attached to the editor's document and colours the text as it changes.
    m_highlighter = new IniHighlighter(Editor->document());
    buildMenus();
    buildToolBar();
    // Menus must exist before the toolbar, because the toolbar looks up their actions by object
    // name.
    layout->setMenuBar(MenuBar);
    layout->addWidget(ToolBar);
    layout->addWidget(Editor, 1);
    m_status = new QLabel(this);
    m_status->setObjectName("StatusLine");
    m_status->setContentsMargins(4, 2, 4, 2);
    layout->addWidget(m_status);

    // The status shows "Modified..." only while the document's modified flag is set.
    connect(Editor->document(), &QTextDocument::contentsChanged, this, [this] {
        if (Editor->document()->isModified()) m_status->setText("Modified...");
    });
    // A file dropped on the editor opens as if chosen with Open.
    connect(Editor, &IniTextEdit::FileDropped, this, &TIniPadForm::OpenFile);
    connect(Editor, &IniTextEdit::RecorderChanged, m_status, &QLabel::setText);
    m_findDialog = new IniFindDialog(false, this);
    m_replaceDialog = new IniFindDialog(true, this);
    // Find Next in either dialog searches with that dialog's own text and flags.
    connect(m_findDialog, &IniFindDialog::FindNextClicked, this,
            [this] { FindNext(m_findDialog->FindText(), m_findDialog->Flags()); });
    connect(m_replaceDialog, &IniFindDialog::FindNextClicked, this,
            [this] { FindNext(m_replaceDialog->FindText(), m_replaceDialog->Flags()); });
    connect(m_replaceDialog, &IniFindDialog::ReplaceClicked, this, [this] {
        ReplaceNext(m_replaceDialog->FindText(), m_replaceDialog->ReplaceText(), m_replaceDialog->Flags());
    });
    // The number that ReplaceAll returns is shown in the status line.
    connect(m_replaceDialog, &IniFindDialog::ReplaceAllClicked, this, [this] {
        const int n =
            ReplaceAll(m_replaceDialog->FindText(), m_replaceDialog->ReplaceText(), m_replaceDialog->Flags());
        m_status->setText(QString("%1 replaced").arg(n));
    });
}

void TIniPadForm::buildMenus()
{
    MenuBar = new QMenuBar(this);
    // Creates an action connected to slot. Its object name lets buildToolBar find it, and the
    // empty default key sequence means no shortcut.
    auto add = [this](QMenu* menu, const QString& caption, const char* name, auto slot,
                      const QKeySequence& keys = {}) {
        QAction* a = menu->addAction(caption, this, slot);
        a->setObjectName(name);
        a->setShortcut(keys);
        return a;
    };
    QMenu* file = MenuBar->addMenu("&File");
    add(file, "&New", "NewItem", &TIniPadForm::NewFile, QKeySequence("Ctrl+N"))->setToolTip("Start new file");
    add(file, "&Open...", "OpenItem", &TIniPadForm::OpenClick, QKeySequence("Ctrl+O"));
    add(file, "&Save", "SaveItem", &TIniPadForm::SaveClick, QKeySequence("Ctrl+S"));
    add(file, "Save &As..", "SaveAsItem", &TIniPadForm::SaveAsClick);
    file->addSeparator();
    add(file, "&Print", "PrintItem", &TIniPadForm::PrintClick, QKeySequence("Ctrl+P"));
    add(file, "Print Set&up...", "PrintSetupItem", &TIniPadForm::PrintSetupClick);
    file->addSeparator();
    add(file, "E&xit", "ExitItem", &TIniPadForm::reject);

    QMenu* edit = MenuBar->addMenu("&Edit");
    add(
        edit, "Cu&t", "CutItem", [this] { Editor->cut(); }, QKeySequence::Cut);
    add(
        edit, "&Copy", "CopyItem", [this] { Editor->copy(); }, QKeySequence::Copy);
    add(
        edit, "&Paste", "PasteItem", [this] { Editor->paste(); }, QKeySequence::Paste);
    edit->addSeparator();
    add(edit, "&Find", "FindItem", &TIniPadForm::FindClick, QKeySequence("Ctrl+F"));
    add(edit, "&Replace", "ReplaceItem", &TIniPadForm::ReplaceClick, QKeySequence("Ctrl+H"));
    edit->addSeparator();
    add(edit, "&Line Count", "LineCountItem", &TIniPadForm::LineCountClick);

    QMenu* view = MenuBar->addMenu("&View");
    // The checked state of the action turns the line-number margin on or off.
    LineNumbersItem =
        add(view, "Line &Numbers", "LineNumbersItem", [this](bool on) { Editor->SetLineNumbers(on); });
    LineNumbersItem->setCheckable(true);
    add(view, "Select &Background Color...", "BackgroundItem", &TIniPadForm::BackgroundClick);

    QMenu* help = MenuBar->addMenu("&Help");
    // Ctrl+F1, so that F1 stays free for the text.
    add(help, "&Contents", "HelpItem", &TIniPadForm::HelpClick, QKeySequence("Ctrl+F1"));
}

void TIniPadForm::buildToolBar()
{
    Q_INIT_RESOURCE(pictures); // the library's pictures, linked statically
    ToolBar = new QToolBar(this);
    ToolBar->setObjectName("ToolBar");
    ToolBar->setIconSize(QSize(16, 16));
    const std::pair<const char*, QIcon> buttons[] = {
        {"NewItem", style()->standardIcon(QStyle::SP_FileIcon)},
        {"OpenItem", style()->standardIcon(QStyle::SP_DialogOpenButton)},
        {"SaveItem", style()->standardIcon(QStyle::SP_DialogSaveButton)},
        {"CutItem", QIcon(":/editor/edit-cut.svg")},
        {"CopyItem", QIcon(":/editor/edit-copy.svg")},
        {"PasteItem", QIcon(":/editor/edit-paste.svg")},
    };
    // Each name here must be one that buildMenus gave an action. The separator after Save divides
    // the file buttons from the edit buttons.
    for (const auto& [name, icon] : buttons) {
        auto* action = MenuBar->findChild<QAction*>(name);
        action->setIcon(icon);
        ToolBar->addAction(action);
        if (QString(name) == "SaveItem") ToolBar->addSeparator();
    }
}

// The modified flag is cleared after the text is set, so a freshly loaded file counts as
// unchanged.
void TIniPadForm::ShowFile(const QString& text)
{
    Editor->setPlainText(text);
    Editor->document()->setModified(false);
    setWindowTitle(m_fileName);
    m_status->setText("Ready...");
}

// m_crlf is true when the bytes hold any CRLF or no line break at all. For example, "a\r\nb" gives
// true, "a\nb" gives false and "a" gives true. The text is then shown with LF only, and writeText
// turns LF back into CRLF when m_crlf is set.
void TIniPadForm::LoadFile()
{
    std::string bytes;
    if (!kv::ReadFileBytes(m_fileName.toStdString(), bytes)) {
        // Nothing to read: the text stays as it is (a new file keeps its defaults).
        m_encoding = kv::kNewFileEncoding;
        m_crlf = true;
        setWindowTitle(m_fileName);
        m_status->setText("Ready...");
        return;
    }
    QString text = QString::fromStdString(kv::DecodeText(bytes, m_encoding));
    m_crlf = bytes.find("\r\n") != std::string::npos || bytes.find('\n') == std::string::npos;
    text.replace("\r\n", "\n");
    ShowFile(text);
}

// The editor is cleared first, so a file that cannot be read opens empty with the new-file
// defaults.
void TIniPadForm::OpenFile(const QString& path)
{
    m_fileName = path;
    Editor->clear();
    LoadFile();
}

// The file name, encoding and line endings are kept, so Save writes the new text over the current
// file.
void TIniPadForm::NewFile()
{
    Editor->clear();
    Editor->document()->setModified(false);
    m_status->setText("Ready...");
}

// A read-only target is reported both in the status line and by Message, while a failed write
// shows only in the status line. The modified flag is cleared only after a successful write, which
// lets reject tell a failed save from a good one.
bool TIniPadForm::writeText(const QString& path)
{
    if (kv::ReadOnlyFile(path)) {
        m_status->setText("Unable to write to " + path);
        Message("Unable to write to " + path);
        return false;
    }
    QString text = Text();
    if (m_crlf) text.replace("\n", "\r\n");
    const std::string bytes = kv::EncodeText(text.toStdString(), m_encoding);
    if (!kv::WriteFileAtomically(path.toStdString(), bytes)) {
        m_status->setText("Unable to write to " + path);
        return false;
    }
    Editor->document()->setModified(false);
    m_saved = true;
    setWindowTitle(path);
    m_status->setText("Ready...");
    return true;
}

bool TIniPadForm::SaveFile()
{
    return writeText(m_fileName);
}

// The file name changes only once the new file has been written.
bool TIniPadForm::SaveAs(const QString& path)
{
    if (!writeText(path)) return false;
    m_fileName = path;
    return true;
}

// With no file name yet, Save becomes Save As.
void TIniPadForm::SaveClick()
{
    if (m_fileName.isEmpty())
        SaveAsClick();
    else
        SaveFile();
}

// The dialog starts in the current file's folder; Cancel returns an empty path and nothing is
// written.
void TIniPadForm::SaveAsClick()
{
    const QString path =
        QFileDialog::getSaveFileName(this, "Save As", QFileInfo(m_fileName).absolutePath(), kTextFilter);
    if (!path.isEmpty()) SaveAs(path);
}

void TIniPadForm::OpenClick()
{
    const QString path =
        QFileDialog::getOpenFileName(this, "Open", QFileInfo(m_fileName).absolutePath(), kTextFilter);
    if (!path.isEmpty()) OpenFile(path);
}

bool TIniPadForm::Modified() const
{
    return Editor->document()->isModified();
}

QString TIniPadForm::Text() const
{
    // The raw text: the plain-text view would turn no-break spaces into blanks.
    QString text = Editor->document()->toRawText();
    // toRawText separates blocks with the Unicode paragraph separator; it becomes '\n' here.
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return text;
}

// Unlike ShowFile, this marks the text as modified, so closing will ask to save it.
void TIniPadForm::SetText(const QString& text)
{
    Editor->setPlainText(text);
    Editor->document()->setModified(true);
    m_status->setText("Modified...");
}

QString TIniPadForm::StatusText() const
{
    return m_status->text();
}

// The message callback, when set, takes the place of the message box.
void TIniPadForm::Message(const QString& text)
{
    if (m_message)
        m_message(text);
    else
        QMessageBox::information(this, windowTitle(), text);
}

// Cancelling the colour dialog gives an invalid colour, and the background then stays as it is.
void TIniPadForm::BackgroundClick()
{
    const QColor color = QColorDialog::getColor(Editor->palette().color(QPalette::Base), this);
    if (!color.isValid()) return;
    QPalette p = Editor->palette();
    p.setColor(QPalette::Base, color);
    Editor->setPalette(p);
}

void TIniPadForm::HelpClick()
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(kv::Folders().DataDir + "IniEditor/Help.htm"));
}

// m_saved is reset on each show, so it reports only writes made since the window appeared.
void TIniPadForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    m_saved = false;
    Editor->setFocus();
}

// Cancel keeps the window open. Yes saves, and the window stays open if the text is still modified
// because the write failed or Save As was cancelled. No discards the changes. The placement is
// saved whenever the window really closes.
void TIniPadForm::reject()
{
    if (Modified()) {
        const QString text = (m_fileName.isEmpty() ? QString("File") : m_fileName) + " not saved.\nSave now?";
        const QMessageBox::StandardButton answer =
            m_ask ? m_ask(text)
                  : QMessageBox::question(this, windowTitle(), text,
                                          QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        if (answer == QMessageBox::Cancel) return;
        if (answer == QMessageBox::Yes) {
            SaveClick();
            if (Modified()) return; // not saved: the text stays
        }
    }
    kv::SavePlacement(this);
    QDialog::reject();
}

// The close event is ignored and routed through reject, so the title-bar close button asks the
// same question; QDialog::reject then hides the window.
void TIniPadForm::closeEvent(QCloseEvent* event)
{
    event->ignore();
    reject();
}
