#pragma once
// Whole-file reads and crash-safe whole-file writes: the one place where the program's files
// are read and replaced.
#include <cstddef>
#include <string>
#include <string_view>

namespace kv {

/// Largest file any reader takes in, bytes (256 MiB): far beyond any data or project file.
constexpr std::size_t kMaxFileBytes = std::size_t(256) << 20;

/// Reads the whole file into `bytes`; false (and `bytes` empty) when it is missing, unreadable,
/// not a regular file (a folder, a pipe, a device: never waited on nor read endlessly) or larger
/// than `maxSize` bytes. `why`, when given, receives the reason in a few words.
bool ReadFileBytes(const std::string& path, std::string& bytes, std::size_t maxSize = kMaxFileBytes,
                   std::string* why = nullptr);

/// Replaces the file's content by `bytes` without ever leaving it half-written: the bytes go to a
/// temporary file beside it, are flushed to disk and renamed over the original, so a crash or a
/// full disk keeps the previous content. An existing file keeps its permissions; a symbolic link
/// keeps pointing at its target, which is the file replaced. The temporary file has a short name
/// of its own (".~" + a hash of the target's name + ".kvtmp"), so that a target name of any
/// allowed length can be saved, and temporary files a killed save left of the same target are
/// removed. False when any step fails (the temporary file is then removed and `error`, when given,
/// receives the errno value).
bool WriteFileAtomically(const std::string& path, std::string_view bytes, int* error = nullptr);

/// WriteFileAtomically for a save the user asked for: throws EKvError "Cannot write file <path>:
/// <reason>" when it fails (the old file, if any, then untouched).
void SaveFileAtomically(const std::string& path, std::string_view bytes);

/// The name of the temporary files of `target`'s saves, without the process and counter part.
std::string TempPrefixFor(const std::string& target);

} // namespace kv
