#pragma once
// Formatting and range rules of the formatted edit and the grids, kept in core
// so that the widgets do no arithmetic of their own: this file applies
// printf-style display formats (read by base/PrintfFormat) with "." as
// decimal point and checks a value against its bounds.
#include <initializer_list>
#include <string>
#include <string_view>

/// How a real number is displayed by a formatted edit or a numeric grid cell.
enum TFormatType : int
{
    ft_Auto,         ///< always the significant-digits format
    ft_Fixed,        ///< always the edit's own format text
    ft_AutoOverride, ///< significant digits for small values, the format text otherwise
    ft_Manual        ///< the format text; a unit switch never replaces it
};

namespace kv {

/// The kind of an edit or a grid row, read from the letters of its format text.
enum class EditKind
{
    Text,
    Pair,
    Integer,
    Real,
    Other
};

/// Text when the format has "s"/"S", pair with "/", integer with "d"/"D", real with f/F/g/G.
EditKind EditKindOf(std::string_view format);

/// Applies a printf-style format ("%0.3f", "%0.1f/%0.1f", "%d", "%0.4g", literal text around) to
/// numbers, one per conversion, always with "." as decimal point. Throws EConvertError when the
/// format asks for more numbers than given.
std::string FormatNumbers(std::string_view format, std::initializer_list<double> values);

/// Applies a format's "%s"/"%S" conversions to a text; a numeric conversion throws EConvertError.
std::string FormatString(std::string_view format, std::string_view text);

/// Rounds to the nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
double RoundHalfEven(double x);

/// The display text of a real number x (display units) under a format type: `ft_Auto` uses the
/// significant-digits format, `ft_AutoOverride` does so below 10^(2 - decimals of the format).
std::string FormatReal(TFormatType type, std::string_view format, int sigDigs, double x);

/// Integer or real display of x (display units) as the format's kind says.
std::string FormatForKind(TFormatType type, std::string_view format, int sigDigs, double x);

/// The part of a pair format before its "/" (the whole format when it has none).
std::string PairHead(std::string_view format);

/// A one-number format doubled to "fmt/fmt"; a format that has "/" is returned unchanged.
std::string DoublePairFormat(std::string_view format);

/// Range check of x in display units against lo and hi (display units). Equal bounds (within
/// 1e-5) or both zero mean no range. A value beyond a non-zero bound by at most half a percent
/// passes unchanged; otherwise x becomes the bound and the result is false.
bool CheckRange(double& x, double lo, double hi);

} // namespace kv
