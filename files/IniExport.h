#pragma once
// The plain-text export: the project and its loads as an INI text file for
// other programs. One-way: the program never reads these files back. Keys of
// an existing file that the export does not write are kept.
#include "files/TProjectProperties.h"

#include <string>

class TCustomIniFile;
class TLeak;
class TStructure;
class TKelvista;

namespace kv {

/// Writes the export's sections and keys into `ini` (not flushed).
void ExportToIni(const TKelvista& project, const TProjectProperties& props, TCustomIniFile& ini);

/// Exports to the file `fileName`, keeping its other keys. Throws EKvError
/// when the file cannot be written; the old file then stays as it was.
void ExportToIniFile(const TKelvista& project, const TProjectProperties& props, const std::string& fileName);

/// The text of a structure line shared with the box template file:
/// kind, "caption", "composite", area formula, "outside air".
std::string StructLineText(const TStructure& s);
/// Sun flag, orientation and surface, each followed by ", ".
std::string SunLineText(const TStructure& s);
/// The opening's leak values (the height and width formulas unquoted).
std::string LeakLineText(const TLeak& leak);

} // namespace kv
