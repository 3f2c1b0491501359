#include "base/ini/IniDocument.h"

#include "base/FileBytes.h"
#include "base/IniText.h"
#include "base/ini/EIniFileException.h"

namespace kv {

namespace {

// "[name]" after optional blanks; the name runs to the last "]" and is trimmed.
bool parseHeader(std::string_view text, std::string_view& name)
{
    const std::string_view t = Trim(text);
    if (t.empty() || t.front() != '[') return false;
    std::string_view rest = t.substr(1);
    const auto close = rest.rfind(']');
    name = Trim(close == std::string_view::npos ? rest : rest.substr(0, close));
    return true;
}

// A key line: not blank, not a comment, not a header. A line without "=" is a key with no value.
bool parseEntry(std::string_view text, std::string_view& key)
{
    const std::string_view t = Trim(text);
    std::string_view header;
    if (t.empty() || t.front() == ';' || parseHeader(t, header)) return false;
    key = TrimRight(t.substr(0, t.find('=')));
    return true;
}

std::string_view lineEndText(IniDocument::LineEnd end)
{
    switch (end) {
    case IniDocument::LineEnd::CrLf:
        return "\r\n";
    case IniDocument::LineEnd::Lf:
        return "\n";
    case IniDocument::LineEnd::Cr:
        return "\r";
    case IniDocument::LineEnd::None:
        break;
    }
    return "";
}

} // namespace

bool IniDocument::Load(const std::string& path)
{
    std::string bytes;
    const bool exists = ReadFileBytes(path, bytes);
    LoadBytes(std::move(bytes));
    m_exists = exists;
    return exists;
}

void IniDocument::LoadBytes(std::string bytes)
{
    m_lines.clear();
    m_sectionIndexValid = false;
    m_exists = true;
    m_loaded = std::move(bytes);
    const std::string text = DecodeText(m_loaded, m_encoding);
    if (m_loaded.empty()) m_encoding = kNewFileEncoding;
    m_newLineEnd = LineEnd::None;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        LineEnd end = text[i] == '\n' ? LineEnd::Lf : LineEnd::Cr;
        const std::size_t next =
            (end == LineEnd::Cr && i + 1 < text.size() && text[i + 1] == '\n') ? i + 2 : i + 1;
        if (next == i + 2) end = LineEnd::CrLf;
        m_lines.push_back(Line{text.substr(start, i - start), end});
        if (m_newLineEnd == LineEnd::None) m_newLineEnd = end;
        start = next;
        i = next - 1;
    }
    if (start < text.size()) m_lines.push_back(Line{text.substr(start), LineEnd::None});
    if (m_newLineEnd == LineEnd::None) m_newLineEnd = LineEnd::CrLf;
}

std::string IniDocument::Encode() const
{
    std::string text;
    for (const Line& line : m_lines) {
        text += line.text;
        text += lineEndText(line.end);
    }
    return EncodeText(text, m_encoding);
}

void IniDocument::Save(const std::string& path)
{
    std::string bytes = Encode();
    if (m_exists && bytes == m_loaded) return;
    if (!WriteFileAtomically(path, bytes)) throw EIniFileException(path);
    m_loaded = std::move(bytes);
    m_exists = true;
}

int IniDocument::FindSection(std::string_view name) const
{
    if (!m_sectionIndexValid) {
        m_sectionIndex.clear();
        std::string_view header;
        for (std::size_t i = 0; i < m_lines.size(); ++i)
            if (parseHeader(m_lines[i].text, header))
                m_sectionIndex.emplace(UpperCase(header), static_cast<int>(i)); // the first one stays
        m_sectionIndexValid = true;
    }
    const auto it = m_sectionIndex.find(UpperCase(name));
    return it == m_sectionIndex.end() ? -1 : it->second;
}

int IniDocument::sectionEnd(int header) const
{
    std::string_view name;
    for (std::size_t i = static_cast<std::size_t>(header) + 1; i < m_lines.size(); ++i)
        if (parseHeader(m_lines[i].text, name)) return static_cast<int>(i);
    return static_cast<int>(m_lines.size());
}

