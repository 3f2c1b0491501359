#pragma once
// kelvista-air: the moist-air state window as a program of its own, with name
// and pressure editable and a remembered place of its own.
#include <QStringList>

class TAirStateDlg;

namespace kv {
/// Makes `dlg` kelvista-air's launcher, reads its remembered placement, opens its window (not
/// modal) and reads the state file named by `args` (the program's arguments, the file second),
/// if any. A file that cannot be read gives "Error reading file " and its name, and the window
/// keeps the state it had.
void StartAirTool(TAirStateDlg& dlg, const QStringList& args);
} // namespace kv
