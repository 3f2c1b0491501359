#pragma once
// Saving without losing the previous file: the new content goes to a
// temporary file in the same folder, which replaces the old file by a rename
// only once it is completely on disk.
#include <string>
#include <string_view>

namespace kv {

/// Writes `content` to `path` atomically (kv::WriteFileAtomically: a symbolic link stays a link).
/// Throws EKvError naming the path when the file cannot be written; the old file, if any, is
/// then untouched and no temporary file is left behind. An existing file keeps its permissions.
void WriteFileAtomic(const std::string& path, std::string_view content);

/// The whole file; false when it cannot be opened or read, is not a regular file, or is larger
/// than `maxSize` bytes.
bool ReadWholeFile(const std::string& path, std::string& content, std::size_t maxSize = std::size_t(1) << 30);

} // namespace kv
