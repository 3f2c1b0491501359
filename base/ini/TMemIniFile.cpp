#include "base/ini/TMemIniFile.h"

#include "base/FileBytes.h"
#include "base/IniText.h"
#include "base/ini/EIniFileException.h"

TMemIniFile::TMemIniFile(std::string fileName) : TCustomIniFile(std::move(fileName))
{
    std::string bytes;
    if (!kv::ReadFileBytes(FileName(), bytes) || bytes.empty()) return;
    const std::string text = kv::DecodeText(bytes, m_encoding);
    const auto end = text.find_first_of("\r\n");
    if (end != std::string::npos)
        m_lineEnd = text.compare(end, 2, "\r\n") == 0 ? "\r\n" : text.substr(end, 1);
    SetStrings(kv::SplitLines(text));
}

TMemIniFile::~TMemIniFile() = default;

void TMemIniFile::Clear()
{
    m_sections.Clear();
    m_entries.clear();
}

void TMemIniFile::SetCaseSensitive(bool value)
{
    m_sections.SetCaseSensitive(value);
    for (auto& entries : m_entries)
        entries->SetCaseSensitive(value);
}

THashedStringList& TMemIniFile::addSection(std::string_view section)
{
    m_sections.Add(std::string(section));
    m_entries.push_back(std::make_unique<THashedStringList>());
    m_entries.back()->SetCaseSensitive(CaseSensitive());
    return *m_entries.back();
}

void TMemIniFile::SetStrings(const std::vector<std::string>& lines)
{
    Clear();
    THashedStringList* current = nullptr;
    std::string name;
    std::string value;
    for (const std::string& raw : lines) {
        const std::string_view line = kv::Trim(raw);
        if (line.empty() || line.front() == ';') continue;
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            current = &addSection(kv::Trim(line.substr(1, line.size() - 2)));
            continue;
        }
        if (!current) continue;
        if (kv::SplitNameValue(line, name, value))
            current->Add(name + "=" + value);
        else
            current->Add(std::string(line));
    }
}

void TMemIniFile::GetStrings(std::vector<std::string>& lines) const
{
    lines.clear();
    for (int i = 0; i < m_sections.Count(); ++i) {
        lines.push_back("[" + m_sections[i] + "]");
        const auto& entries = m_entries[static_cast<std::size_t>(i)]->Lines();
        lines.insert(lines.end(), entries.begin(), entries.end());
        lines.emplace_back();
    }
}

const THashedStringList* TMemIniFile::findSection(std::string_view section) const
{
    const int i = m_sections.IndexOf(section);
    return i < 0 ? nullptr : m_entries[static_cast<std::size_t>(i)].get();
}

std::string TMemIniFile::ReadString(std::string_view section, std::string_view ident,
                                    std::string_view def) const
{
    const THashedStringList* entries = findSection(section);
    const int i = entries ? entries->IndexOfName(ident) : -1;
    return std::string(i < 0 ? def : entries->ValueFromIndex(i));
}

void TMemIniFile::WriteString(std::string_view sectionText, std::string_view identText,
                              std::string_view value)
{
    const std::string section = kv::OneLine(sectionText);
    const std::string ident = kv::OneLine(identText);
    const int s = m_sections.IndexOf(section);
    THashedStringList& entries = s < 0 ? addSection(section) : *m_entries[static_cast<std::size_t>(s)];
    std::string line = ident + "=" + kv::OneLine(value);
    const int i = entries.IndexOfName(ident);
    if (i >= 0)
        entries.Put(i, std::move(line));
    else
        entries.Add(std::move(line));
}

void TMemIniFile::ReadSection(std::string_view section, std::vector<std::string>& list) const
{
    list.clear();
    if (const THashedStringList* entries = findSection(section))
        for (int i = 0; i < entries->Count(); ++i)
            list.emplace_back(entries->Names(i));
}

void TMemIniFile::ReadSections(std::vector<std::string>& list) const
{
    list = m_sections.Lines();
}

void TMemIniFile::ReadSectionValues(std::string_view section, std::vector<std::string>& list) const
{
    const THashedStringList* entries = findSection(section);
    list = entries ? entries->Lines() : std::vector<std::string>();
}

void TMemIniFile::EraseSection(std::string_view section)
{
    const int i = m_sections.IndexOf(section);
    if (i < 0) return;
    m_sections.Delete(i);
    m_entries.erase(m_entries.begin() + i);
}

void TMemIniFile::DeleteKey(std::string_view section, std::string_view ident)
{
    const int s = m_sections.IndexOf(section);
    if (s < 0) return;
    THashedStringList& entries = *m_entries[static_cast<std::size_t>(s)];
    const int i = entries.IndexOfName(ident);
    if (i >= 0) entries.Delete(i);
}

void TMemIniFile::UpdateFile()
{
    std::vector<std::string> lines;
    GetStrings(lines);
    std::string text;
    for (const std::string& line : lines)
        text += line + m_lineEnd;
    if (!kv::WriteFileAtomically(FileName(), kv::EncodeText(text, m_encoding)))
        throw EIniFileException(FileName());
}
