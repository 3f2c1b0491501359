#pragma once
// The XML project file (.kvx): the project in named elements and attributes,
// with the solved loads and some derived values for information, for exchange
// with other programs. Import is tolerant: a missing value keeps the value of
// a new project.
#include "core/FieldRanges.h"
#include "core/ReadWarnings.h"
#include "core/psy/Psychro.h"
#include "files/TProjectProperties.h"
#include "files/TXMLFile.h"

#include <string>

class TKelvista;

namespace kv {

/// Writes the project to `fileName`. Throws EKvError, writing nothing, when a
/// zone or dimension name cannot be an XML element name, or when the file
/// cannot be written (an old file then stays as it was), or when the project
/// is beyond a limit of the reader (kv::CheckProjectLimits, kv::kMaxKvxBytes).
/// Control characters XML cannot hold are written as blanks, said once in `warnings`.
void ExportToXml(const TKelvista& project, const TProjectProperties& props, const std::string& fileName,
                 TReadWarnings* warnings = nullptr);

/// Reads `fileName` into `project` and `props`. False, changing nothing, when
/// the file cannot be loaded or parsed; throws EKvError "Not a Kelvista data
/// file..." for a document of another kind. Otherwise the project is reset to
/// a new project and every value found replaces the new project's value; a
/// value outside its field's range is brought into it and noted in `warnings`.
bool ImportFromXml(TKelvista& project, TProjectProperties& props, const std::string& fileName,
                   TReadWarnings* warnings = nullptr);

/// An air state element `name` under `parent`: attributes "db", "wb", "ha",
/// "wa" (g/kg), "rh" (%), "td", and the text `code`.
TXMLFile::Node WriteAirState(TXMLFile& file, TXMLFile::Node parent, const std::string& name, int code,
                             const TPsyState& state);

/// The state of element `name` rebuilt at `pressure`, kPa, from its dry and
/// wet bulb (from dry bulb and relative humidity when its child "keyname"
/// says 3); `def` when the element is missing. A dry bulb outside `range` or
/// a state that cannot be solved is brought to the nearest sound one and
/// noted in `warnings` under `field`.
TPsyState ReadAirState(TXMLFile& file, TXMLFile::Node parent, const std::string& name, double pressure,
                       const TPsyState& def, const TFieldRange& range, const std::string& field,
                       TReadWarnings& warnings);

/// Description line breaks as the XML file writes them ("%13%10") and back.
std::string DescriptionToXml(const std::string& description);
std::string DescriptionFromXml(const std::string& text);

} // namespace kv
