#pragma once
// The one reader of printf-style display formats ("%0.3f", "%8.2f", "%-6s", "%d"): every formatter
// of the program takes its conversions from here. Formats come from unit tables, grids and files,
// so width and precision are capped: a format can never ask for a string of gigabytes.
#include <cstddef>
#include <string>
#include <string_view>

namespace kv {

/// Largest field width a format may ask for, characters; a larger one is cut to this.
inline constexpr int kMaxFormatWidth = 200;
/// Largest precision a format may ask for (decimals, significant digits or characters).
inline constexpr int kMaxFormatPrecision = 100;

/// One conversion "%[flags][width][.precision]letter" of a printf-style format.
struct PrintfSpec
{
    bool leftAlign = false; ///< flag "-"
    bool zeroPad = false;   ///< flag "0"
    bool plusSign = false;  ///< flag "+" ("#" and " " are read and have no effect)
    int width = 0;          ///< at most kMaxFormatWidth
    int precision = -1;     ///< -1 when none is given; at most kMaxFormatPrecision
    char letter = 0;        ///< the conversion letter; 0 when the format ends before it
};

/// Reads the conversion that starts at format[pos] == '%' ("%%" is not one: the caller handles it).
/// On return pos is just behind the letter, or at the end of the format when it has none.
PrintfSpec ReadPrintfSpec(std::string_view format, std::size_t& pos);

/// `text` padded with blanks to the format's width, on the right when left-aligned.
std::string PadToWidth(std::string text, const PrintfSpec& spec);

} // namespace kv
