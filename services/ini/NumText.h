#pragma once
// Locale-independent number <-> text. Every number the program writes to a
// file, a clipboard or a display text goes through here, so "." is the
// decimal separator whatever the process locale is.
#include <string>
#include <string_view>

namespace kv {

/// Fixed notation with `decimals` digits after the point ("%.*f"), rounding half away from zero
/// on the exact binary value, like printf does.
std::string FormatFixed(double value, int decimals);

/// Shortest text that reads back to exactly the same double.
std::string FormatShortest(double value);

/// General notation with at most `significant` significant digits, trailing zeros removed ("%.*g").
std::string FormatGeneral(double value, int significant);

/// Parses the whole text (surrounding blanks allowed) as a decimal number with "." as separator.
/// Returns false, leaving `out` untouched, when the text is not a number.
bool ParseDouble(std::string_view text, double& out);

/// Like ParseDouble but throws EConvertError "'<text>' is not a valid floating point value".
double TextToFloat(std::string_view text);

/// Parses a whole text as a decimal integer; false when it is not one.
bool ParseInt(std::string_view text, long long& out);

} // namespace kv
