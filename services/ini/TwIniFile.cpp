#include "services/ini/TwIniFile.h"

#include "services/ini/IniText.h"

void TwIniFile::WriteSectionValues(std::string_view section, const std::vector<std::string>& lines)
{
    std::string name;
    std::string value;
    for (const std::string& line : lines)
        if (kv::SplitNameValue(line, name, value)) WriteString(section, name, value);
}
