#include "app/TLoadSumForm.h"

#include "app/LoadSummaryHtml.h"
#include "services/TFolders.h"
#include "services/TPlacement.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QMenu>
#include <QSaveFile>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

TLoadSumForm::TLoadSumForm(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("LoadSumForm"));
    setWindowTitle(QStringLiteral("Load Summary"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_browser = new QTextBrowser(this);
    m_browser->setObjectName(QStringLiteral("HtmlView"));
    m_browser->setOpenLinks(false);
    m_browser->setFrameShape(QFrame::NoFrame);
    m_browser->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_browser->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_browser->document()->setDefaultFont(QFont(QStringLiteral("Courier New")));
    QPalette pal = m_browser->palette();
    pal.setColor(QPalette::Base, Qt::white);
    pal.setColor(QPalette::Text, Qt::black);
    m_browser->setPalette(pal);
    m_browser->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_browser, &QWidget::customContextMenuRequested, this, &TLoadSumForm::showMenu);
    layout->addWidget(m_browser);
    resize(300, 330);
    m_sourceFolder = kv::Folders().ProgramDir;
    m_open = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    kv::RestorePlacement(this);
}

TLoadSumForm::~TLoadSumForm()
{
    kv::SavePlacement(this);
}

void TLoadSumForm::Refresh(const TLoadFigures& loads, int dutyUnit)
{
    m_lines.clear();
    for (const std::string& line : kv::LoadSummaryPage(loads, dutyUnit))
        m_lines.append(QString::fromStdString(line));
    m_browser->setHtml(m_lines.join('\n'));
}

bool TLoadSumForm::ViewSourceClick(const QString& folder)
{
    const QString path = QDir(folder).filePath(QStringLiteral("RepStr.txt"));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) return false;
    file.write((m_lines.join('\n') + '\n').toUtf8());
    if (!file.commit()) return false;
    return m_open(QUrl::fromLocalFile(path));
}

void TLoadSumForm::CopyClick()
{
    QApplication::clipboard()->setText(m_browser->toPlainText());
}

void TLoadSumForm::SetDocked(bool docked, QWidget* owner)
{
    m_docked = docked;
    if (docked) {
        // The page control takes it as a page: a plain child widget.
        setWindowFlags(Qt::Widget);
        return;
    }
    setParent(owner, Qt::Tool | Qt::WindowStaysOnTopHint);
}

void TLoadSumForm::closeEvent(QCloseEvent* event)
{
    kv::SavePlacement(this);
    event->accept();
    emit Closed();
}

void TLoadSumForm::showMenu(const QPoint& pos)
{
    QMenu menu(this);
    menu.addAction(QStringLiteral("View Source"), this, [this] {
        if (!ViewSourceClick(m_sourceFolder)) QApplication::beep();
    });
    menu.addAction(QStringLiteral("Copy to clipboard"), this, &TLoadSumForm::CopyClick);
    menu.addSeparator();
    menu.addAction(m_docked ? QStringLiteral("Float") : QStringLiteral("Dock"), this,
                   [this] { emit DockRequested(!m_docked); });
    menu.exec(m_browser->mapToGlobal(pos));
}
