#include "base/ini/TBatchIniFile.h"

#include "base/IniText.h"
#include "base/ini/EIniFileException.h"
#include "base/ini/IniDocument.h"

// The pending edits live in the parsed lines, which are held until UpdateFile writes them.

void TBatchIniFile::WriteString(std::string_view section, std::string_view ident, std::string_view value)
{
    section = kv::Trim(section);
    ident = kv::Trim(ident);
    if (section.empty() || ident.empty()) throw EIniFileException(FileName());
    Document().SetValue(section, ident, value);
    m_pending = m_holdDocument = true;
}

void TBatchIniFile::EraseSection(std::string_view section)
{
    if (Document().EraseSection(kv::Trim(section))) m_pending = m_holdDocument = true;
}

void TBatchIniFile::DeleteKey(std::string_view section, std::string_view ident)
{
    if (Document().DeleteKey(kv::Trim(section), kv::Trim(ident))) m_pending = m_holdDocument = true;
}

void TBatchIniFile::UpdateFile()
{
    if (!m_pending) return;
    // Written or not, the edits are over: a failed write leaves the file as it was.
    m_pending = m_holdDocument = false;
    SaveDocument();
}
