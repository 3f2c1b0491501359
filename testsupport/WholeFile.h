#pragma once
// Whole-file reads and writes for test set-up and checks (bytes as they are).
#include <string>

namespace kv::test {

/// The whole content of a file ("" when it cannot be read).
std::string ReadFile(const std::string& path);
/// Replaces a file's content; throws std::runtime_error when it cannot be written.
void WriteFile(const std::string& path, const std::string& bytes);

} // namespace kv::test
