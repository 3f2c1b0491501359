#include "tools/AirTool.h"

#include "base/CommandLineReport.h"
#include "tools/TAirStateBox.h"
#include "tools/TAirStateDlg.h"

#include <QMessageBox>

void kv::StartAirTool(TAirStateDlg& dlg, const QStringList& args)
{
    dlg.setObjectName(QStringLiteral("AirStateTool")); // its own remembered place
    dlg.SetDummy(true);
    dlg.Execute(nullptr, kv::kUnsetFormPos, kv::kUnsetFormPos);
    TAirStateBox* box = dlg.Box();
    // One state file at most; what follows it is said and left alone.
    if (args.size() > 2)
        kv::Report(kv::ReportKind::Warning,
                   "only one state file is opened; ignored: " + args.mid(2).join(' ').toStdString());
    if (args.size() < 2 || !box) return;
    if (!box->LoadFromFile(args.at(1))) {
        kv::Report(kv::ReportKind::Error, "Error reading file " + args.at(1).toStdString());
        QMessageBox::warning(box, dlg.Caption, QStringLiteral("Error reading file ") + args.at(1));
    }
}
