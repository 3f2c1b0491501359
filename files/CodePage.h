#pragma once
// Text conversions of the project files. The program holds every text as
// UTF-8; older files carry texts in the Windows Western single-byte code page
// (Windows-1252), newer ones in UTF-8 or UTF-16LE.
#include "base/TextEncoding.h" // ValidUtf8: a damaged file cannot put invalid UTF-8 into the model

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kv {

/// True when every byte is below 0x80, so the UTF-8 and single-byte forms agree.
bool IsAscii(std::string_view text);

/// Windows-1252 bytes to UTF-8. The five unassigned bytes map to the C1
/// controls of the same number, as the platform's own conversion does.
std::string Win1252ToUtf8(std::string_view bytes);

/// UTF-8 to Windows-1252; a character the code page lacks becomes "?".
std::string Utf8ToWin1252(std::string_view utf8);

/// `count` UTF-16LE code units to UTF-8; an unpaired surrogate becomes U+FFFD.
std::string Utf16LeToUtf8(const std::uint8_t* units, std::size_t count);

/// UTF-8 to UTF-16LE bytes (two per code unit).
std::string Utf8ToUtf16Le(std::string_view utf8);

/// Decodes the character at `pos` and advances past it; a malformed
/// sequence (overlong forms and surrogates included) gives U+FFFD and
/// advances one byte.
char32_t DecodeUtf8(std::string_view utf8, std::size_t& pos);

} // namespace kv
