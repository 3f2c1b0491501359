#pragma once
// The file-backed INI access with whole-section writes, used when data files
// are merged.
#include "base/ini/TIniFile.h"

#include <string>
#include <vector>

/// TIniFile that can write a list of "name=value" lines into a section.
class TwIniFile : public TIniFile
{
public:
    using TIniFile::TIniFile;

    /// WriteString for each line that splits into name and value (both trimmed); lines without
    /// "=" or without a name are skipped. All lines are written at once; throws EIniFileException when the
    /// file cannot be written (it is then unchanged).
    void WriteSectionValues(std::string_view section, const std::vector<std::string>& lines);
};
