#include "base/IniText.h"

#include "base/FileBytes.h"
#include "base/TextEncoding.h"

#include <algorithm>
#include <charconv>

namespace kv {

namespace {

bool isBlank(char c)
{
    return static_cast<unsigned char>(c) <= ' ';
}

std::string replaceAll(std::string_view text, std::string_view from, std::string_view to)
{
    std::string out;
    out.reserve(text.size());
    std::size_t start = 0;
    for (auto p = text.find(from); p != std::string_view::npos; p = text.find(from, start)) {
        out.append(text.substr(start, p - start));
        out.append(to);
        start = p + from.size();
    }
    out.append(text.substr(start));
    return out;
}

bool readWhole(std::string_view text, int& out)
{
    if (text.empty()) return false;
    auto r = std::from_chars(text.data(), text.data() + text.size(), out);
    return r.ec == std::errc() && r.ptr == text.data() + text.size();
}

} // namespace

std::string_view TrimLeft(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    return text;
}

std::string_view TrimRight(std::string_view text)
{
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

std::string_view Trim(std::string_view text)
{
    return TrimRight(TrimLeft(text));
}

bool SplitNameValue(std::string_view line, std::string& name, std::string& value)
{
    const auto eq = line.find('=');
    if (eq == std::string_view::npos) return false;
    name = Trim(line.substr(0, eq));
    value = Trim(line.substr(eq + 1));
    return true;
}

std::string BoolToText(bool flag)
{
    return flag ? "True" : "False";
}

std::string OneLine(std::string_view text)
{
    std::string line;
    line.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue; // CR LF: one blank
        line += (c == '\r' || c == '\n' || c == '\0') ? ' ' : c;
    }
    return line;
}

std::string EncodeLineBreaks(std::string_view text)
{
    return replaceAll(text, "\r\n", "%13%10");
}

std::string DecodeLineBreaks(std::string_view text)
{
    return replaceAll(text, "%13%10", "\r\n");
}

std::string GetField(int n, char delimiter, std::string_view text)
{
    std::string_view rest = Trim(text);
    std::string_view field;
    for (int i = 1; i <= n && !rest.empty(); ++i) {
        const auto p = rest.find(delimiter);
        if (p == std::string_view::npos) {
            // The rest is the last field: it answers only the request for exactly this field.
            field = i == n ? rest : std::string_view();
            break;
        }
        field = rest.substr(0, p);
        rest = TrimLeft(rest.substr(p + 1));
    }
    return n < 1 ? std::string() : std::string(field);
}

std::vector<std::string> SplitText(std::string_view text, char delimiter)
{
    std::vector<std::string> fields;
    std::string_view rest = Trim(text);
    for (auto p = rest.find(delimiter); p != std::string_view::npos; p = rest.find(delimiter)) {
        fields.emplace_back(rest.substr(0, p));
        rest = Trim(rest.substr(p + 1));
    }
    if (!rest.empty()) fields.emplace_back(rest);
    return fields;
}

TDateTime TextToDate(std::string_view text, char separator)
{
    const auto p1 = text.find(separator);
    const auto p2 = p1 == std::string_view::npos ? p1 : text.find(separator, p1 + 1);
    int day = 0, month = 0, year = 0;
    TDateTime date = 0;
    if (p2 != std::string_view::npos && readWhole(text.substr(0, p1), day) &&
        readWhole(text.substr(p1 + 1, p2 - p1 - 1), month) && readWhole(text.substr(p2 + 1), year) &&
        TryEncodeDate(year, month, day, date))
        return date;
    return Now();
}

int CountChar(char c, std::string_view text)
{
    return static_cast<int>(std::count(text.begin(), text.end(), c));
}

int LastCharPos(char c, std::string_view text)
{
    const auto p = text.rfind(c);
    return p == std::string_view::npos ? 0 : static_cast<int>(p + 1);
}

std::string RemoveSpaces(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (c != ' ') out += c;
    return out;
}

std::string ReplaceChar(char a, char b, std::string_view text)
{
    std::string out(text);
    std::replace(out.begin(), out.end(), a, b);
    return out;
}

std::string NextFreeName(std::string_view name, const std::vector<std::string>& names)
{
    std::string_view base = name;
    while (!base.empty() && base.back() >= '0' && base.back() <= '9')
        base.remove_suffix(1);
    const std::string upperBase = UpperCase(base);
    unsigned long long highest = 0;
    for (const std::string& entry : names) {
        if (entry.size() <= base.size() ||
            UpperCase(std::string_view(entry).substr(0, base.size())) != upperBase)
            continue;
        const std::string_view digits = std::string_view(entry).substr(base.size());
        unsigned long long number = 0;
        auto r = std::from_chars(digits.data(), digits.data() + digits.size(), number);
        if (r.ec == std::errc() && r.ptr == digits.data() + digits.size() && digits.front() != '+')
            highest = std::max(highest, number);
    }
    return std::string(base) + std::to_string(highest + 1);
}

std::vector<std::string> SplitLines(std::string_view text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        lines.emplace_back(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < text.size()) lines.emplace_back(text.substr(start));
    return lines;
}

std::vector<std::string> LoadTextLines(const std::string& path)
{
    std::string bytes;
    if (!ReadFileBytes(path, bytes)) return {};
    TextEncoding encoding = kNewFileEncoding;
    return SplitLines(DecodeText(bytes, encoding));
}

} // namespace kv
