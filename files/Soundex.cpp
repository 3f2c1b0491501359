#include "files/Soundex.h"

#include <cctype>

namespace kv {

namespace {

/// Digit of a letter, '0' for vowels (A E I O U Y), 'h' for H and W (which
/// do not break a run of equal codes), ' ' for anything that is not a letter.
char codeOf(char ch)
{
    switch (std::toupper(static_cast<unsigned char>(ch))) {
    case 'B':
    case 'F':
    case 'P':
    case 'V':
        return '1';
    case 'C':
    case 'G':
    case 'J':
    case 'K':
    case 'Q':
    case 'S':
    case 'X':
    case 'Z':
        return '2';
    case 'D':
    case 'T':
        return '3';
    case 'L':
        return '4';
    case 'M':
    case 'N':
        return '5';
    case 'R':
        return '6';
    case 'H':
    case 'W':
        return 'h';
    case 'A':
    case 'E':
    case 'I':
    case 'O':
    case 'U':
    case 'Y':
        return '0';
    default:
        return ' ';
    }
}

} // namespace

std::string Soundex(std::string_view text)
{
    if (text.empty()) return {};
    std::string code(1, static_cast<char>(std::toupper(static_cast<unsigned char>(text[0]))));
    char last = codeOf(text[0]);
    for (std::size_t i = 1; i < text.size() && code.size() < 4; ++i) {
        const char c = codeOf(text[i]);
        if (c == 'h') continue;
        if (c >= '1' && c <= '6' && c != last) code += c;
        last = c;
    }
    code.resize(4, '0');
    return code;
}

std::string KindFromCaption(std::string_view caption)
{
    std::string lower(caption);
    for (char& ch : lower)
        ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    const std::string code = Soundex(lower);
    if (code == "D600") return "Door";
    if (code == "W530") return "Window";
    if (code == "R100") return "Roof";
    if (code == "F460") return "Floor";
    if (code == "W400") return "Wall";
    if (lower.find("doo") != std::string::npos) return "Door";
    if (lower.find("dow") != std::string::npos) return "Window";
    if (lower.find("oof") != std::string::npos) return "Roof";
    if (lower.find("loo") != std::string::npos) return "Floor";
    return "Wall";
}

} // namespace kv
