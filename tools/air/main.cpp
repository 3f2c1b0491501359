// kelvista-air: the moist-air state window on its own, with name and pressure
// editable; a state file given on the command line is opened at start.
#include "base/KvError.h"
#include "services/TFolders.h"
#include "services/TRegistry.h"
#include "tools/TAirStateBox.h"
#include "tools/TAirStateDlg.h"

#include <QApplication>
#include <QMessageBox>
#include <clocale>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C"); // every number the program writes uses "."
    QApplication::setApplicationName("Kelvista");
    QApplication::setApplicationDisplayName("Moist Air State");
    try {
        OpenRegistries(Folders().SettingsDir, QStringLiteral("Kelvista"));
    } catch (const EKvError& e) {
        QMessageBox::critical(nullptr, "Moist Air State", QString::fromUtf8(e.what()));
        return 1;
    }
    TAirStateDlg dlg;
    dlg.setObjectName(QStringLiteral("AirStateTool")); // its own remembered place
    dlg.SetDummy(true);
    dlg.Execute(nullptr, kUnsetFormPos, kUnsetFormPos);
    const QStringList args = QApplication::arguments();
    if (args.size() > 1 && dlg.Box() && !dlg.Box()->LoadFromFile(args.at(1)))
        QMessageBox::warning(dlg.Box(), "Moist Air State",
                             QStringLiteral("Error reading file ") + args.at(1));
    return app.exec();
}
