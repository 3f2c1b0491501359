#pragma once
// The binary project file (.kvd): a signature, the project properties, the
// box and the project values as one flat sequence of tagged values. Two
// versions exist; the newer adds the equipment breakdown and the defrost time
// and cycles at the end. Files are always written in the newer version.
#include "base/KvError.h"
#include "core/ReadWarnings.h"
#include "files/TProjectProperties.h"

#include <memory>
#include <string>
#include <string_view>

class CoreContext;
class TKelvista;

namespace kv {

inline constexpr const char* kKvdSignature0 = "Kelvista 3.00 data file...";
inline constexpr const char* kKvdSignature1 = "Kelvista 3.30 data file...";

/// The project file named does not exist; the message is the path followed by " not found".
class EFileNotFound : public EKvError
{
public:
    using EKvError::EKvError;
};

/// A project as read from a file.
struct TKvdContent
{
    std::unique_ptr<TKelvista> Project;
    TProjectProperties Properties;
    /// 0 for the older version of the file, 1 for the newer.
    int Version = 1;
    /// The values that were outside their fields' ranges and what was used instead.
    TReadWarnings Warnings;
};

/// The file's bytes for a project and its properties.
std::string EncodeKvd(const TKelvista& project, const TProjectProperties& props);

/// A new project built from a file's bytes; `programVersion` is the new
/// project's version text. Throws EReadError (or EKvError) for any fault.
/// The project comes back unsolved, its composites and areas refreshed, every
/// value checked (CheckProjectValues) with the changes in `Warnings`.
TKvdContent DecodeKvd(std::string_view data, CoreContext& context, const std::string& programVersion);

/// Reads a project file. Throws EFileNotFound ("<path> not found") or
/// EKvError ("Error reading file <path>"); nothing outside the result changes
/// except the shared evaluator's dimension variables (see MirrorDims).
TKvdContent ReadKvdFile(const std::string& path, CoreContext& context, const std::string& programVersion);

/// Writes a project file; an old file is replaced only once the new one is
/// complete. Throws EKvError when it cannot be written.
void WriteKvdFile(const std::string& path, const TKelvista& project, const TProjectProperties& props);

/// Puts the dimensions of the open project's box back into the shared
/// evaluator, after a read (successful or not) that built another box.
void MirrorDims(const TKelvista& project);

} // namespace kv
