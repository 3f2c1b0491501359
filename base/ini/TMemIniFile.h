#pragma once
// INI access that reads the whole file once and answers from hashed lists,
// for the large data files that are searched many times.
#include "base/TextEncoding.h"
#include "base/ini/TCustomIniFile.h"
#include "base/ini/THashedStringList.h"

#include <memory>
#include <string>
#include <vector>

/// Reads and parses the whole file when created (a missing file gives an empty store) and answers
/// from memory; later changes of the file on disk are not seen. Each section holds its lines as
/// "name=value" with blanks around name and value removed (quotes kept), or the trimmed line
/// where it has no "="; blank lines, lines starting with ";" and lines before the first section
/// are dropped. Letter case is ignored; where a name is repeated the LAST section or key answers.
/// Writes change memory only until UpdateFile.
class TMemIniFile : public TCustomIniFile
{
public:
    explicit TMemIniFile(std::string fileName);
    ~TMemIniFile() override;

    std::string ReadString(std::string_view section, std::string_view ident,
                           std::string_view def) const override;
    /// Adds the section when missing; replaces the key's line or appends it.
    void WriteString(std::string_view section, std::string_view ident, std::string_view value) override;
    /// The text before the first "=" of each line (empty for a line without "=").
    void ReadSection(std::string_view section, std::vector<std::string>& list) const override;
    /// The section names as stored, duplicates included.
    void ReadSections(std::vector<std::string>& list) const override;
    /// A copy of the section's lines (empty when the section is missing).
    void ReadSectionValues(std::string_view section, std::vector<std::string>& list) const override;
    void EraseSection(std::string_view section) override;
    void DeleteKey(std::string_view section, std::string_view ident) override;
    /// Writes every section as "[name]", its lines and one empty line, in the file's own encoding
    /// and line ends (comments and lines before the first section are not kept), through a
    /// temporary file and a rename. Throws EIniFileException when the file cannot be written.
    void UpdateFile() override;

    /// Empties the store.
    void Clear();
    /// The store as file lines, as UpdateFile writes them.
    void GetStrings(std::vector<std::string>& lines) const;
    /// Replaces the store by the parsed lines.
    void SetStrings(const std::vector<std::string>& lines);
    bool CaseSensitive() const { return m_sections.CaseSensitive(); }
    void SetCaseSensitive(bool value);

private:
    const THashedStringList* findSection(std::string_view section) const;
    THashedStringList& addSection(std::string_view section);

    THashedStringList m_sections;                              // section names in file order
    std::vector<std::unique_ptr<THashedStringList>> m_entries; // the lines of each section
    kv::TextEncoding m_encoding = kv::kNewFileEncoding;
    std::string m_lineEnd = "\r\n"; // the file's own line end; CR LF for new files
};
