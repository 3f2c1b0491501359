#pragma once
// The program's version text, taken from the build's project version.
#include <QString>

namespace kv {
/// "Kelvista".
QString ProductName();
/// The version as four numbers, "0.1.0.0".
QString VersionText();
/// The product name, a blank and the version of the program file `file` (empty: this
/// program), "Kelvista 0.1.0.0"; the tool windows use it as their title. Only this
/// program carries a version: any other file throws EKvError "No Version Info Available.".
QString VersionTitle(const QString& file = QString());
} // namespace kv
