#include "services/ini/TBatchIniFile.h"

#include "services/ini/EIniFileException.h"
#include "services/ini/IniDocument.h"
#include "services/ini/IniText.h"

// The parsed lines are kept between calls as long as the file on disk is unchanged, which it is
// until UpdateFile: the pending edits live in them.

void TBatchIniFile::WriteString(std::string_view section, std::string_view ident, std::string_view value)
{
    section = kv::Trim(section);
    ident = kv::Trim(ident);
    if (section.empty() || ident.empty()) throw EIniFileException(FileName());
    Document().SetValue(section, ident, value);
    m_pending = true;
}

void TBatchIniFile::EraseSection(std::string_view section)
{
    if (Document().EraseSection(kv::Trim(section))) m_pending = true;
}

void TBatchIniFile::DeleteKey(std::string_view section, std::string_view ident)
{
    if (Document().DeleteKey(kv::Trim(section), kv::Trim(ident))) m_pending = true;
}

void TBatchIniFile::UpdateFile()
{
    if (!m_pending) return;
    SaveDocument();
    m_pending = false;
}
