#include "base/ini/TwIniFile.h"

#include "base/IniText.h"
#include "base/ini/EIniFileException.h"
#include "base/ini/IniDocument.h"

// All lines go into the file in one write: a section of a large data file is then one rename
// instead of one per key, and a failed write leaves the file as it was.
void TwIniFile::WriteSectionValues(std::string_view section, const std::vector<std::string>& lines)
{
    section = kv::Trim(section);
    kv::IniDocument& doc = Document();
    std::string name;
    std::string value;
    bool changed = false;
    for (const std::string& line : lines) {
        // A line without "=" or without a name holds no key.
        if (!kv::SplitNameValue(line, name, value) || name.empty()) continue;
        if (section.empty()) throw EIniFileException(FileName());
        doc.SetValue(section, name, value);
        changed = true;
    }
    if (changed) SaveDocument();
}
