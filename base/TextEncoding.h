#pragma once
// Text encodings of the data files. The Windows program writes its INI files
// in the Windows-1252 code page; files made here are UTF-8. Inside the
// program every text is UTF-8: files are decoded on reading and encoded back
// into their own encoding on writing.
#include <string>
#include <string_view>

namespace kv {

/// How the bytes of a text file encode its characters.
enum class TextEncoding
{
    Utf8,        ///< UTF-8 without a byte order mark (also plain ASCII files)
    Utf8WithBom, ///< UTF-8 behind the three-byte mark EF BB BF
    Windows1252, ///< the Western single-byte code page of the Windows program
};

/// The encoding of files the program creates: UTF-8 without a byte order mark,
/// since it holds every character a user can type; their lines end with CR LF
/// like those of the Windows program.
inline constexpr TextEncoding kNewFileEncoding = TextEncoding::Utf8;

/// True when the bytes are well-formed UTF-8 (no overlong forms, no surrogates).
bool IsValidUtf8(std::string_view bytes);
/// The bytes with every byte that is not part of well-formed UTF-8 replaced by U+FFFD, for
/// outputs that must be valid UTF-8 whatever they quote (a file name, say).
std::string ValidUtf8(std::string_view bytes);

/// Guesses the encoding of a file's bytes: a byte order mark or valid UTF-8 means UTF-8
/// (plain ASCII included), anything else Windows-1252, which accepts every byte.
TextEncoding DetectEncoding(std::string_view bytes);

/// Windows-1252 bytes as UTF-8. The five bytes the code page leaves undefined
/// map to the control characters of the same number, so every byte survives a round trip.
std::string Windows1252ToUtf8(std::string_view bytes);

/// UTF-8 text as Windows-1252 bytes; a character the code page lacks becomes "?"
/// (as the Windows program's own conversion does).
std::string Utf8ToWindows1252(std::string_view text);

/// A file's bytes as UTF-8 text (byte order mark removed); `encoding` receives what was found.
std::string DecodeText(std::string_view bytes, TextEncoding& encoding);

/// UTF-8 text as the bytes of a file in `encoding` (with the mark for Utf8WithBom).
std::string EncodeText(std::string_view text, TextEncoding encoding);

/// Upper-case form of a UTF-8 text for comparisons that ignore letter case. Covers the letters
/// of Latin-1, Latin Extended-A, Greek and Cyrillic; every mapping keeps the byte length.
std::string UpperCase(std::string_view text);

/// Appends the upper-case form of `text` to `out` (no allocation when `out` has room).
void AppendUpperCase(std::string& out, std::string_view text);

/// Equality ignoring letter case, as UpperCase defines it.
bool SameText(std::string_view a, std::string_view b);

/// Number of characters (code points) of a UTF-8 text; a stray byte counts as one.
std::size_t Utf8Length(std::string_view text);

/// The first `count` characters of a UTF-8 text, never cutting a character in two.
std::string_view Utf8Left(std::string_view text, std::size_t count);

} // namespace kv
