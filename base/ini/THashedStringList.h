#pragma once
// A list of text lines with hash indexes for fast look-up by whole line and
// by name (the text before "="), as the INI reader keeps sections and entries.
#include "base/ini/TStringHash.h"

#include <string>
#include <string_view>
#include <vector>

/// List of text lines with two hash indexes, each built on first use and rebuilt only after the
/// list changed: whole line to position (IndexOf) and name to position (IndexOfName; lines
/// without "=" are not in it). Letter case is ignored unless CaseSensitive is set. Where a list
/// holds the same key more than once the indexes answer with the LAST position.
class THashedStringList
{
public:
    THashedStringList() = default;
    explicit THashedStringList(std::vector<std::string> lines);

    bool CaseSensitive() const { return m_caseSensitive; }
    void SetCaseSensitive(bool value);

    int Count() const { return static_cast<int>(m_lines.size()); }
    const std::string& operator[](int index) const { return m_lines[static_cast<std::size_t>(index)]; }
    const std::string& Strings(int index) const { return (*this)[index]; }
    const std::vector<std::string>& Lines() const { return m_lines; }

    /// Appends a line; returns its position.
    int Add(std::string line);
    void Insert(int index, std::string line);
    void Put(int index, std::string line);
    void Delete(int index);
    void Clear();
    void Assign(std::vector<std::string> lines);

    /// Position of the line equal to `line` (last one of several), -1 when absent.
    int IndexOf(std::string_view line) const;
    /// Position of the line whose name is `name` (last one of several), -1 when absent.
    int IndexOfName(std::string_view name) const;
    /// Text before the first "=" of a line; empty for a line without "=".
    std::string_view Names(int index) const;
    /// Text after the first "=" of a line; empty for a line without "=".
    std::string_view ValueFromIndex(int index) const;

private:
    std::string_view hashKey(std::string_view key) const;
    void addToIndexes(int index) const;
    void changed();

    std::vector<std::string> m_lines;
    bool m_caseSensitive = false;
    mutable TStringHash m_valueHash;
    mutable TStringHash m_nameHash;
    mutable bool m_valueHashValid = false;
    mutable bool m_nameHashValid = false;
};
