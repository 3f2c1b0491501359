#pragma once
// Small text helpers with which INI values and delimited fields are taken
// apart and put together. Positions count from 1.
#include "base/DateTime.h"

#include <string>
#include <string_view>
#include <vector>

namespace kv {

/// The text without blanks and control characters (bytes up to the space) at either end.
std::string_view Trim(std::string_view text);
/// The text without blanks and control characters at its start.
std::string_view TrimLeft(std::string_view text);
/// The text without blanks and control characters at its end.
std::string_view TrimRight(std::string_view text);

/// Splits "name=value" at the first "="; both parts trimmed. False (outputs untouched) when
/// the line has no "=".
bool SplitNameValue(std::string_view line, std::string& name, std::string& value);

/// "True" or "False", for files that store booleans as words.
std::string BoolToText(bool flag);

/// Every CR LF pair replaced by the six characters "%13%10", so that a multi-line text fits one
/// value line.
std::string EncodeLineBreaks(std::string_view text);
/// Every "%13%10" replaced by a CR LF pair.
std::string DecodeLineBreaks(std::string_view text);
/// The text with every line break (CR LF, CR or LF) and NUL replaced by one blank: what the INI
/// writers put into a section name, key or value, so that a written value can never start a line
/// of its own (a second section, a forged key) nor be cut short.
std::string OneLine(std::string_view text);

/// The n-th field (from 1) of a delimited text. The text is trimmed; each field is the part
/// before the next delimiter (blanks before the delimiter kept) and leading blanks of the rest
/// are dropped. A request past the last field yields an empty text; when the text ends with the
/// delimiter, a request past its last field yields that last field.
std::string GetField(int n, char delimiter, std::string_view text);

/// All fields of a delimited text: trimmed, split at each delimiter, the rest trimmed again after
/// each split; a non-empty rest becomes the last field.
std::vector<std::string> SplitText(std::string_view text, char delimiter);

/// Reads day, month and year in that order, separated by `separator` ("05 11 2012" with a blank).
/// A missing separator, a part that is not a number or an impossible date yields Now().
TDateTime TextToDate(std::string_view text, char separator);

/// Number of occurrences of `c` in the text.
int CountChar(char c, std::string_view text);
/// Position (from 1) of the last occurrence of `c`; 0 when absent.
int LastCharPos(char c, std::string_view text);
/// The text without any blank (space character).
std::string RemoveSpaces(std::string_view text);
/// The text with every `a` replaced by `b`.
std::string ReplaceChar(char a, char b, std::string_view text);

/// A name not yet in `names`: `name` without its trailing digits as base, followed by one more
/// than the highest number that follows the base in any entry (letter case ignored), so "Wall3"
/// over "Wall1", "Wall7", "Door2" gives "Wall8", and over no entry "Wall1".
std::string NextFreeName(std::string_view name, const std::vector<std::string>& names);

/// The lines of a text file (Windows-1252 or UTF-8, any line ends) as UTF-8; empty when the file
/// does not exist.
std::vector<std::string> LoadTextLines(const std::string& path);

/// Splits decoded text into lines at CR LF, LF or a lone CR; a final line end adds no empty line.
std::vector<std::string> SplitLines(std::string_view text);

} // namespace kv
