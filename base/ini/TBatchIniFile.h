#pragma once
// The file-backed INI access for writers that own only some keys of a file
// the user keeps other text in (the plain-text export, the box templates).
#include "base/ini/TIniFile.h"

/// TIniFile whose writes change the parsed lines only, until UpdateFile writes them all in one
/// rename. Everything the writes do not touch (comments, lines before the first section, blank
/// lines, other sections and keys) stays byte for byte. Reads see the pending writes.
class TBatchIniFile : public TIniFile
{
public:
    using TIniFile::TIniFile;

    /// Throws EIniFileException for a blank section or key name, which no file line can hold.
    void WriteString(std::string_view section, std::string_view ident, std::string_view value) override;
    void EraseSection(std::string_view section) override;
    void DeleteKey(std::string_view section, std::string_view ident) override;
    /// Writes the pending changes (nothing when there are none); throws EIniFileException when
    /// the file cannot be written, which then keeps its previous content.
    void UpdateFile() override;

private:
    bool m_pending = false;
};
