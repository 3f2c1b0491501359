// kelvista: the desktop program. Start-up, in order: numbers with ".", the
// folders, the settings stores and the installation merge, the main window,
// the splash while the rest is prepared, then the event loop.
#include "app/TGuardedApplication.h"
#include "app/TMainForm.h"
#include "base/KvError.h"
#include "services/TAboutBox.h"
#include "services/TAppStart.h"

#include <QApplication>
#include <QIcon>
#include <QMessageBox>
#include <clocale>
#include <memory>

int main(int argc, char** argv)
{
    TGuardedApplication app(argc, argv);
    // Qt adopts the user's locale on Unix; every number the program writes uses ".".
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setApplicationName("Kelvista");
    // The desktop entry and the icon an installation brings (app/desktop); without an icon
    // theme the installed picture itself.
    QGuiApplication::setDesktopFileName("kelvista");
    QApplication::setWindowIcon(QIcon::fromTheme(
        "kelvista",
        QIcon(QApplication::applicationDirPath() + "/../share/icons/hicolor/256x256/apps/kelvista.png")));
    // No display name: the platform would append it to every title ("Kelvista 0.1.0.0 — Kelvista").

    try {
        const QStringList problems = kv::StartServices();
        if (!problems.isEmpty()) QMessageBox::warning(nullptr, "Kelvista", problems.join('\n'));
    } catch (const EKvError& e) {
        QMessageBox::critical(nullptr, "Kelvista", QString::fromUtf8(e.what()));
        return 1;
    }

    // The about box is built only when it is shown as the splash.
    std::unique_ptr<TAboutBox> splash;
    if (TAboutBox::SplashWanted()) {
        splash = std::make_unique<TAboutBox>();
        splash->ShowSplash();
    }

    TMainForm form;
    const QStringList args = QApplication::arguments();
    if (args.size() > 1) form.SetCommandLineFile(args.at(1));

    if (splash) splash->FinishSplash();
    form.show();
    return app.exec();
}
