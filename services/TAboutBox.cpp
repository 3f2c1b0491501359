/*
 * Shows an about dialog that can also serve as a non-modal startup splash. buildUi builds the
 * contents once. setSplash switches between dialog mode (checkbox and web link shown) and splash
 * mode (status label shown). ShowSplash must come before FinishSplash: it starts the m_shown
 * timer, and FinishSplash waits out the rest of kSplashWaitMs before hiding and returning to
 * dialog mode. done saves the checkbox to the app registry only in dialog mode.
 */
#include "services/TAboutBox.h"

#include "services/TRegistry.h"
#include "services/TVersion.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Registry section and key holding the "show on bootup" choice, read by SplashWanted and written
// by done.
const char* const kSection = "Settings";
const char* const kSplashKey = "SplashScreen";

/// The program's picture: a six-armed frost star on a cold-blue tile.
QPixmap programPicture(int size)
{
    // Filled transparent first, so the rounded corners show whatever lies behind the label.
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0x1f, 0x5f, 0x9f));
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(0, 0, size, size), size / 6.0, size / 6.0);
    p.setPen(QPen(Qt::white, size / 16.0, Qt::SolidLine, Qt::RoundCap));
    const QPointF c(size / 2.0, size / 2.0);
    const double r = size * 0.36;
    // Six arms 60° apart (π/3). Each has two short branches at ±45°, starting 60% along the arm
    // and 30% of its length. At size 96 the arm is about 34.6 px and the pen 6 px.
    for (int i = 0; i < 6; ++i) {
        const double a = i * std::numbers::pi / 3;
        const QPointF tip = c + QPointF(r * std::cos(a), r * std::sin(a));
        p.drawLine(c, tip);
        const QPointF mid = c + (tip - c) * 0.6;
        for (double side : {-1.0, 1.0}) {
            const double b = a + side * std::numbers::pi / 4;
            p.drawLine(mid, mid + QPointF(r * 0.3 * std::cos(b), r * 0.3 * std::sin(b)));
        }
    }
    return pm;
}

QLabel* label(QWidget* parent, const char* name, const QString& text)
{
    // Each child gets an object name, so it can be found with findChild.
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}

} // namespace

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent)
{
    setObjectName("AboutBox");
    buildUi();
}

void TAboutBox::buildUi()
{
    setWindowTitle("About " + kv::ProductName());
    auto* picture = label(this, "ProgramIcon", QString());
    picture->setPixmap(programPicture(96));
    picture->setAlignment(Qt::AlignTop);

    auto* product = label(this, "ProductName", kv::ProductName());
    QFont big = product->font();
    // Twice the base size plus 4; for example, 9 pt becomes 22 pt.
    big.setPointSize(big.pointSize() * 2 + 4);
    big.setBold(true);
    product->setFont(big);

    auto* text = new QVBoxLayout;
    text->addWidget(product);
    text->addWidget(label(this, "Version", "Version " + kv::VersionText()));
    text->addWidget(
        label(this, "Comments", "Refrigeration load of cold rooms and the plant duty to hold it."));
    text->addSpacing(8);
    text->addWidget(label(this, "Company", "Vantorel engineering software"));
    auto* mail = label(this, "EmailLink",
                       "E-mail: <a href=\"mailto:support@vantorel.example\">support@vantorel.example</a>");
    mail->setOpenExternalLinks(true);
    text->addWidget(mail);
    // Kept as a member because setSplash hides the web link in splash mode.
    m_web = label(this, "WebLink", "Web: <a href=\"https://www.vantorel.example\">www.vantorel.example</a>");
    m_web->setOpenExternalLinks(true);
    text->addWidget(m_web);
    // The world locations ship with their sources' credits, which their terms ask for.
    text->addSpacing(8);
    auto* credits = label(this, "DataCredits",
                          "Data basis: Deutscher Wetterdienst (DWD), monthly CLIMAT reports from stations "
                          "worldwide; values processed.\nContains data from GeoNames (CC BY 4.0).");
    credits->setWordWrap(true);
    text->addWidget(credits);
    text->addStretch();

    auto* top = new QHBoxLayout;
    top->addWidget(picture);
    top->addSpacing(12);
    top->addLayout(text, 1);

    m_showOnBootup = new QCheckBox("Show this form on program bootup", this);
    m_showOnBootup->setObjectName("ShowOnBootup");
    // The checkbox starts from the stored choice, which done writes back.
    m_showOnBootup->setChecked(SplashWanted());
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName("OKButton");
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_showOnBootup);
    bottom->addStretch();
    bottom->addWidget(buttons);

    m_status = label(this, "StatusLabel", "Loading...");
    m_status->setFrameShape(QFrame::StyledPanel);
    // Hidden until splash mode shows it in place of the checkbox and web link.
    m_status->hide();

    auto* all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addSpacing(8);
    all->addLayout(bottom);
    all->addWidget(m_status);
    // The fixed size follows the layout's size hint, so the dialog shrinks or grows as splash mode
    // hides or shows widgets.
    all->setSizeConstraint(QLayout::SetFixedSize);
    setMinimumWidth(440);
}

bool TAboutBox::SplashWanted()
{
    // Missing key reads as false, so the splash is off until the user ticks the box.
    return kv::AppRegistry().ReadBool(kSection, kSplashKey, false);
}

int TAboutBox::SplashRemainingMs(qint64 elapsedMs)
{
    // Remaining wait, clamped to 0 through kSplashWaitMs. For example, with a wait of 2000 ms and
    // 300 ms elapsed, it returns 1700; once the full wait has elapsed, it returns 0.
    return static_cast<int>(std::clamp<qint64>(kSplashWaitMs - elapsedMs, 0, kSplashWaitMs));
}

void TAboutBox::setSplash(bool splash)
{
    m_splash = splash;
    m_showOnBootup->setVisible(!splash);
    m_web->setVisible(!splash);
    m_status->setVisible(splash);
}

void TAboutBox::ShowSplash()
{
    setSplash(true);
    // Non-modal, so startup continues while the splash is showing.
    setModal(false);
    show();
    raise();
    m_shown.start();
    // Processes pending events so the splash paints before the caller's startup work takes over
    // the thread.
    QCoreApplication::processEvents();
}

void TAboutBox::FinishSplash()
{
    if (!m_splash) return;
    // If ShowSplash never started the timer, there is no wait.
    const int wait = m_shown.isValid() ? SplashRemainingMs(m_shown.elapsed()) : 0;
    if (wait > 0) {
        // A local event loop, ended by the single-shot timer, keeps events handled during the wait
        // instead of blocking.
        QEventLoop loop;
        QTimer::singleShot(wait, &loop, &QEventLoop::quit);
        loop.exec();
    }
    hide();
    // Returns to dialog mode, so a later About shows the checkbox and web link again.
    setSplash(false);
}

void TAboutBox::done(int result)
{
    // In splash mode the stored choice is left untouched; only closing the About dialog saves the
    // checkbox.
    if (!m_splash) kv::AppRegistry().WriteBool(kSection, kSplashKey, m_showOnBootup->isChecked());
    QDialog::done(result);
}
