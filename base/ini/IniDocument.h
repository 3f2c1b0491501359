#pragma once
// The lines of one INI file as they stand on disk, for the file-backed
// TIniFile. Each line keeps its own line end and the file keeps its encoding,
// so that rewriting a file changes only the lines that were edited.
#include "base/TextEncoding.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kv {

/// An INI file's text in lines, with profile-file look-up rules: names ignore letter case; the
/// first section and the first key of a name answer; lines before the first section, blank
/// lines and lines starting with ";" hold no keys.
class IniDocument
{
public:
    enum class LineEnd : unsigned char
    {
        None, ///< last line of a file that does not end with a line end
        CrLf,
        Lf,
        Cr,
    };
    struct Line
    {
        std::string text; ///< UTF-8, without its line end
        LineEnd end;
    };

    /// Reads and decodes the file; false (empty document) when it does not exist.
    bool Load(const std::string& path);
    /// Takes the bytes of a file (as Load does after reading it).
    void LoadBytes(std::string bytes);
    /// Writes the document back in the file's encoding, through a temporary file and a rename;
    /// nothing is written when the bytes would not change. Throws EIniFileException.
    void Save(const std::string& path);
    /// The file's bytes as Save writes them.
    std::string Encode() const;

    const std::vector<Line>& Lines() const { return m_lines; }
    TextEncoding Encoding() const { return m_encoding; }

    /// Index of the header line of the first section of that name; -1 when absent.
    int FindSection(std::string_view name) const;
    /// Index of the entry line of the first key of that name in the section; -1 when absent.
    int FindKey(int header, std::string_view key) const;
    /// The value of an entry line: after the first "=", trimmed, one pair of enclosing quotes
    /// removed.
    std::string_view ValueOf(int line) const;
    /// Key names of the section in file order.
    std::vector<std::string> KeyNames(int header) const;
    /// Section names in file order.
    std::vector<std::string> SectionNames() const;

    /// Replaces the key's line in place (untouched when it already reads as `value`), or adds it after the
    /// last entry of its section, or adds the section at the end of the file.
    void SetValue(std::string_view section, std::string_view key, std::string_view value);
    /// Removes the first section of that name with all its lines; false when absent.
    bool EraseSection(std::string_view section);
    /// Removes the first line of that key in the section; false when absent.
    bool DeleteKey(std::string_view section, std::string_view key);

private:
    int sectionEnd(int header) const;
    void insertLine(std::size_t at, std::string text);

    std::vector<Line> m_lines;
    // Upper-cased section name to the line of its first header, built on first look-up and
    // dropped whenever lines are inserted or removed; a large data file is then not scanned
    // line by line for every value.
    mutable std::unordered_map<std::string, int> m_sectionIndex;
    mutable bool m_sectionIndexValid = false;
    TextEncoding m_encoding = kNewFileEncoding;
    LineEnd m_newLineEnd = LineEnd::CrLf; // the file's first line end; CR LF for new files
    std::string m_loaded;                 // the bytes read, to skip writes that change nothing
    bool m_exists = false;
};

} // namespace kv
