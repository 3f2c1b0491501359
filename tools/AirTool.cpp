#include "tools/AirTool.h"

#include "tools/TAirStateBox.h"
#include "tools/TAirStateDlg.h"

#include <QMessageBox>

void StartAirTool(TAirStateDlg& dlg, const QStringList& args)
{
    dlg.setObjectName(QStringLiteral("AirStateTool")); // its own remembered place
    dlg.SetDummy(true);
    dlg.Execute(nullptr, kUnsetFormPos, kUnsetFormPos);
    TAirStateBox* box = dlg.Box();
    if (args.size() < 2 || !box) return;
    if (!box->LoadFromFile(args.at(1)))
        QMessageBox::warning(box, dlg.Caption, QStringLiteral("Error reading file ") + args.at(1));
}
