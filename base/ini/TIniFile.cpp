#include "base/ini/TIniFile.h"

#include "base/IniText.h"
#include "base/ini/EIniFileException.h"
#include "base/ini/IniDocument.h"

#include <sys/stat.h>

TIniFile::TIniFile(std::string fileName) : TCustomIniFile(std::move(fileName)) {}

TIniFile::~TIniFile() = default;

TIniFile::FileStamp TIniFile::stampOf() const
{
    FileStamp stamp;
    struct stat st
    {
    };
    if (::stat(FileName().c_str(), &st) != 0) return stamp;
    stamp.exists = true;
    stamp.device = st.st_dev;
    stamp.inode = st.st_ino;
    stamp.size = static_cast<unsigned long long>(st.st_size);
    stamp.modifiedNs = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
    return stamp;
}

kv::IniDocument& TIniFile::Document() const
{
    const FileStamp stamp = stampOf();
    if (!m_doc || (!m_holdDocument && !(stamp == m_stamp))) {
        auto doc = std::make_unique<kv::IniDocument>();
        doc->Load(FileName());
        m_doc = std::move(doc);
        m_stamp = stamp;
    }
    return *m_doc;
}

void TIniFile::SaveDocument()
{
    try {
        m_doc->Save(FileName());
    } catch (const EIniFileException&) {
        m_doc.reset(); // memory no longer matches the file: read it again next time
        throw;
    }
    m_stamp = stampOf();
}

std::string TIniFile::ReadString(std::string_view section, std::string_view ident, std::string_view def) const
{
    section = kv::Trim(section);
    ident = kv::Trim(ident);
    if (section.empty() || ident.empty()) return std::string(def);
    const kv::IniDocument& doc = Document();
    const int line = doc.FindKey(doc.FindSection(section), ident);
    if (line < 0) return std::string(def);
    return std::string(kv::Utf8Left(doc.ValueOf(line), kMaxValueLength));
}

void TIniFile::WriteString(std::string_view section, std::string_view ident, std::string_view value)
{
    section = kv::Trim(section);
    ident = kv::Trim(ident);
    if (section.empty() || ident.empty()) throw EIniFileException(FileName());
    Document().SetValue(section, ident, value);
    SaveDocument();
}

void TIniFile::ReadSection(std::string_view section, std::vector<std::string>& list) const
{
    section = kv::Trim(section);
    if (section.empty()) return;
    const kv::IniDocument& doc = Document();
    list = doc.KeyNames(doc.FindSection(section));
}

void TIniFile::ReadSections(std::vector<std::string>& list) const
{
    list = Document().SectionNames();
}

void TIniFile::ReadSectionValues(std::string_view section, std::vector<std::string>& list) const
{
    list.clear();
    section = kv::Trim(section);
    if (section.empty()) return;
    const kv::IniDocument& doc = Document();
    const int header = doc.FindSection(section);
    for (const std::string& key : doc.KeyNames(header)) {
        const int line = doc.FindKey(header, key);
        const std::string_view value = key.empty() ? std::string_view() : doc.ValueOf(line);
        list.push_back(key + "=" + std::string(kv::Utf8Left(value, kMaxValueLength)));
    }
}

void TIniFile::EraseSection(std::string_view section)
{
    if (Document().EraseSection(kv::Trim(section))) SaveDocument();
}

void TIniFile::DeleteKey(std::string_view section, std::string_view ident)
{
    if (!Document().DeleteKey(kv::Trim(section), kv::Trim(ident))) return;
    try {
        SaveDocument();
    } catch (const EIniFileException&) {
        // A key that cannot be removed stays; callers treat the removal as best effort.
    }
}
