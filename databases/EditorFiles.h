#pragma once
// File checks shared by the INI editors and their companion program.
#include <QString>
#include <QStringList>

namespace kv {

/// True when the file exists and may not be written: no write permission at all (which even
/// the administrator respects here) or none for this user. A save would otherwise replace it.
bool ReadOnlyFile(const QString& path);

/// The file named on a command line: all arguments after the program joined with single blanks,
/// so an unquoted path with blanks works, made absolute; empty without arguments.
QString CommandLineFile(const QStringList& arguments);

} // namespace kv
