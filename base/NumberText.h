#pragma once
// Display and input helpers of the numeric edits: decimals for a number of
// significant digits, the decimals of a format, tidying typed number text and
// reading an air-state pair such as "25/17".
#include <string>
#include <string_view>

namespace kv {

/// Decimals that show about `digits` significant digits of x, at most `maxDecimals`. x is
/// formatted with `maxDecimals` decimals; with one character before the point the result is the
/// position (from 1) of the first non-zero decimal (3 for 5.123 and 0.5, 4 for 0.05, 3 when all
/// decimals are zero); otherwise `digits` minus the characters before the point (a minus sign
/// counts), at least 0.
int DecimalsForDigits(int digits, int maxDecimals, double x);

/// The printf format "%0.<DecimalsForDigits>f".
std::string DigitsFormat(int digits, int maxDecimals, double x);

/// The digit after the first "." of a printf format ("%0.3f" gives 3); 0 when it is not a digit.
int FormatDecimals(std::string_view format);

/// Tidies typed number text before conversion: blanks removed; for a pair only the first "/"
/// kept and both halves tidied; empty text "0"; "e" as "E" and only the first "E" kept; "-" kept
/// only first or right after the "E"; a lone "-" "0"; only the first "." kept; "E5" as "1E5";
/// no "." in the exponent and an exponent beyond 300 cut to its first two characters.
/// ("1 2.5.0" gives "12.50", "--5" gives "-5", "3e-2" gives "3E-2".)
std::string CleanNumberText(std::string_view text);

/// One number, or two separated by "/" (an air state's dry and wet bulb).
struct TNumberPair
{
    double first = 0;  ///< the number, or the part before the "/"
    double second = 0; ///< the part after the "/"; 0 for a single number
    bool isPair = false;
};

/// Reads "a/b" (split at the first "/") as a pair, anything else as one number. Throws
/// EConvertError when a part is not a number.
TNumberPair ParsePair(std::string_view text);

} // namespace kv
