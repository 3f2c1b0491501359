#pragma once
// Whole-file reads and crash-safe whole-file writes.
#include <string>

namespace kv {

/// Reads the whole file into `bytes`; false (and `bytes` empty) when it is missing or unreadable.
bool ReadFileBytes(const std::string& path, std::string& bytes);

/// Replaces the file's content by `bytes` without ever leaving it half-written: the bytes go to a
/// temporary file beside it, are flushed to disk and renamed over the original, so a crash or a
/// full disk keeps the previous content. An existing file keeps its permissions; a symbolic link
/// keeps pointing at its target, which is the file replaced. False when any step fails (the
/// temporary file is then removed).
bool WriteFileAtomically(const std::string& path, const std::string& bytes);

} // namespace kv