int IniDocument::FindKey(int header, std::string_view key) const
{
    if (header < 0) return -1;
    std::string_view name;
    const int end = sectionEnd(header);
    for (int i = header + 1; i < end; ++i)
        if (parseEntry(m_lines[static_cast<std::size_t>(i)].text, name) && SameText(name, key)) return i;
    return -1;
}

std::string_view IniDocument::ValueOf(int line) const
{
    const std::string_view text = m_lines[static_cast<std::size_t>(line)].text;
    const auto eq = text.find('=');
    if (eq == std::string_view::npos) return {};
    std::string_view value = Trim(text.substr(eq + 1));
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return value;
}

std::vector<std::string> IniDocument::KeyNames(int header) const
{
    std::vector<std::string> names;
    if (header < 0) return names;
    std::string_view name;
    const int end = sectionEnd(header);
    for (int i = header + 1; i < end; ++i)
        if (parseEntry(m_lines[static_cast<std::size_t>(i)].text, name)) names.emplace_back(name);
    return names;
}

std::vector<std::string> IniDocument::SectionNames() const
{
    std::vector<std::string> names;
    std::string_view name;
    for (const Line& line : m_lines)
        if (parseHeader(line.text, name)) names.emplace_back(name);
    return names;
}

void IniDocument::insertLine(std::size_t at, std::string text)
{
    m_sectionIndexValid = false;
    if (at < m_lines.size()) {
        m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(at),
                       Line{std::move(text), m_newLineEnd});
        return;
    }
    // At the end: a file without a final line end stays without one.
    LineEnd end = m_newLineEnd;
    if (!m_lines.empty() && m_lines.back().end == LineEnd::None) {
        m_lines.back().end = m_newLineEnd;
        end = LineEnd::None;
    }
    m_lines.push_back(Line{std::move(text), end});
}

void IniDocument::SetValue(std::string_view sectionText, std::string_view keyText, std::string_view valueText)
{
    const std::string sectionLine = OneLine(sectionText);
    const std::string keyLine = OneLine(keyText);
    const std::string valueLine = OneLine(valueText);
    const std::string_view section = sectionLine, key = keyLine, value = valueLine;
    const int header = FindSection(section);
    if (header < 0) {
        if (!m_lines.empty() && !Trim(m_lines.back().text).empty()) insertLine(m_lines.size(), "");
        insertLine(m_lines.size(), "[" + std::string(section) + "]");
        insertLine(m_lines.size(), std::string(key) + "=" + std::string(value));
        return;
    }
    std::string_view name;
    const int line = FindKey(header, key);
    if (line >= 0) {
        // The same value again leaves the line as it stands, blanks and quotes included, so
        // saving unchanged settings never rewrites a file.
        if (ValueOf(line) == value) return;
        std::string& text = m_lines[static_cast<std::size_t>(line)].text;
        parseEntry(text, name);
        text = std::string(name) + "=" + std::string(value); // the key keeps its spelling
        return;
    }
    // After the last line of the section that is neither blank nor a comment.
    int last = header;
    const int end = sectionEnd(header);
    for (int i = header + 1; i < end; ++i)
        if (parseEntry(m_lines[static_cast<std::size_t>(i)].text, name)) last = i;
    insertLine(static_cast<std::size_t>(last) + 1, std::string(key) + "=" + std::string(value));
}

bool IniDocument::EraseSection(std::string_view section)
{
    const int header = FindSection(section);
    if (header < 0) return false;
    const int end = sectionEnd(header);
    m_lines.erase(m_lines.begin() + header, m_lines.begin() + end);
    m_sectionIndexValid = false;
    return true;
}

bool IniDocument::DeleteKey(std::string_view section, std::string_view key)
{
    const int line = FindKey(FindSection(section), key);
    if (line < 0) return false;
    m_lines.erase(m_lines.begin() + line);
    m_sectionIndexValid = false;
    return true;
}

} // namespace kv
