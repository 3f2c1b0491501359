#pragma once
// The common face of the INI file classes: two text operations that each
// class implements, and the typed values stored as text on top of them.
#include "base/DateTime.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

/// Root of the INI file classes: holds the file name; the typed reads and writes are built once
/// here on ReadString and WriteString. Section and key names ignore letter case; all texts are
/// UTF-8; numbers use "." whatever the locale.
class TCustomIniFile
{
public:
    explicit TCustomIniFile(std::string fileName) : m_fileName(std::move(fileName)) {}
    virtual ~TCustomIniFile() = default;
    TCustomIniFile(const TCustomIniFile&) = delete;
    TCustomIniFile& operator=(const TCustomIniFile&) = delete;

    const std::string& FileName() const { return m_fileName; }

    /// The value of `ident` in `section`, or `def` when either is missing.
    virtual std::string ReadString(std::string_view section, std::string_view ident,
                                   std::string_view def) const = 0;
    /// Stores `value` for `ident` in `section`; throws EIniFileException when the file cannot be
    /// written.
    virtual void WriteString(std::string_view section, std::string_view ident, std::string_view value) = 0;

    /// Decimal, or hexadecimal after "0x"/"0X" ("0x1F" is 31); `def` when empty or unreadable.
    virtual int ReadInteger(std::string_view section, std::string_view ident, int def) const;
    virtual void WriteInteger(std::string_view section, std::string_view ident, int value);
    /// Read as an integer (default 1 or 0), true when not 0; so "True" gives the default.
    virtual bool ReadBool(std::string_view section, std::string_view ident, bool def) const;
    /// Written "1" or "0".
    virtual void WriteBool(std::string_view section, std::string_view ident, bool value);
    /// Decodes the hexadecimal text into `stream` from `position` on (growing it when needed);
    /// returns the number of bytes from `position` to the end of the stream.
    virtual std::size_t ReadBinaryStream(std::string_view section, std::string_view ident,
                                         std::vector<std::uint8_t>& stream, std::size_t position = 0) const;
    /// "yyyy-mm-dd"; `def` when unreadable.
    virtual TDateTime ReadDate(std::string_view section, std::string_view ident, TDateTime def) const;
    /// "yyyy-mm-dd hh:mm:ss" (or a date alone); `def` when unreadable.
    virtual TDateTime ReadDateTime(std::string_view section, std::string_view ident, TDateTime def) const;
    /// "." as decimal point; `def` when empty, not a number ("1,5") or not finite.
    virtual double ReadFloat(std::string_view section, std::string_view ident, double def) const;
    /// "hh:mm:ss"; `def` when unreadable.
    virtual TDateTime ReadTime(std::string_view section, std::string_view ident, TDateTime def) const;
    /// The bytes as hexadecimal text, two upper-case digits per byte.
    virtual void WriteBinaryStream(std::string_view section, std::string_view ident,
                                   std::span<const std::uint8_t> bytes);
    virtual void WriteDate(std::string_view section, std::string_view ident, TDateTime value);
    virtual void WriteDateTime(std::string_view section, std::string_view ident, TDateTime value);
    /// Shortest form with at most 15 significant digits ("101.325", "5E-5").
    virtual void WriteFloat(std::string_view section, std::string_view ident, double value);
    virtual void WriteTime(std::string_view section, std::string_view ident, TDateTime value);

    /// The key names of a section in file order.
    virtual void ReadSection(std::string_view section, std::vector<std::string>& list) const = 0;
    /// All section names in file order.
    virtual void ReadSections(std::vector<std::string>& list) const = 0;
    /// The lines "name=value" of a section.
    virtual void ReadSectionValues(std::string_view section, std::vector<std::string>& list) const = 0;
    virtual void EraseSection(std::string_view section) = 0;
    virtual void DeleteKey(std::string_view section, std::string_view ident) = 0;
    virtual void UpdateFile() = 0;

    /// True when the section has at least one key.
    bool SectionExists(std::string_view section) const;
    /// True when the section has a key of that name.
    bool ValueExists(std::string_view section, std::string_view ident) const;

private:
    std::string m_fileName;
};
