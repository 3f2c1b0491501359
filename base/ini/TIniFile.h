#pragma once
// INI access that works on the file itself: every call sees the file as it
// is on disk now and every write lands on disk at once.
#include "base/ini/TCustomIniFile.h"

#include <memory>

namespace kv {
class IniDocument;
}

/// Reads and writes the file itself on every call, with profile-file rules: section and key
/// names ignore letter case; a value is the text after the first "=", trimmed, without one pair
/// of enclosing quotes, cut to 2047 characters; the first section and the first key of a name
/// answer; writing replaces a key's line in place, puts a new key after the last entry of its
/// section and a new section at the end of the file, creating the file when missing.
///
/// Files keep their encoding (Windows-1252 or UTF-8) and their line ends, and only edited lines
/// change; new files are UTF-8 with CR LF line ends (kNewFileEncoding). A write goes to a temporary file
/// renamed over the original, so a failed write leaves the previous content; it raises EIniFileException
/// "Unable to write to <file>".
///
/// Between calls it keeps the parsed file and parses it again only when the file on disk changed (another
/// inode, size or modification time), so changes made by other programs are seen at the next call.
class TIniFile : public TCustomIniFile
{
public:
    /// Only records the file name; the file is read at the first call.
    explicit TIniFile(std::string fileName);
    ~TIniFile() override;

    /// Longest value ReadString returns, in characters.
    static constexpr std::size_t kMaxValueLength = 2047;

    /// `def` without reading the file when the section or key name is blank.
    std::string ReadString(std::string_view section, std::string_view ident,
                           std::string_view def) const override;
    /// Throws EIniFileException also for a blank section or key name, which no file line can hold.
    void WriteString(std::string_view section, std::string_view ident, std::string_view value) override;
    /// Leaves `list` as it is when the section name is blank.
    void ReadSection(std::string_view section, std::vector<std::string>& list) const override;
    void ReadSections(std::vector<std::string>& list) const override;
    /// "name=value" for each key name, with the value ReadString gives for it.
    void ReadSectionValues(std::string_view section, std::vector<std::string>& list) const override;
    /// Throws EIniFileException when the file cannot be written.
    void EraseSection(std::string_view section) override;
    /// A failed write is ignored.
    void DeleteKey(std::string_view section, std::string_view ident) override;
    /// Nothing to flush: every write is already on disk.
    void UpdateFile() override {}

protected:
    /// The file's lines as they are on disk now.
    kv::IniDocument& Document() const;
    /// Writes the document back (only when its bytes changed); throws EIniFileException.
    void SaveDocument();
    /// While set, the parsed lines are kept even when the file on disk changes: they hold
    /// edits not yet written.
    bool m_holdDocument = false;

private:
    struct FileStamp
    {
        bool exists = false;
        unsigned long long device = 0, inode = 0, size = 0;
        long long modifiedNs = 0;
        bool operator==(const FileStamp&) const = default;
    };
    FileStamp stampOf() const;

    mutable std::unique_ptr<kv::IniDocument> m_doc;
    mutable FileStamp m_stamp;
};
