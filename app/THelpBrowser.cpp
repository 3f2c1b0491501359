#include "app/THelpBrowser.h"

#include "services/TPlacement.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QTextBrowser>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

THelpBrowser::THelpBrowser(QWidget* parent) : QDialog(parent)
{
    setObjectName("HelpBrowser");
    setWindowTitle("Kelvista Help");
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    buildUi();
    resize(760, 620);
    kv::RestorePlacement(this);
}

void THelpBrowser::buildUi()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    auto* bar = new QHBoxLayout;
    auto button = [this, bar](const char* name, const QString& text) {
        auto* b = new QToolButton(this);
        b->setObjectName(name);
        b->setText(text);
        bar->addWidget(b);
        return b;
    };
    m_back = button("BackBtn", "< Back");
    m_forward = button("ForwardBtn", "Forward >");
    m_home = button("HomeBtn", "First Page");
    bar->addStretch();
    layout->addLayout(bar);

    m_browser = new QTextBrowser(this);
    m_browser->setObjectName("HelpText");
    // Pages link to each other by relative paths; anything else (the web) is the
    // desktop browser's business, not this window's.
    m_browser->setOpenLinks(false);
    layout->addWidget(m_browser);

    connect(m_back, &QToolButton::clicked, m_browser, &QTextBrowser::backward);
    connect(m_forward, &QToolButton::clicked, m_browser, &QTextBrowser::forward);
    connect(m_home, &QToolButton::clicked, this, [this] {
        if (!m_homePage.isEmpty()) m_browser->setSource(QUrl::fromLocalFile(m_homePage));
    });
    connect(m_browser, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
        if (url.isRelative() || url.isLocalFile())
            m_browser->setSource(m_browser->source().resolved(url));
        else
            QDesktopServices::openUrl(url);
    });
    connect(m_browser, &QTextBrowser::historyChanged, this, &THelpBrowser::refreshButtons);
    connect(m_browser, &QTextBrowser::sourceChanged, this, [this] {
        const QString title = m_browser->documentTitle();
        setWindowTitle(title.isEmpty() ? QString("Kelvista Help") : title);
    });
    refreshButtons();
}

void THelpBrowser::ShowFile(const QString& path)
{
    m_homePage = path;
    m_browser->setSource(QUrl::fromLocalFile(path));
    refreshButtons();
    show();
    raise();
    activateWindow();
}

QString THelpBrowser::CurrentFile() const
{
    return m_browser->source().toLocalFile();
}

void THelpBrowser::hideEvent(QHideEvent* event)
{
    kv::SavePlacement(this);
    QDialog::hideEvent(event);
}

void THelpBrowser::refreshButtons()
{
    m_back->setEnabled(m_browser->isBackwardAvailable());
    m_forward->setEnabled(m_browser->isForwardAvailable());
    m_home->setEnabled(!m_homePage.isEmpty());
}
