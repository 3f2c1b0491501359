#pragma once
// Locale-independent number <-> text. Every number the program writes to a
// file, a clipboard or a display text goes through here, so "." is the
// decimal separator whatever the process locale is.
#include <string>
#include <string_view>

namespace kv {

/// Fixed notation with `decimals` digits after the point ("%.*f"): the exact binary value rounded
/// to the nearest text, an exact tie to the even last digit, as printf does (2.5 gives "2"; 2.675
/// gives "2.67" since its binary value lies below the tie).
std::string FormatFixed(double value, int decimals);

/// FormatFixed with the whole part grouped by thousands with "," ("." stays the decimal
/// point whatever the locale): 12340 -> "12,340", -1234.5 with 1 -> "-1,234.5".
std::string GroupedFixed(double x, int decimals);

/// Shortest text that reads back to exactly the same double.
std::string FormatShortest(double value);

/// General notation with at most `significant` significant digits, trailing zeros removed ("%.*g").
std::string FormatGeneral(double value, int significant);

/// The float form of INI files: at most 15 significant digits, no trailing zeros, fixed notation
/// from 0.0001 up to 15 digits before the point, otherwise a mantissa, "E" and the exponent
/// ("101.325", "0.0001", "5E-5", "1.5E20", "-2"). Reads back with ParseDouble.
std::string FloatToText(double value);

/// Parses the whole text (surrounding blanks allowed) as a decimal number with "." as separator.
/// Returns false, leaving `out` untouched, when the text is not a finite number ("nan", "inf"
/// and values beyond the double range are refused).
bool ParseDouble(std::string_view text, double& out);

/// Like ParseDouble but throws EConvertError "'<text>' is not a valid floating point value".
double TextToFloat(std::string_view text);

/// Parses a whole text as a decimal integer; false when it is not one.
bool ParseInt(std::string_view text, long long& out);

} // namespace kv
