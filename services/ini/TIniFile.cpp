#include "services/ini/TIniFile.h"

#include "services/ini/EIniFileException.h"
#include "services/ini/IniDocument.h"
#include "services/ini/IniText.h"

TIniFile::~TIniFile() = default;

std::string TIniFile::ReadString(std::string_view section, std::string_view ident, std::string_view def) const
{
    section = kv::Trim(section);
    ident = kv::Trim(ident);
    if (section.empty() || ident.empty()) return std::string(def);
    kv::IniDocument doc;
    doc.Load(FileName());
    const int line = doc.FindKey(doc.FindSection(section), ident);
    if (line < 0) return std::string(def);
    return std::string(kv::Utf8Left(doc.ValueOf(line), kMaxValueLength));
}

void TIniFile::WriteString(std::string_view section, std::string_view ident, std::string_view value)
{
    section = kv::Trim(section);
    ident = kv::Trim(ident);
    if (section.empty() || ident.empty()) throw EIniFileException(FileName());
    kv::IniDocument doc;
    doc.Load(FileName());
    doc.SetValue(section, ident, value);
    doc.Save(FileName());
}

void TIniFile::ReadSection(std::string_view section, std::vector<std::string>& list) const
{
    section = kv::Trim(section);
    if (section.empty()) return;
    kv::IniDocument doc;
    doc.Load(FileName());
    list = doc.KeyNames(doc.FindSection(section));
}

void TIniFile::ReadSections(std::vector<std::string>& list) const
{
    kv::IniDocument doc;
    doc.Load(FileName());
    list = doc.SectionNames();
}

void TIniFile::ReadSectionValues(std::string_view section, std::vector<std::string>& list) const
{
    list.clear();
    section = kv::Trim(section);
    if (section.empty()) return;
    kv::IniDocument doc;
    doc.Load(FileName());
    const int header = doc.FindSection(section);
    for (const std::string& key : doc.KeyNames(header)) {
        const int line = doc.FindKey(header, key);
        const std::string_view value = key.empty() ? std::string_view() : doc.ValueOf(line);
        list.push_back(key + "=" + std::string(kv::Utf8Left(value, kMaxValueLength)));
    }
}

void TIniFile::EraseSection(std::string_view section)
{
    kv::IniDocument doc;
    doc.Load(FileName());
    if (doc.EraseSection(kv::Trim(section))) doc.Save(FileName());
}

void TIniFile::DeleteKey(std::string_view section, std::string_view ident)
{
    kv::IniDocument doc;
    doc.Load(FileName());
    if (!doc.DeleteKey(kv::Trim(section), kv::Trim(ident))) return;
    try {
        doc.Save(FileName());
    } catch (const EIniFileException&) {
        // A key that cannot be removed stays; callers treat the removal as best effort.
    }
}
