#include "tools/TTechForm.h"

#include "services/TFolders.h"
#include "tools/TTechGrid.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

TRootForm::TRootForm(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Inspector"));
    setSizeGripEnabled(true);
}

TTechForm::TTechForm(QWidget* parent) : TRootForm(parent)
{
    buildUi();
}

TTechForm::~TTechForm() = default;

QAction* TTechForm::addAction(const char* name, const QString& text, const QString& hint, int icon)
{
    auto* a = new QAction(style()->standardIcon(static_cast<QStyle::StandardPixmap>(icon)), text, this);
    a->setObjectName(QString::fromLatin1(name));
    a->setToolTip(hint);
    m_toolBar->addAction(a);
    return a;
}

void TTechForm::buildUi()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName(QStringLiteral("ToolBar"));
    m_toolBar->setIconSize(QSize(16, 16));
    layout->addWidget(m_toolBar);
    m_grid = new TTechGrid(this);
    m_grid->setObjectName(QStringLiteral("Grid"));
    layout->addWidget(m_grid, 1);
    m_statusBar = new QStatusBar(this);
    m_statusBar->setObjectName(QStringLiteral("StatusBar"));
    m_statusBar->setSizeGripEnabled(false);
    m_status = new QLabel(m_statusBar);
    m_status->setObjectName(QStringLiteral("SimpleText"));
    // A long message wraps instead of widening the narrow tool window.
    m_status->setWordWrap(true);
    m_statusBar->addWidget(m_status, 1);
    layout->addWidget(m_statusBar);

    connect(addAction("ActionOpen", tr("Open"), tr("Open"), QStyle::SP_DialogOpenButton), &QAction::triggered,
            this, [this] { OpenExecute(); });
    connect(addAction("ActionSave", tr("Save"), tr("Save"), QStyle::SP_DialogSaveButton), &QAction::triggered,
            this, [this] { SaveExecute(); });
    connect(addAction("ActionCopy", tr("Copy"), tr("Copy"), QStyle::SP_FileDialogDetailedView),
            &QAction::triggered, this, [this] { CopyExecute(); });
    connect(addAction("ActionPaste", tr("Paste"), tr("Paste"), QStyle::SP_ArrowDown), &QAction::triggered,
            this, [this] { PasteExecute(); });
    connect(addAction("ActionView", tr("View"), tr("Copy table to clipboard"), QStyle::SP_FileDialogListView),
            &QAction::triggered, this, [this] { ViewExecute(); });
    connect(addAction("ActionAlign", tr("Align"), tr("Realign"), QStyle::SP_BrowserReload),
            &QAction::triggered, this, [this] { AlignExecute(); });
    connect(addAction("ActionHelp", tr("Help"), tr("Help"), QStyle::SP_MessageBoxQuestion),
            &QAction::triggered, this, [this] { HelpExecute(); });
    m_toolBar->addSeparator();
    connect(addAction("ActionCancel", tr("Cancel"), tr("Cancel"), QStyle::SP_DialogCancelButton),
            &QAction::triggered, this, [this] { CancelExecute(); });
    connect(addAction("ActionAccept", tr("Accept"), tr("Accept"), QStyle::SP_DialogApplyButton),
            &QAction::triggered, this, [this] { AcceptExecute(); });

    m_popup = new QMenu(this);
    m_popup->addAction(tr("Copy to XML"), this, &TTechForm::CopyToXmlExecute)
        ->setObjectName(QStringLiteral("ActionCopyXml"));
    m_popup
        ->addAction(tr("Clip screen"), this,
                    [this] {
                        if (ClipScreen().isEmpty())
                            ShowNote(QStringLiteral("Unable to write ") + ClipFileName());
                    })
        ->setObjectName(QStringLiteral("ActionClipScreen"));
}

QAction* TTechForm::Action(const QString& name) const
{
    return findChild<QAction*>(name);
}

QString TTechForm::SimpleText() const
{
    return m_status->text();
}

void TTechForm::SetSimpleText(const QString& text)
{
    // "Ready..." is set again on every activation: only news takes the note's place.
    if (text != m_status->text()) {
        m_pendingNote.clear();
        m_statusBar->clearMessage();
        m_statusBar->setToolTip(QString());
    }
    m_status->setText(text);
}

void TTechForm::ShowNote(const QString& text, const QString& details)
{
    m_statusBar->setToolTip(details);
    // A status bar not yet shown would show its simple text through the note.
    if (m_statusBar->isVisible())
        m_statusBar->showMessage(text, 30000);
    else
        m_pendingNote = text;
}

QString TTechForm::Note() const
{
    return m_pendingNote.isEmpty() ? m_statusBar->currentMessage() : m_pendingNote;
}

void TTechForm::showEvent(QShowEvent* event)
{
    TRootForm::showEvent(event);
    if (!m_pendingNote.isEmpty()) m_statusBar->showMessage(std::exchange(m_pendingNote, QString()), 30000);
}

