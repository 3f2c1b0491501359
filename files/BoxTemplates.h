#pragma once
// Box templates: complete room boxes kept by name in the INI text file
// "boxes.dat" (one section per template), with the backup "boxesbak.dat"
// beside it that protects the templates across installations.
#include "core/psy/Psychro.h"

#include <memory>
#include <string>
#include <vector>

class CoreContext;
class TBox;
class TReadWarnings;

namespace kv {

inline constexpr const char* kTemplateFileName = "boxes.dat";
inline constexpr const char* kTemplateBackupName = "boxesbak.dat";

/// The template names (section names) of `fileName`; empty when it is missing.
void ListTemplates(const std::string& fileName, std::vector<std::string>& list);

/// Reads template `name` of `fileName` into a new box that replaces `box` on
/// success (its name gains " 1"). `roomAir`, when given, is the open
/// project's room air, which the new box starts from. On failure the message
/// goes to the context's reporter, `box` stays as it was and the result is false.
/// A value outside its field's range is brought into it and noted in `warnings`.
bool ReadTemplate(CoreContext& context, const std::string& fileName, const std::string& name,
                  std::unique_ptr<TBox>& box, const TPsyState* roomAir, TReadWarnings* warnings = nullptr);

/// Stores `box` as the template named by its `Name` (replacing a template of
/// that name). An empty name is reported ("Box name must be entered") and
/// nothing is written. Throws EKvError when the file cannot be written.
void WriteTemplate(CoreContext& context, const std::string& fileName, const TBox& box);

/// At exit: "boxes.dat" of `folder` copied over "boxesbak.dat".
void BackupTemplates(const std::string& folder);

/// At start-up: a missing "boxes.dat" is restored from the backup; otherwise
/// every template that only the backup holds is copied into "boxes.dat".
void RestoreTemplates(const std::string& folder);

/// Splits a template line into tokens at blanks and commas (runs count as one
/// separator); a token that starts with a double quote runs to the next one,
/// and the quotes are dropped.
std::vector<std::string> SplitTemplateLine(const std::string& line);

} // namespace kv
