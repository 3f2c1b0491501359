// kelvista-air: the moist-air state window on its own, with name and pressure
// editable; a state file given on the command line is opened at start.
#include "base/CommandLineReport.h"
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
    kv::SetReportProgram("kelvista-air");
    try {
        OpenRegistries(Folders().SettingsDir, QStringLiteral("Kelvista"));
    } catch (const EKvError& e) {
        QMessageBox::critical(nullptr, "Moist Air State", QString::fromUtf8(e.what()));
        return kv::Report(kv::ReportKind::Error, e.what(), 1);
    }
    TAirStateDlg dlg;
    dlg.setObjectName(QStringLiteral("AirStateTool")); // its own remembered place
    dlg.SetDummy(true);
    dlg.Execute(nullptr, kUnsetFormPos, kUnsetFormPos);
    // One state file at most; what follows it is said and left alone.
    const QStringList args = QApplication::arguments();
    if (args.size() > 2)
        kv::Report(kv::ReportKind::Warning,
                   "only one state file is opened; ignored: " + args.mid(2).join(' ').toStdString());
    if (args.size() > 1 && dlg.Box() && !dlg.Box()->LoadFromFile(args.at(1))) {
        kv::Report(kv::ReportKind::Error, "Error reading file " + args.at(1).toStdString());
        QMessageBox::warning(dlg.Box(), "Moist Air State",
                             QStringLiteral("Error reading file ") + args.at(1));
    }
    return app.exec();
}