namespace {

QString csvCell(const QString& cell)
{
    if (!cell.contains(QLatin1Char(' ')) && !cell.contains(QLatin1Char(','))) return cell;
    QString quoted = cell;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString xmlName(QString text)
{
    return text.trimmed().replace(QLatin1Char(' '), QLatin1Char('_'));
}

} // namespace

QString TTechForm::TableText() const
{
    QString text;
    for (int r = 0; r < m_grid->RowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < m_grid->ColCount(); ++c)
            cells.append(csvCell(m_grid->Cells(c, r)));
        text += cells.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    }
    return text;
}

QString TTechForm::XmlText() const
{
    const QString crlf = QStringLiteral("\r\n");
    QString text = QStringLiteral("<?xml version=\"1.0\"?>") + crlf +
                   QStringLiteral("<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" "
                                  "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">") +
                   crlf;
    const QString root = xmlName(m_grid->Cells(1, 1));
    text += QLatin1Char('<') + root + QLatin1Char('>') + crlf;
    for (int r = 2; r < m_grid->RowCount(); ++r) {
        const QString name = xmlName(m_grid->Cells(0, r));
        text +=
            QStringLiteral("  <%1 Units=\"%2\">%3</%1>").arg(name, m_grid->Cells(2, r), m_grid->Cells(1, r)) +
            crlf;
    }
    return text + QStringLiteral("</") + root + QLatin1Char('>') + crlf;
}

void TTechForm::ViewExecute()
{
    QApplication::clipboard()->setText(TableText());
}

void TTechForm::CopyToXmlExecute()
{
    QApplication::clipboard()->setText(XmlText());
}

void TTechForm::AlignExecute()
{
    AlignGrid();
}

int TTechForm::FitColWidth(int col) const
{
    const QFontMetrics fm(m_grid->font());
    int widest = 50;
    for (int r = 0; r < m_grid->RowCount(); ++r)
        widest = std::max(widest, fm.horizontalAdvance(m_grid->Cells(col, r)));
    return col == 0 ? std::max(widest + 10, 90) : col == 1 ? std::max(widest + 25, 60) : widest + 15;
}

int TTechForm::GridWidth() const
{
    int width = 2 * m_grid->frameWidth();
    for (int c = 0; c < m_grid->ColCount(); ++c)
        width += m_grid->ColWidths(c);
    return width;
}

void TTechForm::AlignGrid()
{
    for (int c = 0; c < m_grid->ColCount(); ++c)
        m_grid->SetColWidths(c, FitColWidth(c));
    int rowsHeight = 0;
    for (int r = 0; r < m_grid->RowCount(); ++r)
        rowsHeight += m_grid->RowHeights(r);
    const int frame = 2 * m_grid->frameWidth();
    const int wanted = rowsHeight + frame + m_toolBar->sizeHint().height() + m_statusBar->sizeHint().height();
    const int height = std::min(wanted, 400);
    resize(GridWidth() + (wanted > 400 ? 19 : 0), height);
}

QString TTechForm::ClipFileName()
{
    return kv::Folders().ProgramDir + QFileInfo(QApplication::applicationFilePath()).completeBaseName() +
           QStringLiteral(".jpg");
}

namespace {

/// `target` with its frame as the screen shows it, the inside drawn by the window itself so
/// that nothing lying over it (the pop-up menu just closed) gets into the picture; only the
/// inside where the screen cannot be read.
QPixmap windowPicture(QWidget* target)
{
    const QPixmap inside = target->grab();
    QScreen* screen = target->screen();
    if (!screen) return inside;
    const QRect frame = target->frameGeometry();
    const QRect onScreen = frame.translated(-screen->geometry().topLeft());
    QPixmap picture = screen->grabWindow(0, onScreen.x(), onScreen.y(), frame.width(), frame.height());
    if (picture.isNull() || picture.deviceIndependentSize().toSize() != frame.size()) return inside;
    QPainter painter(&picture);
    painter.drawPixmap(target->geometry().topLeft() - frame.topLeft(), inside);
    return picture;
}

} // namespace

QString TTechForm::ClipScreen()
{
    // The window in front is this one when its pop-up menu was used.
    QWidget* target = QApplication::activeWindow() ? QApplication::activeWindow() : window();
    const QPixmap picture = windowPicture(target);
    QApplication::clipboard()->setPixmap(picture);
    const QString name = ClipFileName();
    return picture.save(name, "JPG") ? name : QString();
}

void TTechForm::CancelExecute()
{
    reject();
}

void TTechForm::AcceptExecute()
{
    accept();
}

QString TTechForm::OpenFileName(const QString& filter, const QString& dir)
{
    QFileDialog dialog(this, QString(), dir, filter);
    dialog.setObjectName(QStringLiteral("OpenDialog"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

QString TTechForm::SaveFileName(const QString& filter, const QString& ext, const QString& dir)
{
    QFileDialog dialog(this, QString(), dir, filter);
    dialog.setObjectName(QStringLiteral("SaveDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(ext);
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

void TTechForm::contextMenuEvent(QContextMenuEvent* event)
{
    m_popup->exec(event->globalPos());
}
