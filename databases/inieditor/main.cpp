// kelvista-inieditor: the INI tree editor on its own, for any data file; the
// file named on the command line is opened at start, and "&Open" chooses others.
#include "base/CommandLineReport.h"
#include "base/KvError.h"
#include "databases/EditorFiles.h"
#include "databases/TIniEdForm.h"
#include "services/TFolders.h"
#include "services/TRegistry.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <clocale>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C"); // every number the program writes uses "."
    QApplication::setApplicationName("Kelvista");
    // The editor enables its Open command only under this title.
    QApplication::setApplicationDisplayName("IniEditor");
    kv::SetReportProgram("kelvista-inieditor");
    try {
        kv::OpenRegistries(kv::Folders().SettingsDir, QStringLiteral("Kelvista"));
    } catch (const EKvError& e) {
        QMessageBox::critical(nullptr, "IniEditor", QString::fromUtf8(e.what()));
        return kv::Report(kv::ReportKind::Error, e.what(), 1);
    }
    TIniEdForm form;
    const QString path = kv::CommandLineFile(QApplication::arguments());
    if (!path.isEmpty()) {
        const QFileInfo info(path);
        if (info.exists() && info.isFile())
            form.SetFile(path);
        else
            QMessageBox::warning(nullptr, "IniEditor",
                                 QDir::toNativeSeparators(path) +
                                     (info.exists() ? " is not a file." : " not found."));
    }
    form.show();
    return app.exec();
}
