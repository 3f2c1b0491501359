// kelvista-air: the moist-air state window on its own, with name and pressure
// editable; a state file given on the command line is opened at start.
#include "base/CommandLineReport.h"
#include "base/KvError.h"
#include "services/TFolders.h"
#include "services/TRegistry.h"
#include "tools/AirTool.h"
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
        kv::OpenRegistries(kv::Folders().SettingsDir, QStringLiteral("Kelvista"));
    } catch (const EKvError& e) {
        QMessageBox::critical(nullptr, "Moist Air State", QString::fromUtf8(e.what()));
        return kv::Report(kv::ReportKind::Error, e.what(), 1);
    }
    TAirStateDlg dlg;
    kv::StartAirTool(dlg, QApplication::arguments());
    return app.exec();
}
